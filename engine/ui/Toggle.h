// Toggle and ToggleGroup.
//
// A Toggle flips isOn on a click; `graphic` (the check mark) is shown while it is on. onValueChanged
// fires on every change, by the player or by code (setIsOn); SetIsOnWithoutNotify changes silently.
// In a ToggleGroup at most one toggle is on: turning one on turns the others off (they fire too);
// without allowSwitchOff the last one on cannot be turned off.
#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> Toggles() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  void Register(Toggle* t);
  void Unregister(Toggle* t);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Set(bool v, bool notify);
  void ShowMark();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace eng::ui
