// Graphic: the base of every widget that draws (Image, Text). A Graphic is a component and a
// Drawable; it draws only under a Canvas, sorted by that canvas (see Canvas.h).
//
// color is the widget's own colour; Selectables add a tint on top (pressed / disabled looks) through
// `tint`, so code that sets `color` never fights the button states. raycastTarget decides whether
// the pointer can hit it (and so whether it blocks the world below).
#pragma once
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class Canvas;
class Selectable;

// Maps the local space of a widget to screen pixels for one draw.
struct ScreenMap {
  Transform::Affine m;  // local -> screen pixels
  Vec2 Apply(Vec2 local) const { return m.Apply(local); }
  // Screen pixels per local unit along y (used for text raster sizes).
  float PixelScale() const;
};

class Graphic : public Component, public Drawable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  Color tint = Color::White();  // set by Selectables

  RectTransform* rectTransform() const;
  // Colour with the tint and the group alpha applied.
  Color FinalColor() const;

  bool WantsDraw() const override;
  SortKey GetSortKey() const override;
  void Draw(RenderContext& ctx) override;
  // True when a screen point hits this graphic (its rectangle, inside its masks).
  virtual bool HitTest(Vec2 screen) const;

  // Preferred size for layout, in canvas units (-1 = none).
  virtual float PreferredWidth() const { return -1; }
  virtual float PreferredHeight(float width) const { return -1; }

  // Set by the canvas pass.
  Canvas* canvas_ = nullptr;
  long stamp_ = -1;
  long drawOrder_ = 0;
  float groupAlpha_ = 1;
  bool blocks_ = true;
  // False when the pass found no RectMask2D on this widget or above it: the draw of that pass then
  // has nothing to clip to and skips looking for one.
  bool maskAbove_ = true;
  Ref<Selectable> reporter_;  // reports a click target for automation while drawing

 protected:
  virtual void DrawGraphic(RenderContext& ctx, const ScreenMap& map, Rect local) = 0;
  ScreenMap MakeMap(RenderContext& ctx) const;

 private:
  RTLookup rt_;
};

}  // namespace eng::ui
