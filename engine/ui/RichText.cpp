/*
 * Turns tagged UTF-8 text into styled runs, then runs into positioned quads. The parser walks the
 * source once, keeps open styles on stacks, and emits the pending run just before a visible style
 * changes. The layout flattens runs into atoms, one per laid-out code point or sprite. Later
 * stages work on atom indices: wrapping picks index ranges, one pass measures the lines, and a
 * last pass aligns them and emits glyphs. Slots share those indices, so atoms must keep their
 * order and number after flattening.
 */
#include "engine/ui/RichText.h"
#include "engine/render/LineBreak.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng::ui {
namespace {
struct NamedColor {
  const char* name;
  uint32_t rgb;
};
const NamedColor kNamed[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080},  {"red", 0xff0000},     {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},   {"yellow", 0xffff00},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string o(s);
  // tolower is undefined for negative values other than EOF, so bytes of multi-byte characters go
  // through unsigned char first.
  for (auto& c : o) c = (char)std::tolower((unsigned char)c);
  return o;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool ParseInt(std::string_view s, int& out) {
  // Six digits at most keeps v at or below 999999, so it cannot overflow. Signs are refused, so a
  // result is never negative, and out is left alone on failure.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// A plain threshold: Hangul and emoji lie above it too and also wrap between characters.
bool IsCjk(char32_t c) { return c >= 0x2E80; }
}  // namespace

bool ParseColor(std::string_view s, Color& out) {
  s = Unquote(s);
  if (!s.empty() && s[0] == '#') {
    if (s.size() != 7 && s.size() != 9) return false;
    int v[8];
    for (size_t i = 1; i < s.size(); ++i)
      if ((v[i - 1] = Hex(s[i])) < 0) return false;
    auto byte = [&](int i) { return (uint8_t)(v[i * 2] * 16 + v[i * 2 + 1]); };
    // For "#FF8000" the digits 15, 15, 8, 0, 0, 0 give 255, 128, 0. byte(3) is evaluated just for
    // the long form, since v[6] and v[7] are unset otherwise.
    out = Color::Rgb(byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 255);
    return true;
  }
  std::string l = Lower(s);
  for (auto& n : kNamed)
    if (l == n.name) {
      out = Color::Rgb((n.rgb >> 16) & 255, (n.rgb >> 8) & 255, n.rgb & 255);
      return true;
    }
  return false;
}

RichParse ParseRichText(std::string_view src, int spriteCount, bool rich) {
  RichParse out;
  struct Style {
    float size = 0;
    bool hasColor = false;
    Color color;
  };
  // Stacks, so a closing tag restores the enclosing colour or size rather than the default.
  std::vector<Color> colors;
  std::vector<float> sizes;
  // Depth counters, so nested bold needs as many closing tags as opening ones. The italic count
  // merely decides whether a closing tag is accepted.
  int bold = 0, italic = 0;
  std::u32string cur;
  // Emits the pending text with the style in force now, so it has to run before a style changes.
  // With nothing pending it adds no run.
  auto flush = [&] {
    if (cur.empty()) return;
    RichRun r;
    r.text = cur;
    r.bold = bold > 0;
    r.size = sizes.empty() ? 0 : sizes.back();
    r.hasColor = !colors.empty();
    if (r.hasColor) r.color = colors.back();
    // Merge with the previous run when the style is the same.
    if (!out.runs.empty()) {
      // An empty bold pair between "a" and "c" thus leaves one run, "ac". The sprite test keeps
      // text out of a sprite's run, where the layout would ignore it.
      RichRun& p = out.runs.back();
      if (p.sprite < 0 && p.bold == r.bold && p.size == r.size && p.hasColor == r.hasColor &&
          (!r.hasColor || p.color == r.color)) {
        p.text += r.text;
        cur.clear();
        return;
      }
    }
    out.runs.push_back(std::move(r));
    cur.clear();
  };
  auto literal = [&](std::string_view s) {
    std::u32string u = Utf8ToU32(s);
    cur += u;
    out.plain += s;
  };
  size_t i = 0;
  while (i < src.size()) {
    char ch = src[i];
    if (rich && ch == '<') {
      size_t close = src.find('>', i + 1);
      size_t nextOpen = src.find('<', i + 1);
      // The '>' must come before the next '<', so a stray less-than sign does not swallow a real
      // tag further on.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        std::string_view tag = src.substr(i + 1, close - i - 1);
        std::string_view name = tag, value;
        bool hasValue = false;
        if (auto eq = tag.find('='); eq != std::string_view::npos) {
          name = tag.substr(0, eq);
          value = tag.substr(eq + 1);
          hasValue = true;
        }
        std::string n = Lower(name);
        bool ok = true;
        Color c;
        int num = 0;
        // Conditions are checked in full before a branch flushes, so a refused tag does not split
        // the run. The italic branches skip the flush because runs carry no italic style.
        if (n == "b" && !hasValue) { flush(); ++bold; }
        else if (n == "/b" && !hasValue && bold > 0) { flush(); --bold; }
        else if (n == "i" && !hasValue) { ++italic; }
        else if (n == "/i" && !hasValue && italic > 0) { --italic; }
        else if (n == "color" && hasValue && ParseColor(value, c)) { flush(); colors.push_back(c); }
        else if (n == "/color" && !hasValue && !colors.empty()) { flush(); colors.pop_back(); }
        else if (n == "size" && hasValue && ParseInt(Unquote(value), num) && num > 0) { flush(); sizes.push_back((float)num); }
        else if (n == "/size" && !hasValue && !sizes.empty()) { flush(); sizes.pop_back(); }
        else if ((n == "br" || n == "br/") && !hasValue) { cur += U'\n'; out.plain += "\n"; }
        else if (n == "sprite" && hasValue && ParseInt(Unquote(value), num) && num < spriteCount) {
          // Pending text goes out first to keep the order. The sprite becomes its own run and adds
          // nothing to plain.
          flush();
          RichRun r;
          r.sprite = num;
          r.size = sizes.empty() ? 0 : sizes.back();
          r.hasColor = !colors.empty();
          if (r.hasColor) r.color = colors.back();
          out.runs.push_back(r);
        } else ok = false;
        if (ok) {
          i = close + 1;
          continue;
        }
      }
      // Just the '<' is emitted; the next pass copies the rest of a refused tag as ordinary text,
      // so it shows whole.
      literal("<");
      ++i;
      continue;
    }
    // Copy up to the next '<'.
    size_t j = rich ? src.find('<', i) : std::string_view::npos;
    // With tags on, src[i] is not '<' here, so j lies past i and the loop advances. Cutting at an
    // ASCII character cannot split a UTF-8 sequence.
    if (j == std::string_view::npos) j = src.size();
    literal(src.substr(i, j - i));
    i = j;
  }
  flush();
  return out;
}

RichLayout LayoutRich(const std::vector<RichRun>& runs, const RichLayoutParams& p) {
  RichLayout out;
  struct Atom {
    char32_t cp = 0;
    int run = 0;
    float size = 0;
    float adv = 0;
    float ascent = 0, height = 0;
    bool bold = false;
    Color color;
    const Sprite* sprite = nullptr;
    bool newline = false;
  };
  std::vector<Atom> atoms;
  for (size_t r = 0; r < runs.size(); ++r) {
    const RichRun& run = runs[r];
    // Run sizes are scaled to pixels while p.size already is in pixels: a run size of 20 at
    // runScale 1.5 gives 30.
    float size = run.size > 0 ? run.size * p.runScale : p.size;
    int isize = std::max(4, (int)std::lround(size));
    // Alpha is multiplied, so fading the whole text also fades coloured runs.
    Color col = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * p.color.a} : p.color;
    bool bold = run.bold || p.bold;
    if (run.sprite >= 0) {
      Atom a;
      a.run = (int)r;
      a.size = (float)isize;
      const Sprite* sp = (p.sprites && run.sprite < (int)p.sprites->size()) ? (*p.sprites)[run.sprite].get() : nullptr;
      a.sprite = sp;
      float h = (float)isize * 1.1f;
      float ar = (sp && sp->rect.h > 0) ? sp->rect.w / sp->rect.h : 1;
      // The 2 is one pixel of padding on either side, matched by gx + 1 when drawing. At size 20 a
      // 32x16 sprite is 22 high and advances 22 * 2 + 2 = 46.
      a.adv = h * ar + 2;
      a.height = Fonts::LineHeight(isize);
      a.ascent = Fonts::Ascent(isize);
      a.color = run.hasColor ? col : Color{1, 1, 1, p.color.a};
      atoms.push_back(a);
      continue;
    }
    for (char32_t c : run.text) {
      if (c == '\r') continue;
      Atom a;
      a.cp = c;
      a.run = (int)r;
      a.size = (float)isize;
      a.bold = bold;
      a.color = col;
      a.height = Fonts::LineHeight(isize);
      a.ascent = Fonts::Ascent(isize);
      // No advance, but the height set above stays, so a blank line keeps its font's height.
      if (c == '\n') a.newline = true;
      else a.adv = Fonts::Advance(c, isize, bold);
      atoms.push_back(a);
    }
  }
  // Break into lines: [begin, end) atom ranges with x positions.
  std::vector<float> xs(atoms.size(), 0);
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t lineStart = 0;
  float x = 0;
  long lastBreak = -1;  // atom index where the next line may start
  for (size_t i = 0; i < atoms.size(); ++i) {
    Atom& a = atoms[i];
    if (a.newline) {
      xs[i] = x;
      ranges.push_back({lineStart, i + 1});
      lineStart = i + 1;
      x = 0;
      lastBreak = -1;
      continue;
    }
    bool space = a.cp == ' ' || a.cp == '\t';
    // The 0.01 absorbs rounding. A line takes at least one atom even if that is too wide,
    // otherwise it would stay empty, and spaces may hang past the edge.
    if (p.maxWidth > 0 && x + a.adv > p.maxWidth + 0.01f && i > lineStart && !space) {
      // Break before a CJK character, or at the last opportunity of the line.
      size_t cut = i;
      // With 10-pixel characters and maxWidth 50, the second b of "aaa bbb" would end at 60.
      // lastBreak is 4, so the line is [0, 4) and the first b moves down to x = 0. A word without
      // a break opportunity is cut at i.
      if (!IsCjk(a.cp) && lastBreak > (long)lineStart) cut = (size_t)lastBreak;
      // Closing punctuation does not start a line: the character before it comes along.
      if (cut == i && NoLineStart(a.cp) && i - 1 > lineStart) cut = i - 1;
      ranges.push_back({lineStart, cut});
      lineStart = cut;
      // Re-place the atoms that moved.
      float nx = 0;
      for (size_t k = cut; k < i; ++k) {
        xs[k] = nx;
        nx += atoms[k].adv;
      }
      x = nx;
      lastBreak = -1;
    }
    xs[i] = x;
    x += a.adv;
    if (space || IsCjk(a.cp) || a.sprite) lastBreak = (long)i + 1;
  }
  // Runs even when no atoms are left, so empty text, or text ending in a newline, still gets a
  // final empty line.
  ranges.push_back({lineStart, atoms.size()});

  float baseH = Fonts::LineHeight(std::max(4, (int)std::lround(p.size)));
  float baseA = Fonts::Ascent(std::max(4, (int)std::lround(p.size)));
  float y = 0, widest = 0;
  out.slots.resize(atoms.size());
  for (size_t li = 0; li < ranges.size(); ++li) {
    auto [b, e] = ranges[li];
    float asc = 0, h = 0, w = 0;
    for (size_t k = b; k < e; ++k) {
      asc = std::max(asc, atoms[k].ascent);
      h = std::max(h, atoms[k].height);
      if (!atoms[k].newline) w = std::max(w, xs[k] + atoms[k].adv);
    }
    // Trailing spaces do not count for alignment.
    for (size_t k = e; k > b; --k) {
      const Atom& a = atoms[k - 1];
      if (a.newline) continue;
      // Walking back from the end, "ab" plus two spaces at 10 pixels each goes from 40 to 30 to
      // 20.
      if (a.cp == ' ' || a.cp == '\t') w = std::min(w, xs[k - 1]);
      else break;
    }
    if (e == b || h <= 0) {
      asc = baseA;
      h = baseH;
    }
    RichLayout::Line L;
    L.top = y;
    L.height = h * p.lineSpacing;
    L.width = w;
    out.lines.push_back(L);
    widest = std::max(widest, w);
    for (size_t k = b; k < e; ++k) out.slots[k] = {xs[k], atoms[k].adv, (int)li};
    y += L.height;
    (void)asc;
  }
  out.size = {widest, y};
  // Alignment needs its own pass, since widest is known only once all lines are measured.
  float alignW = p.alignWidth > 0 ? p.alignWidth : widest;
  for (size_t li = 0; li < out.lines.size(); ++li) {
    auto& L = out.lines[li];
    // With alignW 200 and width 120 the shift is 40 centred and 80 right. A line wider than alignW
    // gets a negative shift.
    L.offset = p.hAlign == 0 ? 0 : (p.hAlign == 1 ? (alignW - L.width) / 2 : alignW - L.width);
    auto [b, e] = ranges[li];
    float asc = 0;
    for (size_t k = b; k < e; ++k) asc = std::max(asc, atoms[k].ascent);
    if (asc <= 0) asc = baseA;
    for (size_t k = b; k < e; ++k) {
      out.slots[k].x += L.offset;
      const Atom& a = atoms[k];
      if (a.newline || a.cp == ' ' || a.cp == '\t') continue;
      RichGlyph g;
      g.line = (int)li;
      g.color = a.color;
      float gx = xs[k] + L.offset;
      if (a.sprite) {
        float sh = a.size * 1.1f;
        float ar = a.sprite->rect.h > 0 ? a.sprite->rect.w / a.sprite->rect.h : 1;
        g.sprite = a.sprite;
        g.tex = a.sprite->texture.get();
        // Puts 88% of the sprite above the baseline (L.top + asc) and the rest below.
        g.rect = {gx + 1, L.top + asc - sh * 0.88f, sh * ar, sh};
      } else {
        const Sprite* gs = Fonts::Glyph(a.cp, (int)a.size, a.bold);
        if (!gs || !gs->texture) continue;
        g.tex = gs->texture.get();
        g.uv = GlyphUv(gs);
        // Moves smaller text down to the shared baseline: ascent 15 on a line with ascent 30
        // starts 15 lower.
        g.rect = {gx, L.top + (asc - a.ascent), gs->rect.w, gs->rect.h};
      }
      out.glyphs.push_back(g);
    }
  }
  return out;
}

}  // namespace eng::ui
