#include "engine/automation/Automation.h"

namespace eng {
namespace {
struct AutoState {
  std::vector<ClickTarget> building, last;
  Automation::UiQuery ui;
};
AutoState& S() {
  static AutoState s;
  return s;
}
}  // namespace

void Automation::ReportClickTarget(const ClickTarget& t) { S().building.push_back(t); }
const std::vector<ClickTarget>& Automation::ClickTargets() { return S().last; }
void Automation::EndFrame() {
  S().last.swap(S().building);
  S().building.clear();
}
void Automation::SetUiQuery(UiQuery q) { S().ui = std::move(q); }
std::optional<bool> Automation::QueryUi(const std::string& name) {
  if (!S().ui) return std::nullopt;
  return S().ui(name);
}

}  // namespace eng
