// GuideUI: the animated lesson of the counter relations, opened by the tutorial camp. Play(clip)
// plays a lesson ("LongBeatShort": the troop kinds; "ForceBeatCharm": the generals' attributes);
// the lesson's clip calls the hooks in its order (each plays one "GuideUI_…" sub-clip, the troop
// hooks also set the title) and ends with GuideAniCompleted, which stops the animator and shows the
// close button. btnAgain replays the last lesson.
#pragma once
#include <string>

#include "foundation/ui/UIBase.h"

namespace eng {
class Animator;
}
namespace eng::ui {
class Text;
class Button;
}  // namespace eng::ui

namespace GameScripts::UI {

class GuideUI : public UIWindow {
 public:
  static constexpr const char* kAttributeTitle = "克制关系说明：\n武克智，智克魅，魅克武";
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::ui::Text> textTitle;
  eng::Ref<eng::ui::Button> btnAgain;
  std::string aniName;

  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
  void Play();
  void Play(const std::string& clip);
  void GuideAniCompleted();
  void StartLongBeatShort();
  void StartShortBeatFar();
  void StartFarBeatLong();
  void StartForceBeatIntelligence();
  void StartIntelligenceBeatCharm();
  void StartCharmBeatForce();
  // The clips' events arrive here by name.
  bool OnMessage(const std::string& name, const std::any& arg) override;

 private:
  void Sub(const std::string& clip, const char* title);
};

void RegisterGuideUI();

}  // namespace GameScripts::UI
