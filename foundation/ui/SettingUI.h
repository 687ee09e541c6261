// SettingUI: the settings window Escape opens when nothing else is open: music and effect volume.
// Each change goes to the sound manager, which stores it ("musicVolume", "audioVolume").
// The system menu of the run screens builds on this window later.
#pragma once
#include <functional>

#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI {

// A horizontal 0..1 bar: press or drag along it to set the value.
class VolumeSlider : public eng::ui::Selectable, public eng::ui::IDragHandler {
 public:
  eng::Ref<eng::ui::Image> fill;
  eng::Ref<eng::ui::Text> label;
  std::function<void(float)> onValueChanged;
  float value() const { return _value; }
  void SetValueWithoutNotify(float v);
  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;

 private:
  void FromPointer(const eng::ui::PointerEventData& e);
  float _value = 1;
};

class SettingUI : public UIWindow {
 public:
  eng::Ref<VolumeSlider> musicSlider, audioSlider;
  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
};

}  // namespace GameScripts::UI
