// Text with the CJK font: glyph cache per (size, bold), layout with wrapping and alignment measured
// in code points, never bytes. TextMesh draws a text in the world.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

struct GlyphQuad {
  Texture* tex = nullptr;  // the glyph page
  Rect uv{0, 0, 1, 1};     // the glyph on it
  Rect rect;  // in layout space: pixels, origin top-left of the block, y down
  Color color{1, 1, 1, 1};
  // What is drawn of it: the box of its visible pixels (with a pixel around them) in the glyph's
  // own pixels from rect's top-left, and that box on the page. A glyph image is as high as the
  // font's line, so most of it is transparent; the rasteriser pays for those pixels all the same.
  // A negative width draws all of rect.
  Rect ink{0, 0, -1, -1};
  Rect inkUv{0, 0, 1, 1};
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  Vec2 size;       // measured block size
  int lines = 0;
};

struct TextStyle {
  int size = 24;
  bool bold = false;
  Color color = Color::White();
  float maxWidth = 0;  // 0 = no wrapping
  float lineSpacing = 1.0f;
  TextAlign align = TextAlign::UpperLeft;  // horizontal part used inside the block
};

class Fonts {
 public:
  // Font file; default: the WenQuanYi Micro Hei of the system, else any found TTF.
  static void SetFontPath(const std::string& path);
  static const std::string& FontPath();
  static bool Available();
  // Glyph metrics for one code point.
  static float Advance(char32_t cp, int size, bool bold);
  static float LineHeight(int size);
  static float Ascent(int size);
  // The glyph's image: a sprite on a shared glyph page (its rect is the glyph's size in pixels),
  // so a text's glyphs draw in one call. Null for spaces and without a font.
  static const Sprite* Glyph(char32_t cp, int size, bool bold);
  static int PageCount();
  static TextLayout Layout(std::string_view utf8, const TextStyle& style);
  static Vec2 Measure(std::string_view utf8, const TextStyle& style);
  // Draws a layout into a screen rectangle with the given alignment (records the text for automation).
  static void DrawLayout(RenderContext& ctx, const TextLayout& layout, std::string_view text, Rect screenRect,
                         TextAlign align, Color tint, float scale = 1.0f);
  static void Shutdown();
  // Changes whenever the glyph cache is dropped (Shutdown, a new font): layouts kept from before
  // point at glyph pages that are gone.
  static unsigned long long Generation();
};

// A glyph sprite's uv on its page (all of a texture for null).
Rect GlyphUv(const Sprite* glyph);

// UTF-8 helpers (code points).
std::u32string Utf8ToU32(std::string_view s);
std::string U32ToUtf8(std::u32string_view s);
size_t Utf8Length(std::string_view s);

class TextMesh : public Component, public Drawable {
 public:
  // Looked at by frames only while it is active and enabled: an object pool's thousand sleeping
  // texts are never walked.
  TextMesh() { Renderer::SetAsleep(this, true); }
  void OnEnable() override { Renderer::SetAsleep(this, false); }
  void OnDisable() override { Renderer::SetAsleep(this, true); }
  std::string text;
  int fontSize = 32;      // pixels at characterSize 1
  float characterSize = 0.01f;  // world units per pixel
  Color color = Color::White();
  bool bold = false;
  TextAlign anchor = TextAlign::MiddleCenter;
  float maxWidth = 0;  // world units, 0 = no wrap
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool WantsDraw() const override;
  SortKey GetSortKey() const override;
  void Draw(RenderContext& ctx) override;

 private:
  // The last layout, kept while the text, its raster size and its style stay the same: a unit's
  // name or a damage number is laid out once, not every frame. It is laid out in white; the colour
  // is applied when drawing, so a fading text keeps its layout.
  std::string layoutText_;
  TextStyle layoutStyle_;
  unsigned long long layoutFonts_ = 0;
  bool hasLayout_ = false;
  TextLayout layout_;
  mutable SortKeyCache sortCache_;
};

}  // namespace eng
