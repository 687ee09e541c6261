// GameIntroUI: the tutorial battle's introduction pages (moving, skills, reinforcements, chests,
// capture; the capture page holds the capture scene, which plays by itself when first shown).
// Each page can be passed only after its countdown of 4 seconds of real time (the game's time scale
// does not slow it): the hint reads "点击任意位置继续(N秒)" while it runs and "点击任意位置继续"
// once the full-screen button takes clicks; after the last page the screen unloads itself. The
// button's handlers are replaced on every entry, so one click passes one page.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/Subscription.h"
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Text;
class Button;
}  // namespace eng::ui

namespace GameScripts::UI {

class GameIntroUI : public UIBase {
 public:
  static constexpr int kCountdown = 4;
  eng::Ref<eng::ui::Text> text;
  eng::Ref<eng::ui::Button> btnClick;
  std::vector<eng::Ref<eng::GameObject>> gos;
  eng::Ref<eng::Component> slaveAnimation;  // the capture page's scene (not driven from here)
  int remainSeconds = 0;
  int index = 0;

  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;
  void ShowPage(int i, int seconds);
  // One tick of the countdown (the real-time interval calls it every 1000 ms).
  void Tick();
  void Click();

 private:
  eng::Subscription countdown_;
  bool _raised = false;
  std::pair<std::string, int> _canvasBefore;
};

void RegisterGameIntroUI();

}  // namespace GameScripts::UI
