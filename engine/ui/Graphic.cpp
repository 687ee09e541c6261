/*
 * Draws a widget and tests pointer hits on it. The canvas pass writes the canvas, stamp, draw
 * order, group alpha and mask flag; WantsDraw, GetSortKey and Draw rely on them, and the stamp
 * shows whether they belong to the latest pass. HitTest works from the current rectangles instead.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/automation/Automation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

float ScreenMap::PixelScale() const { return std::sqrt(m.c * m.c + m.d * m.d); }

RectTransform* Graphic::rectTransform() const { return rt_.Get(gameObject()); }

Color Graphic::FinalColor() const {
  Color c = color * tint;
  c.a *= groupAlpha_;
  return c;
}

bool Graphic::WantsDraw() const {
  // A widget that the latest pass did not reach keeps an old stamp and is not drawn.
  return canvas_ && stamp_ == Canvas::PassStamp() && isActiveAndEnabled() && FinalColor().a > 0.001f;
}

SortKey Graphic::GetSortKey() const {
  SortKey k;
  if (canvas_) {
    k.layer = canvas_->sortingLayerIndex();
    k.order = canvas_->sortingOrder;
    // Keeps canvases with equal layer and order from interleaving their widgets.
    k.group = canvas_->seq();
  }
  k.seq = drawOrder_;
  return k;
}

// World y points up and screen y down, hence -p. On a 1920 x 1080 screen with p = 100 and the
// camera at (1, 2), tx is 860 and ty 740, so world (1, 2) lands on the centre (960, 540).
ScreenMap Graphic::MakeMap(RenderContext& ctx) const {
  Transform::Affine w = transform().WorldMatrix();
  float p = ctx.PixelsPerWorldUnit();
  Transform::Affine s;
  s.a = p;
  s.b = 0;
  s.c = 0;
  s.d = -p;
  s.tx = ctx.screenSize.x * 0.5f - ctx.camPos.x * p;
  s.ty = ctx.screenSize.y * 0.5f + ctx.camPos.y * p;
  return {s * w};
}

void Graphic::Draw(RenderContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  bool hasClip = false;
  Rect clip{};
  // maskAbove_ counts only for the pass that set it; with an older stamp the masks are looked up
  // anyway.
  if (maskAbove_ || stamp_ != Canvas::PassStamp()) clip = ClipRectOf(rt, hasClip);
  if (hasClip) {
    if (clip.w <= 0.5f || clip.h <= 0.5f) return;
    ctx.PushClip(clip);
  }
  ScreenMap map = MakeMap(ctx);
  Rect local = rt->rect();
  DrawGraphic(ctx, map, local);
  if (Selectable* sel = reporter_.get(); sel && sel->isActiveAndEnabled()) {
    Vec2 c[4] = {map.Apply({local.x, local.y}), map.Apply({local.xMax(), local.y}),
                 map.Apply({local.xMax(), local.yMax()}), map.Apply({local.x, local.yMax()})};
    // Bounds all four corners, since a rotated widget's extremes can lie at any of them.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    Rect sr{x0, y0, x1 - x0, y1 - y0};
    if (hasClip) sr = sr.Intersect(clip);
    Rect screen{0, 0, ctx.screenSize.x, ctx.screenSize.y};
    sr = sr.Intersect(screen);
    if (sr.w > 1 && sr.h > 1)
      Automation::ReportClickTarget({sel->AutomationLabel(), sel->gameObject(), sr, sel->IsInteractable()});
  }
}

bool Graphic::HitTest(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  if (!rt->rect().Contains(rt->ScreenToLocal(screen))) return false;
  bool hasClip = false;
  Rect clip = ClipRectOf(rt, hasClip);
  return !hasClip || clip.Contains(screen);
}

}  // namespace eng::ui
