// RectTransform: the rectangle of a widget, placed by anchors inside its parent's rectangle.
//
// How it works (read this before building screens):
// - Every widget object carries a RectTransform next to its plain eng::Transform. The RectTransform
//   owns anchors, pivot, size and anchored position, and it DRIVES the object's Transform: it writes
//   transform().localPosition (x, y) from the parent's rectangle every time one of its values changes,
//   when the object is re-parented, and once a frame in the canvas pass. localScale and localRotation
//   stay on the Transform and are yours (a negative localScale.x mirrors a widget and its children).
// - Units are canvas units: reference pixels of the canvas (1920 x 1080 by default, see Canvas.h).
//   Local space has its origin at the object's pivot, x to the right and y UP (as in the world).
// - The parent's rectangle is the parent's RectTransform rect; a root canvas's rect is the whole
//   canvas; a parent without a RectTransform counts as an empty rectangle at its origin.
// - anchorMin/anchorMax are fractions of the parent's rectangle. When they are equal the widget has
//   a fixed size (sizeDelta is the size); when they differ the widget stretches and sizeDelta is
//   what is added to the anchored span. anchoredPosition is the pivot's offset from the anchor point
//   (the anchors' span lerped by the pivot). offsetMin/offsetMax are the lower-left and upper-right
//   corner offsets from their anchors.
// - Layout groups and content-size fitters (LayoutGroup.h) set anchors, size and position of the
//   children they control during the canvas pass; do not fight them from code.
// - Conversions: local <-> world go through the Transform; world <-> screen through the canvas's
//   camera (Canvas::WorldToScreen / ScreenToWorld). Screen points are window pixels, y DOWN.
//
// Setters return *this so placement reads as one line:
//   rt->SetAnchorPreset(Anchor::TopRight).SetSize({120, 48}).SetAnchoredPosition({-20, -20});
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng::ui {

class Canvas;
class CanvasGroup;
class RectMask2D;
class Selectable;
class Graphic;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class RectTransform;

// The widget components of one object that the canvas pass and the layout read every frame, found
// once and kept while the object's components stay the same (its componentsVersion). Each entry is
// the first of its kind, as GetComponent would find it; lists keep the components' order. Users
// still check enabled() and IsDestroyed() on what they read.
struct UiParts {
  unsigned long long componentsVersion = ~0ull;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  RectMask2D* mask = nullptr;
  CanvasGroup* group = nullptr;
  std::vector<LayoutGroup*> groups;
  std::vector<Graphic*> graphics;
  // Canvases, canvas groups and selectables in component order (the canvas walk's first loop).
  enum class Kind { Canvas, Group, Selectable };
  struct Item {
    Kind kind;
    Component* c;
  };
  std::vector<Item> walk;
};

// A child object with its RectTransform (null when it has none). The entry is trusted while the
// child is still the object at that place (the weak handle tells a living object from a new one
// made at the same address) and its components have not changed.
struct UiKid {
  GameObject* go = nullptr;
  std::weak_ptr<GameObject> keep;
  unsigned long long componentsVersion = 0;
  RectTransform* rt = nullptr;
};

// The RectTransform of one fixed object, looked up again only when its components change.
class RTLookup {
 public:
  RectTransform* Get(const GameObject* go) const;

 private:
  mutable unsigned long long version_ = ~0ull;
  mutable const GameObject* go_ = nullptr;
  mutable RectTransform* rt_ = nullptr;
};

// Anchor presets. Point presets put anchors and pivot on that point of the parent; stretch presets
// stretch along one or both axes (pivot at the middle of the stretched edge, or the centre).
enum class Anchor {
  TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight,
  StretchTop, StretchMiddle, StretchBottom,    // horizontal stretch at the top / middle / bottom
  StretchLeft, StretchCenter, StretchRight,    // vertical stretch at the left / centre / right
  StretchAll
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  RectTransform& SetAnchorMin(Vec2 v);
  RectTransform& SetAnchorMax(Vec2 v);
  RectTransform& SetAnchors(Vec2 min, Vec2 max);
  // Changes the pivot; the rectangle stays where it is (the anchored position moves).
  RectTransform& SetPivot(Vec2 v);
  RectTransform& SetAnchoredPosition(Vec2 v);
  RectTransform& SetSizeDelta(Vec2 v);
  RectTransform& SetOffsetMin(Vec2 v);
  RectTransform& SetOffsetMax(Vec2 v);
  // Anchors, size delta and anchored position at once, applied once (what a layout group does to
  // the children it places).
  RectTransform& SetPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);
  // Both corner offsets at once (0, 0 and 0, 0 with stretch anchors fills the parent).
  RectTransform& SetOffsets(Vec2 min, Vec2 max);
  // Sets the size of the rectangle itself, whatever the anchors are.
  RectTransform& SetSize(Vec2 size);
  RectTransform& SetWidth(float w);
  RectTransform& SetHeight(float h);
  // Anchors and pivot from a preset; the size and the anchored position are kept for point presets,
  // stretch axes get offsets 0 (fill).
  RectTransform& SetAnchorPreset(Anchor a);
  // Fills the parent: stretch anchors, zero offsets.
  RectTransform& Fill();

  // The rectangle in local space (origin at the pivot): {-pivot * size, size}.
  Rect rect() const;
  Vec2 size() const;
  // The rectangle of the parent in the parent's local space.
  Rect ParentRect() const;
  RectTransform* parentRect() const;

  // Corners in world space, in order bottom-left, bottom-right, top-right, top-left.
  void GetWorldCorners(Vec2 out[4]) const;
  // Screen (window pixels, y down) bounding box of the corners.
  Rect ScreenRect() const;
  Vec2 LocalToWorld(Vec2 local) const;
  Vec2 WorldToLocal(Vec2 world) const;
  Vec2 LocalToScreen(Vec2 local) const;
  Vec2 ScreenToLocal(Vec2 screen) const;
  // True when the screen point falls inside the rectangle (rotation and mirroring respected).
  bool ContainsScreenPoint(Vec2 screen) const;
  bool ContainsWorldPoint(Vec2 world) const;

  // Writes transform().localPosition from the anchors (this object only / with all descendants).
  void Apply();
  void ApplyTree();
  // The same with the parent's rectangle already known (the canvas pass hands it down the tree).
  void ApplyTreeIn(const Rect& parentRect);
  // Writes this object's local position only, answering its rectangle (RectIn) in that parent rectangle.
  Rect PlaceIn(const Rect& pr) {
    if (GameObject* go = gameObject(); go && !isCanvasRoot_) {
      Vec2 amin{pr.x + anchorMin_.x * pr.w, pr.y + anchorMin_.y * pr.h};
      Vec2 amax{pr.x + anchorMax_.x * pr.w, pr.y + anchorMax_.y * pr.h};
      Vec2 p = amin + Vec2::Scale(amax - amin, pivot_) + anchoredPosition_;
      Vec3& lp = go->transform().localPosition;
      lp.x = p.x;
      lp.y = p.y;
    }
    return RectIn(pr);
  }
  // The rectangle / size inside a given parent rectangle (what rect() / size() give for ParentRect()).
  Rect RectIn(const Rect& pr) const {
    Vec2 s = SizeIn(pr);
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
  }
  Vec2 SizeIn(const Rect& pr) const {
    if (isCanvasRoot_) return canvasSize_;
    return {(anchorMax_.x - anchorMin_.x) * pr.w + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * pr.h + sizeDelta_.y};
  }

  // The widget components of this object and its children with their RectTransforms, kept up to date
  // (see UiParts and UiKid).
  const UiParts& Parts() const {
    return scope_ && partsChecked_ == scope_ ? parts_ : CheckParts();
  }
  const std::vector<UiKid>& Kids() const {
    return scope_ && kidsChecked_ == scope_ ? kids_ : CheckKids();
  }
  // The parts as Parts() last answered them, for a caller that knows this object's components have
  // not changed since (the canvas pass's plan compares componentsVersion).
  const UiParts& KeptParts() const { return parts_; }

  // While one is open (the canvas pass: layout, rectangles, draw order), nothing changes objects'
  // children or components, so what Parts() and Kids() checked once is trusted for the rest of it.
  // Nested scopes share the outermost one.
  class PassScope {
   public:
    PassScope();
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
  };

  void OnTransformParentChanged() override { ApplyTree(); }
  void Awake() override { Apply(); }
  std::shared_ptr<Component> CloneComponent() const override;

  // For the root canvas: its rectangle is the canvas size, not taken from a parent.
  bool isCanvasRoot_ = false;
  Vec2 canvasSize_{1920, 1080};

 private:
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
  void ApplyIn(const Rect& parentRect) { PlaceIn(parentRect); }

  const UiParts& CheckParts() const;
  const std::vector<UiKid>& CheckKids() const;

  mutable UiParts parts_;
  mutable std::vector<UiKid> kids_;
  mutable unsigned long long partsChecked_ = 0, kidsChecked_ = 0;  // the pass scope they were checked in
  static inline unsigned long long scope_ = 0, scopes_ = 0;
  static inline int scopeDepth_ = 0;
  // The parent's RectTransform as last found, with what it was found on.
  mutable const GameObject* parentGo_ = nullptr;
  mutable std::weak_ptr<GameObject> parentKeep_;
  mutable unsigned long long parentVersion_ = 0;
  mutable RectTransform* parentRt_ = nullptr;
};

// The RectTransform of an object (added when missing).
RectTransform* RT(GameObject* go);

}  // namespace eng::ui
