// Stand-in windows for screens whose own issues are not built yet: each shows its title, what it
// was opened with and a close button, so the road through the game can be walked and scripted.
// Each lives in a file named for its screen; the helper that builds the real screen deletes that
// file and its line in StandIns.cpp.
#pragma once
#include <functional>
#include <string>

#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Text;
class Button;
}  // namespace eng::ui

namespace GameScripts::UI {

class StandInWindow : public UIWindow {
 public:
  eng::Ref<eng::ui::Text> textArgument;
  // Writes the argument's description; set by each stand-in.
  std::function<std::string(const UIArgs&)> describe;
  std::function<void()> onExit;
  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;
};

struct StandInParts {
  StandInWindow* window = nullptr;
  eng::GameObject* body = nullptr;
};
// Registers a stand-in window under `uiName`; `extra` may add buttons to its body.
void RegisterStandIn(const std::string& uiName, const std::string& title, std::function<std::string(const UIArgs&)> describe,
                     std::function<void(StandInParts&)> extra = {});

void RegisterStandIns();

}  // namespace GameScripts::UI
