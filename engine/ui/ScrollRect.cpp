/*
 * Scrolls a content rectangle by changing its anchored position, measuring in the view's local
 * space, where y grows upward. Drag, wheel and the position setters work out a step and hand it to
 * MoveContent. LateUpdate measures velocity during a drag, otherwise springs back or glides, then
 * refreshes the scrollbars and reports a changed position. Scrollbar turns its value and size into
 * handle anchors, and a pointer drag back into a value.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"

namespace eng::ui {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Vec2 w[4];
  c->GetWorldCorners(w);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : w) {
    Vec2 l = v->WorldToLocal(p);
    x0 = std::min(x0, l.x);
    y0 = std::min(y0, l.y);
    x1 = std::max(x1, l.x);
    y1 = std::max(y1, l.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Treats the content as already moved by delta and returns the further shift needed. With a view
// from 0 to 100 and content from -100 to 100, a vertical delta of -30 leaves the top at 70, so the
// result is 30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Rect c = ContentBounds(), v = ViewBounds();
  c.x += delta.x;
  c.y += delta.y;
  Vec2 off{0, 0};
  if (horizontal) {
    if (c.w <= v.w) off.x = v.x - c.x;  // short content sits at the left
    else if (c.x > v.x) off.x = v.x - c.x;
    else if (c.xMax() < v.xMax()) off.x = v.xMax() - c.xMax();
  }
  if (vertical) {
    if (c.h <= v.h) off.y = v.yMax() - c.yMax();  // short content sits at the top
    else if (c.yMax() < v.yMax()) off.y = v.yMax() - c.yMax();
    else if (c.y > v.y) off.y = v.y - c.y;
  }
  return off;
}

void ScrollRect::MoveContent(Vec2 d) {
  RectTransform* c = content.get();
  if (!c || (d.x == 0 && d.y == 0)) return;
  // d is in viewport space; the content's parent is normally the viewport.
  RectTransform* v = View();
  Vec2 inParent = d;
  // For another parent, d is converted as the difference of two points, which cancels their
  // positions and keeps scale and rotation.
  if (GameObject* p = c->gameObject()->parent(); p && v && p != v->gameObject()) {
    Vec2 w0 = v->LocalToWorld({0, 0}), w1 = v->LocalToWorld(d);
    inParent = p->transform().InverseTransformPoint(w1) - p->transform().InverseTransformPoint(w0);
  }
  c->SetAnchoredPosition(c->anchoredPosition() + inParent);
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect c = ContentBounds(), v = ViewBounds();
  // Content that fits reports left and top, and the 0.01 margin avoids dividing by a near-zero
  // range. A view from 0 to 100 with content 300 high and its bottom at -200 gives 200 / 200 = 1,
  // the top.
  Vec2 n{0, 1};
  if (c.w > v.w + 0.01f) n.x = (v.x - c.x) / (c.w - v.w);
  if (c.h > v.h + 0.01f) n.y = (v.y - c.y) / (c.h - v.h);
  return n;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setHorizontalNormalizedPosition(p.x);
  setVerticalNormalizedPosition(p.y);
}
void ScrollRect::setVerticalNormalizedPosition(float y) {
  Rect c = ContentBounds(), v = ViewBounds();
  if (c.h <= v.h) return;
  // Inverse of normalizedPosition: for a view 100 high and content 300 high, y = 0.25 puts the
  // content's bottom 50 below the view's.
  float targetMin = v.y - Clamp01(y) * (c.h - v.h);
  MoveContent({0, targetMin - c.y});
  velocity.y = 0;
}
void ScrollRect::setHorizontalNormalizedPosition(float x) {
  Rect c = ContentBounds(), v = ViewBounds();
  if (c.w <= v.w) return;
  float targetMin = v.x - Clamp01(x) * (c.w - v.w);
  MoveContent({targetMin - c.x, 0});
  velocity.x = 0;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::Primary || !content) return;
  RectTransform* v = View();
  // Starts at the press point, so movement made before the drag began still counts.
  pointerStart_ = v->ScreenToLocal(e.pressPosition);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
  velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  RectTransform* v = View();
  Vec2 d = v->ScreenToLocal(e.position) - pointerStart_;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  // Built from the drag's start instead of the last event, so corrections at an edge do not add up
  // and the content stays tied to the pointer.
  Vec2 target = contentStart_ + d;
  Vec2 now = content->anchoredPosition();
  Vec2 step = target - now;
  if (movementType == MovementType::Clamped) {
    step = step + CalculateOffset(step);
  } else if (movementType == MovementType::Elastic) {
    Vec2 off = CalculateOffset(step);
    Rect vb = ViewBounds();
    // Rubber band: overshoot shrinks the further it goes.
    auto rubber = [](float over, float viewSize) {
      // Approaches viewSize without reaching it: 100 past the edge in a view of 100 gives (1 - 1 /
      // 1.55) * 100, about 35.
      return (1 - 1 / (std::fabs(over) * 0.55f / std::max(1.f, viewSize) + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
    };
    // Adding off lands on the edge; subtracting the damped value, which has the same sign, goes
    // back past it.
    if (off.x != 0) step.x = step.x + off.x - rubber(off.x, vb.w);
    if (off.y != 0) step.y = step.y + off.y - rubber(off.y, vb.h);
  }
  MoveContent(step);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::Primary) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  Vec2 d = e.scrollDelta;
  if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
  if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
  // Wheel up (y > 0) shows what is above: the content moves down.
  Vec2 step{horizontal ? d.x * scrollSensitivity : 0, vertical ? -d.y * scrollSensitivity : 0};
  // Elastic views are held at the edge here too, so the wheel does not overshoot.
  if (movementType != MovementType::Unrestricted) step = step + CalculateOffset(step);
  MoveContent(step);
  velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vec2 pos = c->anchoredPosition();
  if (!dragging_ && dt > 0) {
    Vec2 off = CalculateOffset({0, 0});
    Vec2 step{0, 0};
    for (int ax = 0; ax < 2; ++ax) {
      float& vel = ax == 0 ? velocity.x : velocity.y;
      float o = ax == 0 ? off.x : off.y;
      float s = 0;
      // The spring takes precedence over a glide and ends it. With elasticity 0.1 and dt 0.02 it
      // covers a fifth of the remaining distance; the cap of 1 stops it passing the edge.
      if (movementType == MovementType::Elastic && std::fabs(o) > 0.01f) {
        // Spring back over about `elasticity` seconds.
        s = o * std::min(1.f, dt / std::max(0.01f, elasticity));
        vel = 0;
      } else if (inertia && std::fabs(vel) > 1) {
        // The power makes the decay independent of frame rate: a rate of 0.135 takes 1000 to 135
        // in one second.
        vel *= std::pow(decelerationRate, dt);
        s = vel * dt;
      } else {
        vel = 0;
      }
      if (ax == 0) step.x = s;
      else step.y = s;
    }
    if (movementType == MovementType::Clamped) step = step + CalculateOffset(step);
    MoveContent(step);
  } else if (dragging_ && inertia && dt > 0) {
    Vec2 v = (pos - lastContentPos_) / dt;
    // Blends toward the latest speed, a fifth of the way at dt 0.02, so holding still before
    // release lets the glide fade.
    velocity = Vec2::Lerp(velocity, v, std::min(1.f, dt * 10));
  }
  // Saved after the move, so the next difference holds just what happened in between, such as
  // OnDrag.
  lastContentPos_ = c->anchoredPosition();
  UpdateScrollbars();
  Vec2 n = normalizedPosition();
  if (std::fabs(n.x - lastNormalized_.x) > 1e-4f || std::fabs(n.y - lastNormalized_.y) > 1e-4f) {
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

void ScrollRect::UpdateScrollbars() {
  Rect c = ContentBounds(), v = ViewBounds();
  Vec2 n = normalizedPosition();
  if (Scrollbar* sb = verticalScrollbar.get()) {
    // Size goes first because SetValue redraws the handle with it; passing false keeps the bar
    // from announcing this change.
    sb->size = c.h > 0 ? Clamp01(v.h / c.h) : 1;
    sb->SetValue(n.y, false);
  }
  if (Scrollbar* sb = horizontalScrollbar.get()) {
    sb->size = c.w > 0 ? Clamp01(v.w / c.w) : 1;
    sb->SetValue(n.x, false);
  }
}

// ---------------------------------------------------------------- scrollbar
void Scrollbar::SetValue(float v, bool notify) {
  v = Clamp01(v);
  bool changed = std::fabs(v - value) > 1e-5f;
  value = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  float s = std::clamp(size, 0.05f, 1.f);
  // The handle travels over what its size leaves free: size 0.25 at value 1 spans 0.75 to 1.
  float start = (1 - s) * value;
  Vec2 mn, mx;
  if (direction == Direction::BottomToTop) {
    mn = {0, start};
    mx = {1, start + s};
  } else {
    mn = {start, 0};
    mx = {start + s, 1};
  }
  if (!(h->anchorMin() == mn) || !(h->anchorMax() == mx)) h->SetAnchors(mn, mx);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::Primary || !IsInteractable()) return;
  RectTransform* area = handleRect ? handleRect->parentRect() : RT(gameObject());
  if (!area) return;
  Vec2 l = area->ScreenToLocal(e.position);
  Rect r = area->rect();
  float s = std::clamp(size, 0.05f, 1.f);
  float t = direction == Direction::BottomToTop ? (r.h > 0 ? (l.y - r.y) / r.h : 0) : (r.w > 0 ? (l.x - r.x) / r.w : 0);
  // The handle's middle follows the pointer.
  float v = s < 1 ? (t - s / 2) / (1 - s) : 0;
  // v reverses start = (1 - s) * value: s = 0.2 and t = 0.5 give 0.4 / 0.8 = 0.5. Near the ends v
  // can leave 0..1, and SetValue clamps it.
  SetValue(v, true);
}

}  // namespace eng::ui
