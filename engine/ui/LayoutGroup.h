// Automatic layout: horizontal, vertical and grid layout groups, layout elements and content-size
// fitters. They run in the canvas pass (see Canvas.h): fitters first (deepest first), then groups
// place their children (outermost first); the pair runs twice so that sizes settled by a group are
// seen by the fitters below it in the same pass.
//
// A group places its active children that have a RectTransform and are not marked ignoreLayout.
// It drives their anchors (top-left), position and (when childControlWidth/Height) size. Without
// childControl a child keeps its own size. childForceExpand spreads the free room: controlled children
// grow into it, the others get wider slots and sit in them by childAlignment. Switch a group off
// (setEnabled(false)) and the children stay where they were last placed.
//
// Preferred size of an element: its LayoutElement's preferred value when set; else a layout group's
// own preferred size; else its Text's or Image's preferred size; else 0.
#pragma once
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static Padding All(float v) { return {v, v, v, v}; }
};

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAlign childAlignment = TextAlign::UpperLeft;
  // Preferred size of the group's content plus padding (axis 0 = width, 1 = height).
  virtual float Preferred(int axis) const = 0;
  // Places the children inside this object's rectangle.
  virtual void Arrange() = 0;
  // Children the group lays out, in order.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  RectTransform* selfRect() const;

 private:
  RTLookup self_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool reverseArrangement = false;
  float Preferred(int axis) const override;
  void Arrange() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };  // which way cells fill first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  float Preferred(int axis) const override;
  void Arrange() override;
  // Columns and rows for n children in the current width.
  void GridSize(int n, int& cols, int& rows) const;
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  // Resizes the object now.
  void Fit();

 private:
  RTLookup self_;
};

// Sizes of layout elements.
float LayoutPreferred(RectTransform* rt, int axis, float otherAxisSize = -1);
float LayoutMin(RectTransform* rt, int axis);
float LayoutFlexible(RectTransform* rt, int axis);

class LayoutRebuilder {
 public:
  // Runs fitters and groups of a subtree (the canvas pass does this every frame).
  static void Run(GameObject* root);
  // The same over lists a walk of the subtree made (the canvas pass keeps them while its tree stays
  // the same): fitters deepest first, objects with layout groups outermost first.
  static void Run(const std::vector<ContentSizeFitter*>& fitters, const std::vector<RectTransform*>& groups);
  static void ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (rt) Run(rt->gameObject());
  }
};

}  // namespace eng::ui
