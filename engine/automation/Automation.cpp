/*
 * Holds what scripts can ask about the running game: click targets, a screen query, a file wait
 * and leak probes, kept in one shared state behind static functions. Drawing code adds targets
 * during the frame and EndFrame publishes them. The query and the wait are optional hooks, and
 * LeakSummary formats what Leaks collects from the probes.
 */
#include "engine/automation/Automation.h"

#include <map>

#include "engine/async/Task.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"

namespace eng {
namespace {
struct AutoState {
  // building grows while a frame draws and last is the finished list, so readers don't see a
  // half-drawn frame.
  std::vector<ClickTarget> building, last;
  Automation::UiQuery ui;
  std::function<void()> fileWait;
  std::map<std::string, Automation::Probe> probes{{"tasks", [] { return TasksOutlivingScenes(); }},
                                                  {"tweens", [] { return Tweens::OutlivingScenes(); }},
                                                  {"streams", [] { return Rx::OutlivingScenes(); }}};
};
AutoState& S() {
  // Built on the first call, so static initialisers elsewhere can already register here.
  static AutoState s;
  return s;
}
}  // namespace

void Automation::ReportClickTarget(const ClickTarget& t) { S().building.push_back(t); }
const std::vector<ClickTarget>& Automation::ClickTargets() { return S().last; }
void Automation::EndFrame() {
  // Swapping keeps both buffers for reuse. Pointers to targets taken earlier from ClickTargets()
  // must not be used after this call.
  S().last.swap(S().building);
  S().building.clear();
}
void Automation::SetUiQuery(UiQuery q) { S().ui = std::move(q); }
std::optional<bool> Automation::QueryUi(const std::string& name) {
  if (!S().ui) return std::nullopt;
  return S().ui(name);
}

void Automation::SetFileWait(std::function<void()> wait) { S().fileWait = std::move(wait); }
void Automation::WaitForFiles() {
  if (S().fileWait) S().fileWait();
}

void Automation::RegisterProbe(const std::string& name, Probe p) { S().probes[name] = std::move(p); }
bool Automation::HasProbe(const std::string& name) { return S().probes.count(name) > 0; }

std::vector<std::pair<std::string, std::vector<std::string>>> Automation::Leaks(const std::string& name) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (auto& [n, probe] : S().probes) {
    if (!name.empty() && n != name) continue;
    auto found = probe();
    if (!found.empty()) out.emplace_back(n, std::move(found));
  }
  return out;
}

std::string Automation::LeakSummary(const std::string& name) {
  std::string s;
  for (auto& [n, found] : Leaks(name)) {
    s += (s.empty() ? "" : " ") + n + "=[";
    for (size_t i = 0; i < found.size(); ++i) s += (i ? "; " : "") + found[i];
    s += "]";
  }
  return s.empty() ? "nothing" : s;
}

}  // namespace eng
