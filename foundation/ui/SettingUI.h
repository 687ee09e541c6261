// SettingUI: the settings window Escape opens when nothing else is open: music and effect volume,
// each a slider of the UI toolkit with its percentage beside it. Each change goes to the sound
// manager, which stores it ("musicVolume", "audioVolume").
// The system menu of the run screens builds on this window later.
#pragma once
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI {

class SettingUI : public UIWindow {
 public:
  eng::Ref<eng::ui::Slider> musicSlider, audioSlider;
  eng::Ref<eng::ui::Text> musicValue, audioValue;  // "100 %"
  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
};

}  // namespace GameScripts::UI
