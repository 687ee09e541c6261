/*
 * Implements on/off switches and the groups that make them exclusive. Clicks and code changes meet
 * in Toggle::Set, which updates the state and mark, has the group turn the others off, and then
 * tells its own listeners.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng::ui {

void ToggleGroup::Register(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.push_back(Ref<Toggle>(t));
}
void ToggleGroup::Unregister(Toggle* t) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                 toggles_.end());
}
std::vector<Toggle*> ToggleGroup::Toggles() const {
  // Callers loop over this copy, so listeners that join or leave the group do not upset the loop.
  std::vector<Toggle*> v;
  for (auto& r : toggles_)
    if (Toggle* t = r.get()) v.push_back(t);
  return v;
}
bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }
Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->isOn()) return t;
  return nullptr;
}
// The others are turned off with notification, even if this toggle was turned on silently.
void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (Toggle* t : Toggles())
    if (t != on && t->isOn()) t->setIsOn(false);
}
void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Without this, the last toggle on would refuse to go off.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) {
    if (notify) t->setIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = keep;
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = Ref<ToggleGroup>(g);
  if (g) {
    // Registering comes first: the others agree to go off only if they find this toggle on in the
    // group.
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool v, bool notify) {
  ToggleGroup* g = group_.get();
  // The last toggle on in a group that does not allow "none" stays on.
  if (!v && isOn_ && g && !g->allowSwitchOff) {
    bool other = false;
    for (Toggle* t : g->Toggles())
      if (t != this && t->isOn()) other = true;
    if (!other) return;
  }
  if (v == isOn_) return;
  // The state must change before the group is told, for the same reason.
  isOn_ = v;
  ShowMark();
  if (v && g) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
  if (Graphic* m = graphic.get()) m->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::Primary || !IsInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  ShowMark();
}

}  // namespace eng::ui
