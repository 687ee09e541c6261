// Rich text: parsing of the inline tags and layout of styled runs with inline sprites.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, gray/grey, yellow, white, green, black,
// blue, orange, purple, cyan, brown, lime, magenta, maroon, navy, olive, silver, teal, aqua...) and
// </color>; <b>...</b>; <i>...</i> (accepted, drawn upright); <size=N>...</size>; <sprite=N> (entry N
// of the text's sprite list); <br> and "\n" break lines. A tag left open runs to the end of the
// text. Anything that is not a well-formed tag (a lone '<', an unknown tag, a bad colour, a closing
// tag with nothing open, a sprite index outside the list) is shown as plain text; parsing never fails.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace eng::ui {

struct RichRun {
  std::u32string text;  // empty for a sprite
  int sprite = -1;      // sprite index, or -1 for text
  float size = 0;       // 0 = the text's own size
  bool bold = false;
  bool hasColor = false;
  Color color;
  bool operator==(const RichRun&) const = default;
};

struct RichParse {
  std::vector<RichRun> runs;
  std::string plain;  // the visible text (tags removed, sprites left out)
};

// Parses tags (when rich is false the whole text is one run).
RichParse ParseRichText(std::string_view utf8, int spriteCount, bool rich = true);
// A colour by name or "#RRGGBB" / "#RRGGBBAA"; false when it is not one.
bool ParseColor(std::string_view s, Color& out);

struct RichGlyph {
  Texture* tex = nullptr;
  Rect uv{0, 0, 1, 1};             // a glyph's place on its page (tex)
  const Sprite* sprite = nullptr;  // inline sprite (tex = its texture)
  Rect rect;                        // layout pixels, origin top-left of the block, y down
  Color color;
  int line = 0;
};

struct RichLayout {
  std::vector<RichGlyph> glyphs;
  // One entry per code point of the runs' text (sprites count as one), in order: where it sits.
  struct Slot {
    float x = 0, w = 0;
    int line = 0;
  };
  std::vector<Slot> slots;
  struct Line {
    float top = 0, height = 0, width = 0, offset = 0;  // offset: alignment shift
  };
  std::vector<Line> lines;
  Vec2 size;  // widest line, total height (pixels)
};

struct RichLayoutParams {
  float size = 24;        // pixels
  bool bold = false;
  Color color = Color::White();
  float maxWidth = 0;     // wrap width in pixels, 0 = no wrapping
  float alignWidth = 0;   // lines are aligned inside this width (0 = the widest line)
  int hAlign = 0;         // 0 left, 1 centre, 2 right
  float lineSpacing = 1;
  float runScale = 1;     // <size=N> values are multiplied by this (canvas units -> pixels)
  const std::vector<std::shared_ptr<Sprite>>* sprites = nullptr;
};

RichLayout LayoutRich(const std::vector<RichRun>& runs, const RichLayoutParams& p);

}  // namespace eng::ui
