/*
 * Lays out a label in screen pixels and draws it in the widget's local units. Prepare parses and
 * lays out the text only when an input has changed, then places the block in the rectangle on
 * every call. DrawGraphic runs Prepare, maps each glyph to the screen and records the visible text
 * with its box. Layout y grows downward and local y upward, so the drawing code subtracts layout
 * offsets from the block's top.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng::ui {

std::string Text::PlainText() const { return ParseRichText(text, (int)sprites.size(), richText).plain; }

// Parses and lays out afresh without touching the cache, so measuring never disturbs the layout
// last drawn. A maxWidth of 0 means no wrapping.
RichLayout Text::Measure(float maxWidth) const {
  RichParse pr = ParseRichText(text, (int)sprites.size(), richText);
  RichLayoutParams p;
  p.size = fontSize;
  p.bold = bold;
  p.maxWidth = maxWidth;
  p.lineSpacing = lineSpacing;
  p.runScale = 1;
  p.sprites = &sprites;
  return LayoutRich(pr.runs, p);
}

float Text::PreferredWidth() const { return std::ceil(Measure(0).size.x); }
float Text::PreferredHeight(float width) const {
  bool wrap = horizontalOverflow == HorizontalOverflow::Wrap && width > 0;
  return std::ceil(Measure(wrap ? width : 0).size.y);
}

// The cached layout is not copied. The clone's cached size starts at -1, which no real size
// equals, so its first Prepare builds a layout of its own. A new public setting must be added here
// or clones will lose it.
std::shared_ptr<Component> Text::CloneComponent() const {
  auto c = std::make_shared<Text>();
  c->color = color;
  c->raycastTarget = raycastTarget;
  c->text = text;
  c->fontSize = fontSize;
  c->bold = bold;
  c->alignment = alignment;
  c->horizontalOverflow = horizontalOverflow;
  c->verticalOverflow = verticalOverflow;
  c->lineSpacing = lineSpacing;
  c->richText = richText;
  c->sprites = sprites;
  c->shadow = shadow;
  c->shadowColor = shadowColor;
  return c;
}

void Text::Prepare(float scale) {
  RectTransform* rt = rectTransform();
  Prepare(scale, rt ? rt->rect() : Rect{});
}
void Text::Prepare(float scale, Rect r) {
  scale = std::max(0.01f, scale);
  // Glyphs are laid out at a whole pixel size of at least 4: fontSize 30 at scale 0.75 gives 22.5,
  // rounded to 23.
  float px = std::max(4.f, std::round(fontSize * scale));
  bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  float width = wrap ? r.w * scale : 0;
  float alignW = r.w * scale;
  // The alignment value counts through a 3 x 3 grid row by row: the remainder is the column and
  // the quotient, taken below, the row. Value 4 is column 1, row 1, the middle.
  int h = (int)alignment % 3;
  Color base = FinalColor();
  // A new layout input has to join this comparison and the stored copies below, or a change to it
  // would leave the old layout in place.
  if (text != cacheText_ || px != cacheSize_ || width != cacheWidth_ || alignW != cacheAlignW_ ||
      h != cacheAlign_ || bold != cacheBold_ || richText != cacheRich_ || wrap != cacheWrap_ ||
      lineSpacing != cacheSpacing_ || sprites.size() != cacheSprites_ || !(base == cacheColor_)) {
    parse_ = ParseRichText(text, (int)sprites.size(), richText);
    RichLayoutParams p;
    p.size = px;
    p.bold = bold;
    p.color = base;
    p.maxWidth = width;
    p.alignWidth = alignW;
    p.hAlign = h;
    p.lineSpacing = lineSpacing;
    p.runScale = scale;
    p.sprites = &sprites;
    last_ = LayoutRich(parse_.runs, p);
    cacheText_ = text;
    cacheSize_ = px;
    cacheWidth_ = width;
    cacheAlignW_ = alignW;
    cacheAlign_ = h;
    cacheBold_ = bold;
    cacheRich_ = richText;
    cacheWrap_ = wrap;
    cacheSpacing_ = lineSpacing;
    cacheSprites_ = sprites.size();
    cacheColor_ = base;
  }
  lastScale_ = scale;
  // Vertical placement of the block.
  int v = (int)alignment / 3;
  float blockH = last_.size.y / scale;
  // A truncated block is as tall as the lines that fit, with half a pixel of slack for rounding.
  // Three lines of 30 pixels in a height of 70 give 60, so the two visible lines are what gets
  // centred or bottom-aligned. The first line counts even when it is too tall.
  if (verticalOverflow == VerticalOverflow::Truncate && !last_.lines.empty()) {
    float limit = r.h * scale + 0.5f;
    float hFit = last_.lines[0].height;
    for (auto& L : last_.lines)
      if (L.top + L.height <= limit) hFit = L.top + L.height;
    blockH = hFit / scale;
  }
  float top = v == 0 ? r.yMax() : (v == 1 ? r.y + r.h / 2 + blockH / 2 : r.y + blockH);
  // Only the rectangle's left edge is needed for x, because the layout already holds the
  // horizontal alignment.
  lastOrigin_ = {r.x, top};
}

void Text::DrawGraphic(RenderContext& ctx, const ScreenMap& map, Rect r) {
  // Prepare is not reached for empty text, so lastLayout keeps its earlier content and nothing is
  // recorded.
  if (text.empty()) return;
  float scale = map.PixelScale();
  Prepare(scale, r);
  const RichLayout& L = last_;
  float limit = r.h * scale + 0.5f;
  bool truncate = verticalOverflow == VerticalOverflow::Truncate;
  Vec2 o = lastOrigin_;
  float inv = 1 / scale;
  // The box starts inside out. If no glyph widens it, x1 stays below x0, which the fallback
  // further down tests.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto drawAll = [&](Vec2 shift, bool isShadow) {
    for (auto& g : L.glyphs) {
      if (truncate && g.line > 0 && L.lines[g.line].top + L.lines[g.line].height > limit) continue;
      if (!g.tex || !g.tex->tex) continue;
      float lx = o.x + g.rect.x * inv + shift.x, ly = o.y - g.rect.y * inv + shift.y;
      float w = g.rect.w * inv, h = g.rect.h * inv;
      Vec2 c[4] = {map.Apply({lx, ly - h}), map.Apply({lx + w, ly - h}), map.Apply({lx + w, ly}), map.Apply({lx, ly})};
      // The shadow does not widen the recorded box. Glyphs outside the clip do, since that test
      // comes later.
      if (!isShadow)
        for (auto& p : c) {
          x0 = std::min(x0, p.x);
          y0 = std::min(y0, p.y);
          x1 = std::max(x1, p.x);
          y1 = std::max(y1, p.y);
        }
      // A frame without pixels needs only the block's place (recorded below).
      if (!ctx.sdl) continue;
      {
        // The map may turn the glyph, so the clip test uses the upright box around all four
        // corners.
        float qx0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), qx1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float qy0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), qy1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        if (ctx.Clipped({qx0, qy0, qx1 - qx0, qy1 - qy0})) continue;
      }
      Rect uv = g.uv;
      Color col = g.color;
      if (g.sprite) {
        float tw = (float)std::max(1, g.tex->width), th = (float)std::max(1, g.tex->height);
        uv = {g.sprite->rect.x / tw, g.sprite->rect.y / th, g.sprite->rect.w / tw, g.sprite->rect.h / th};
      }
      // Multiplying by the glyph's alpha makes the shadow fade together with the text.
      if (isShadow) col = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * col.a};
      ctx.DrawQuad(g.tex, c, uv, col);
    }
  };
  if (!ctx.sdl && map.m.b == 0 && map.m.c == 0) {
    // A frame without pixels needs only the block's place. A map that neither turns nor shears moves
    // each screen axis with one local axis, monotonically: the glyph boxes' extremes in local units
    // land on the extremes on screen.
    float lx0 = 1e30f, ly0 = 1e30f, lx1 = -1e30f, ly1 = -1e30f;
    for (auto& g : L.glyphs) {
      if (truncate && g.line > 0 && L.lines[g.line].top + L.lines[g.line].height > limit) continue;
      if (!g.tex || !g.tex->tex) continue;
      float lx = o.x + g.rect.x * inv, ly = o.y - g.rect.y * inv;
      float w = g.rect.w * inv, h = g.rect.h * inv;
      lx0 = std::min(lx0, lx);
      lx1 = std::max(lx1, lx + w);
      ly0 = std::min(ly0, ly - h);
      ly1 = std::max(ly1, ly);
    }
    if (lx0 <= lx1) {
      Vec2 a = map.Apply({lx0, ly0}), b = map.Apply({lx1, ly1});
      // The map may flip an axis, so the smaller and larger screen coordinates are sorted out
      // again.
      x0 = std::min(a.x, b.x);
      x1 = std::max(a.x, b.x);
      y0 = std::min(a.y, b.y);
      y1 = std::max(a.y, b.y);
    }
  } else {
    // The shadow is drawn first to lie behind the text, 2.25 pixels right and down at any scale.
    if (shadow && ctx.sdl) drawAll({1.5f * inv * 1.5f, -1.5f * inv * 1.5f}, true);
    drawAll({0, 0}, false);
  }
  if (x1 < x0) {
    // Nothing visible drawn (no renderer glyphs): record the block's place anyway.
    Vec2 a = map.Apply({o.x, o.y}), b = map.Apply({o.x + L.size.x * inv, o.y - L.size.y * inv});
    x0 = std::min(a.x, b.x);
    x1 = std::max(a.x, b.x);
    y0 = std::min(a.y, b.y);
    y1 = std::max(a.y, b.y);
  }
  // Text hidden by a mask (a list row scrolled out of view) is not seen by the player nor by scripts.
  Rect shown{x0, y0, x1 - x0, y1 - y0};
  // The recorded string is the whole text without tags, including lines that truncation left
  // undrawn.
  if (!ctx.Clipped(shown)) Renderer::RecordText(parse_.plain, shown);
}

}  // namespace eng::ui
