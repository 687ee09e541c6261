/*
 * Keeps a clamped index into the options, mirrors it into the caption and builds the pop-up list
 * afresh at each opening. A click leads to Show or Hide; a picked row calls back into setValue and
 * then Hide. list_ is what marks the list as open. The list hangs under the root canvas, not under
 * the dropdown, so disabling or destroying the dropdown has to close it explicitly.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"

namespace eng::ui {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
  // An empty list is handled apart because std::clamp needs an upper bound that is not below the
  // lower one, and here it would be -1.
  if (options.empty()) v = 0;
  else v = std::clamp(v, 0, (int)options.size() - 1);
  bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  const OptionData* o = (value_ >= 0 && value_ < (int)options.size()) ? &options[value_] : nullptr;
  if (Text* t = captionText.get()) t->text = o ? o->text : "";
  if (Image* img = captionImage.get()) {
    img->sprite = o ? o->image : nullptr;
    img->setEnabled(o && o->image);
  }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::Primary || !IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable()) return;
  Canvas* rootCanvas = Canvas::RootCanvasOf(gameObject());
  if (!rootCanvas) return;
  Canvas* own = Canvas::SortingCanvasOf(gameObject());
  int order = (own ? own->sortingOrder : 0) + 30000;
  Canvas* layer = CreateSubCanvas("Dropdown List", rootCanvas->gameObject(), order,
                                  own ? own->sortingLayerName : std::string("Default"));
  list_ = layer->gameObject()->ref();
  // A transparent catcher over the whole screen closes the list.
  Image* blocker = CreateImage("Blocker", layer->gameObject(), nullptr, {0, 0}, Color{0, 0, 0, 0.001f});
  RT(blocker->gameObject())->Fill();
  Ref<Dropdown> self(this);
  auto* catcher = blocker->gameObject()->AddComponent<PointerListener>();
  catcher->onClick = [self](PointerEventData&) {
    if (self) self->Hide();
  };
  // The list box below the dropdown, as wide as it.
  RectTransform* me = RT(gameObject());
  RectTransform* layerRt = RT(layer->gameObject());
  Vec2 size = me->size();
  int n = (int)options.size();
  // Leaves room for one row even without options. With itemHeight 64 and 6 rows the box is 6 * 72
  // - 8 + 12 + 20 = 456 units high.
  int shown = std::max(1, std::min(n, maxVisibleItems));
  // Rows with the list's spacing (8), padding (6 + 6) and the viewport inset (10 + 10).
  float h = shown * (itemHeight + 8) - 8 + 12 + 20;
  Vec2 bottomLeft = layerRt->WorldToLocal(me->LocalToWorld({me->rect().x, me->rect().y}));
  ScrollRect* sv = CreateScrollView("Template", layer->gameObject(), {size.x, h});
  RectTransform* box = RT(sv->gameObject());
  box->SetPivot({0, 1});
  box->SetAnchoredPosition(bottomLeft - Vec2{0, 4});
  // Keep it on screen: open upwards when there is no room below.
  Rect lr = layerRt->rect();
  if (bottomLeft.y - h - 4 < lr.y) box->SetAnchoredPosition({bottomLeft.x, bottomLeft.y + size.y + h + 4});
  ToggleGroup* group = sv->content->gameObject()->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;
  for (int i = 0; i < n; ++i) {
    std::string label = options[i].text;
    Toggle* t = CreateToggle("Item " + std::to_string(i) + ": " + label, sv->content->gameObject(), label,
                             nullptr, {size.x - 40, itemHeight}, true);
    // State and group are set before the listener is added, so building the rows cannot count as a
    // pick.
    t->SetIsOnWithoutNotify(i == value_);
    t->SetGroup(group);
    t->onValueChanged.AddListener([self, i](bool on) {
      if (!self) return;
      // onValueChanged handlers run before Hide, while IsExpanded() is still true.
      self->setValue(i);
      self->Hide();
    });
  }
  // The rows need their layout before the scroll position is set. Position 1 is the top: with 11
  // options, value 0 gives 1, 5 gives 0.5 and 10 gives 0. As shown is at least 1, n > shown also
  // keeps n - 1 above zero.
  Canvas::ForceUpdateCanvases();
  // Bring the chosen item into view.
  if (n > shown) sv->setVerticalNormalizedPosition(1.f - (float)value_ / (float)(n - 1));
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) GameObject::Destroy(l);
  list_.reset();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}
void Dropdown::OnDestroy() { Hide(); }

}  // namespace eng::ui
