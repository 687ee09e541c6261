/*
 * Turns a sprite, or a plain white texture when there is none, into textured triangles, and
 * reports the size the picture would like to have. Drawing first settles texture, uv rectangle,
 * tint and effect, then takes one branch by type: a 9-patch grid, the whole picture, or the part
 * left by the fill amount. Positions and uvs are worked out in the widget's local space, y up; the
 * screen mapping comes last. The preferred sizes feed the layout code, where a negative value
 * means no wish.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Assets.h"

namespace eng::ui {
namespace {
struct UvRect {
  float u0, v0, u1, v1;  // v0 = bottom, v1 = top
};
// Sprite rects count y from the top of the texture, so the bottom edge has the larger v. A 64x32
// rect at (64, 32) in a 256x128 texture gives u 0.25..0.5, v0 = 0.5 and v1 = 0.25.
UvRect SpriteUv(const Sprite* s) {
  if (!s || !s->texture || s->texture->width <= 0) return {0, 1, 1, 0};
  float tw = (float)s->texture->width, th = (float)s->texture->height;
  return {s->rect.x / tw, (s->rect.y + s->rect.h) / th, (s->rect.x + s->rect.w) / tw, s->rect.y / th};
}
Vec2 UvAt(const UvRect& uv, Rect r, Vec2 p) {
  float fx = r.w != 0 ? (p.x - r.x) / r.w : 0, fy = r.h != 0 ? (p.y - r.y) / r.h : 0;
  return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v0 + (uv.v1 - uv.v0) * fy};
}
}  // namespace

Vec2 Image::NativeSize() const {
  const auto& s = activeSprite();
  if (!s) return {100, 100};
  // Canvas units per sprite pixel: 64 pixels at 200 pixels per unit become 64 * 0.5 = 32. Values
  // under 1 count as 1.
  float k = 100.f / std::max(1.f, s->pixelsPerUnit);
  return {s->rect.w * k, s->rect.h * k};
}
void Image::SetNativeSize() {
  if (auto* rt = rectTransform()) rt->SetSize(NativeSize());
}
// -1 makes LayoutPreferred go on to the next graphic, so the 100x100 fallback of NativeSize is not
// taken as a wish.
float Image::PreferredWidth() const { return activeSprite() ? NativeSize().x : -1; }
float Image::PreferredHeight(float) const { return activeSprite() ? NativeSize().y : -1; }

// The copy shares the sprite object. overrideSprite and stateMaterial are not carried over, so it
// starts without a button-state look. A new field has to be added here to survive cloning.
std::shared_ptr<Component> Image::CloneComponent() const {
  auto c = std::make_shared<Image>();
  c->color = color;
  c->raycastTarget = raycastTarget;
  c->sprite = sprite;
  c->type = type;
  c->preserveAspect = preserveAspect;
  c->cover = cover;
  c->fillMethod = fillMethod;
  c->fillOrigin = fillOrigin;
  c->fillClockwise = fillClockwise;
  c->fillAmount = fillAmount;
  c->fillCenter = fillCenter;
  c->material = material;
  c->overlayColor = overlayColor;
  c->pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
  return c;
}

void Image::DrawGraphic(RenderContext& ctx, const ScreenMap& map, Rect r) {
  if (!ctx.sdl) return;  // a frame without pixels: nothing to submit
  const Sprite* sp = activeSprite().get();
  // Holds the white texture until the draw calls below are done, since tex is only a raw pointer.
  std::shared_ptr<Texture> white;
  Texture* tex = nullptr;
  if (sp && sp->texture) tex = sp->texture.get();
  if (!sp) {
    white = Assets::White();
    tex = white.get();
  }
  if (!tex || !tex->tex) return;
  UvRect uv = sp ? SpriteUv(sp) : UvRect{0.25f, 0.75f, 0.75f, 0.25f};
  if (cover && type == Type::Simple && sp && sp->rect.h > 0 && r.h > 0 && r.w > 0) {
    // Crop the picture to the rectangle's proportions around its centre; half a texel in from the
    // edges, so filtering never pulls in the texture's border (a light line along an edge).
    float ar = sp->rect.w / sp->rect.h, rr = r.w / r.h;
    // Sprite 200x100 in a 100x100 rectangle: ar = 2, rr = 1, so fu = 0.5 keeps the middle half of
    // the width and fv = 1 the full height.
    float fu = rr < ar ? rr / ar : 1.f, fv = rr > ar ? ar / rr : 1.f;
    float tu = 0.5f / std::max(1, tex->width), tv = 0.5f / std::max(1, tex->height);
    float uc = (uv.u0 + uv.u1) / 2, uh = (uv.u1 - uv.u0) / 2 * fu - tu;
    float vc = (uv.v0 + uv.v1) / 2, vh = (uv.v0 - uv.v1) / 2 * fv - tv;
    uv.u0 = uc - uh;
    uv.u1 = uc + uh;
    uv.v0 = vc + vh;
    uv.v1 = vc - vh;
  }
  Color col = FinalColor();
  DrawEffect fx;
  if (stateMaterial != DrawEffect::Default) fx.kind = stateMaterial;
  else if (material == Material::Grey) fx.kind = DrawEffect::Grey;
  else if (material == Material::Black) fx.kind = DrawEffect::Black;
  else if (material == Material::Overlay) {
    fx.kind = DrawEffect::Overlay;
    fx.overlayColor = overlayColor;
  }

  std::vector<Vertex> verts;
  std::vector<int> idx;
  auto vert = [&](Vec2 p, Vec2 t) { verts.push_back({map.Apply(p), col, t}); };
  // UvAt measures against r, captured by reference: r must already be the full picture rectangle
  // when this is called, or a partial quad would squeeze the picture instead of cutting it.
  auto quad = [&](Rect q) {
    int b = (int)verts.size();
    vert({q.x, q.y}, UvAt(uv, r, {q.x, q.y}));
    vert({q.xMax(), q.y}, UvAt(uv, r, {q.xMax(), q.y}));
    vert({q.xMax(), q.yMax()}, UvAt(uv, r, {q.xMax(), q.yMax()}));
    vert({q.x, q.yMax()}, UvAt(uv, r, {q.x, q.yMax()}));
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  };

  if (type == Type::Sliced && sp && sp->border.any()) {
    float k = 100.f / std::max(1.f, sp->pixelsPerUnit) / std::max(0.01f, pixelsPerUnitMultiplier);
    float bl = sp->border.left * k, br = sp->border.right * k, bb = sp->border.bottom * k, bt = sp->border.top * k;
    // Shrink the corners when the rectangle is smaller than they are.
    if (bl + br > r.w && bl + br > 0) {
      float s = r.w / (bl + br);
      bl *= s;
      br *= s;
    }
    if (bb + bt > r.h && bb + bt > 0) {
      float s = r.h / (bb + bt);
      bb *= s;
      bt *= s;
    }
    float tw = (float)tex->width, th = (float)tex->height;
    float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    // The texture cuts use the unscaled border, so shrunken corners still show their whole art,
    // only smaller.
    float us[4] = {uv.u0, (sp->rect.x + sp->border.left) / tw, (sp->rect.x + sp->rect.w - sp->border.right) / tw, uv.u1};
    float vs[4] = {uv.v0, (sp->rect.y + sp->rect.h - sp->border.bottom) / th, (sp->rect.y + sp->border.top) / th, uv.v1};
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) vert({xs[i], ys[j]}, {us[i], vs[j]});
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        // a + 5 is the diagonally opposite corner in the 4-wide grid: the middle cell has a = 5
        // and uses vertices 5, 6, 10 and 9.
        int a = j * 4 + i;
        idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
      }
    ctx.DrawTriangles(tex, verts, idx, fx);
    return;
  }

  Rect d = r;
  if (preserveAspect && sp && sp->rect.h > 0 && r.h > 0) {
    float ar = sp->rect.w / sp->rect.h;
    if (r.w / r.h > ar) {
      float w = r.h * ar;
      d = {r.x + (r.w - w) / 2, r.y, w, r.h};
    } else {
      float h = r.w / ar;
      d = {r.x, r.y + (r.h - h) / 2, r.w, h};
    }
  }
  if (type != Type::Filled) {
    if (!cover && sp) {
      // The whole picture: drawn cut to its visible pixels (and its opaque middle unblended).
      const Vec2 c[4] = {map.Apply({d.x, d.y}), map.Apply({d.xMax(), d.y}), map.Apply({d.xMax(), d.yMax()}),
                         map.Apply({d.x, d.yMax()})};
      ctx.DrawCoveredQuad(tex, c, {uv.u0, uv.v1, uv.u1 - uv.u0, uv.v0 - uv.v1}, col, fx, sp->Coverage());
      return;
    }
    r = d;
    quad(d);
    ctx.DrawTriangles(tex, verts, idx, fx);
    return;
  }
  float f = Clamp01(fillAmount);
  if (f <= 0) return;
  r = d;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.w * f;
    quad(fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.h} : Rect{r.x, r.y, w, r.h});
  } else if (fillMethod == FillMethod::Vertical) {
    float h = r.h * f;
    quad(fillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.w, h} : Rect{r.x, r.y, r.w, h});
  } else {
    // Radial: a fan from the centre, starting at the origin side, sweeping f * 360 degrees.
    Vec2 c = r.center();
    float start = fillOrigin == 0 ? -90.f : fillOrigin == 1 ? 0.f : fillOrigin == 2 ? 90.f : 180.f;
    float sweep = 360.f * f * (fillClockwise ? -1.f : 1.f);
    int steps = std::max(4, (int)std::ceil(std::fabs(sweep) / 6.f));
    // Where a ray from the centre leaves the rectangle: the nearer of the vertical and horizontal
    // sides. With half sizes 50 and 20, 45 degrees gives min(70.7, 28.3), the point (20, 20) from
    // the centre. The 1e-6 tests skip a side the ray runs parallel to.
    auto edge = [&](float deg) {
      float a = deg * kDeg2Rad;
      Vec2 dir{std::cos(a), std::sin(a)};
      float hx = r.w / 2, hy = r.h / 2;
      float t = 1e30f;
      if (std::fabs(dir.x) > 1e-6f) t = std::min(t, hx / std::fabs(dir.x));
      if (std::fabs(dir.y) > 1e-6f) t = std::min(t, hy / std::fabs(dir.y));
      return c + dir * t;
    };
    vert(c, UvAt(uv, r, c));
    for (int i = 0; i <= steps; ++i) {
      Vec2 p = edge(start + sweep * i / steps);
      vert(p, UvAt(uv, r, p));
      // Vertex 0 is the centre and rim point i is vertex i + 1, so the first triangle needs two
      // rim points.
      if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
  }
  ctx.DrawTriangles(tex, verts, idx, fx);
}

}  // namespace eng::ui
