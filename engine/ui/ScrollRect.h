// ScrollRect (scroll view) and Scrollbar.
//
// The content (usually a child of the viewport, anchored at the top with a vertical layout group and
// a content-size fitter) moves inside the viewport, which clips it (RectMask2D). Drag it, turn the
// wheel over it, or set normalizedPosition: (0, 0) is the bottom-left end, (1, 1) the top-left...
// as for the player: vertical 1 = top, 0 = bottom; horizontal 0 = left, 1 = right. Clamped keeps the
// content inside; Elastic lets it overshoot while dragged and springs back; inertia keeps a released
// drag gliding (deceleration per second = decelerationRate). onValueChanged gets the normalized
// position whenever it changes.
#pragma once
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Scrollbar;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content, viewport;  // viewport: null = this object
  bool horizontal = false, vertical = true;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;
  bool inertia = false;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 90;  // canvas units per wheel step
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  UiEvent<Vec2> onValueChanged;
  Vec2 velocity;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float x);
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }
  // Content and view rectangles in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Offset that brings the content back inside the view (per axis).
  Vec2 CalculateOffset(Vec2 delta) const;
  void MoveContent(Vec2 deltaInView);
  void UpdateScrollbars();
  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_;
  Vec2 lastContentPos_;
  Vec2 lastNormalized_{-1, -1};
};

// A bar with a handle showing the visible part of a scroll view; dragging the handle scrolls.
class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };
  Direction direction = Direction::BottomToTop;
  Ref<RectTransform> handleRect;
  float value = 0;  // 0..1 (BottomToTop: 1 = top)
  float size = 0.2f;
  UiEvent<float> onValueChanged;
  void SetValue(float v, bool notify);
  void UpdateVisuals();
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  Vec2 grabOffset_;
};

}  // namespace eng::ui
