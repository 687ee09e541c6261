/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle. Pointer
 * input becomes a fraction of the track, then a value, and ends in Set, as do changes from code.
 * Set stores the value before telling listeners, so they read the new one.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace eng::ui {

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: min 10, max 0 and value 4 give 0.6.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}
void Slider::setNormalizedValue(float t) { setValue(Lerp(minValue, maxValue, Clamp01(t))); }

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // The value is unchanged, but the range or direction may not be, so the visuals are still
    // refreshed.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int ax = vertical ? 1 : 0;
  auto setAxis = [&](Vec2 v, float x) {
    if (ax == 0) v.x = x;
    else v.y = x;
    return v;
  };
  if (RectTransform* f = fillRect.get()) {
    Vec2 mn = setAxis({0, 0}, reverse ? 1 - t : 0), mx = setAxis({1, 1}, reverse ? 1 : t);
    // LateUpdate comes here each frame, so anchors are written only when they differ. At t = 0.25
    // the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (!(f->anchorMin() == mn) || !(f->anchorMax() == mx)) f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.get()) {
    float p = reverse ? 1 - t : t;
    Vec2 mn = setAxis(h->anchorMin(), p), mx = setAxis(h->anchorMax(), p);
    if (vertical) {
      mn.x = 0;
      mx.x = 1;
    } else {
      mn.y = 0;
      mx.y = 1;
    }
    if (!(h->anchorMin() == mn) || !(h->anchorMax() == mx)) h->SetAnchors(mn, mx);
  }
}

void Slider::FromPointer(const PointerEventData& e) {
  // The area the handle moves in (its parent), else the fill's parent, else the slider itself.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = RT(gameObject());
  Vec2 l = area->ScreenToLocal(e.position);
  Rect r = area->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float t = vertical ? (r.h > 0 ? (l.y - r.y) / r.h : 0) : (r.w > 0 ? (l.x - r.x) / r.w : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  // Positions beyond the ends are clamped here, so dragging past the track holds the end value.
  setNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerEventData::Primary && IsInteractable()) FromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerEventData::Primary && IsInteractable()) FromPointer(e);
}
void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

}  // namespace eng::ui
