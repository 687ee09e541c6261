#include "engine/render/Font.h"
#include "engine/render/LineBreak.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderThread.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureUse.h"

namespace eng {

std::u32string Utf8ToU32(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    char32_t cp;
    int n;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
    else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
    else { out.push_back(0xFFFD); ++i; continue; }
    if (i + n > s.size()) { out.push_back(0xFFFD); break; }
    bool bad = false;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = (unsigned char)s[i + k];
      if ((cc >> 6) != 2) { bad = true; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (bad) { out.push_back(0xFFFD); ++i; continue; }
    out.push_back(cp);
    i += n;
  }
  return out;
}

std::string U32ToUtf8(std::u32string_view s) {
  std::string o;
  for (char32_t cp : s) {
    if (cp < 0x80) o += (char)cp;
    else if (cp < 0x800) { o += (char)(0xC0 | (cp >> 6)); o += (char)(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
      o += (char)(0xE0 | (cp >> 12)); o += (char)(0x80 | ((cp >> 6) & 0x3F)); o += (char)(0x80 | (cp & 0x3F));
    } else {
      o += (char)(0xF0 | (cp >> 18)); o += (char)(0x80 | ((cp >> 12) & 0x3F));
      o += (char)(0x80 | ((cp >> 6) & 0x3F)); o += (char)(0x80 | (cp & 0x3F));
    }
  }
  return o;
}

size_t Utf8Length(std::string_view s) { return Utf8ToU32(s).size(); }

namespace {
struct FontState {
  std::string path;
  bool searched = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  struct G {
    std::shared_ptr<Sprite> sprite;  // on a glyph page, or a texture of its own when big
    float advance = 0;
  };
  std::unordered_map<uint64_t, G> glyphs;
  // Glyph pages, filled shelf by shelf: the glyphs of a text share a texture and draw in one call.
  // A glyph that comes while the page is drawn from by frames not yet shown goes onto a second
  // texture of the page (a copy of it), which then takes the first one's place: a write to the
  // first would wait for those frames. The page's pixels are kept here for that copy.
  struct Page {
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, rowH = 0;
    std::vector<uint32_t> pixels;
    SDL_Texture* spare = nullptr;
    SDL_Rect spareBehind{0, 0, 0, 0};  // where the spare lacks the page's pixels
  };
  std::vector<Page> pages;
};
FontState& S() {
  static FontState s;
  return s;
}
constexpr int kPageSize = 1024;
constexpr int kPagePad = 1;        // transparent pixels between glyphs, for filtering
constexpr int kPageMaxGlyph = 192;  // bigger glyphs get a texture of their own

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Writes a glyph image (ABGR8888, locked) to `dst` on the page: to its texture, or, while frames
// not yet shown draw from that, to the spare, which becomes the page's texture.
void WritePage(FontState::Page& page, const SDL_Rect& dst, const SDL_Surface* img) {
  for (int row = 0; row < dst.h; ++row)
    std::memcpy(&page.pixels[(size_t)(dst.y + row) * kPageSize + dst.x], (const uint8_t*)img->pixels + (size_t)row * img->pitch,
                (size_t)dst.w * 4);
  SDL_Texture* cur = page.texture->tex;
  if (TextureInUse(cur)) {
    if (!page.spare) {
      page.spare = SpriteSheets::NewPageTexture(kPageSize);
      page.spareBehind = {0, 0, kPageSize, kPageSize};
    }
    if (page.spare && !TextureInUse(page.spare)) {
      const SDL_Rect r = Union(page.spareBehind, dst);
      WriteTexture(page.spare, r, &page.pixels[(size_t)r.y * kPageSize + r.x], kPageSize * 4);
      page.texture->tex = page.spare;
      page.spare = cur;
      page.spareBehind = dst;
      return;
    }
  }
  WriteTexture(cur, dst, img->pixels, img->pitch);
  page.spareBehind = Union(page.spareBehind, dst);
}

// A glyph image (white with alpha) as a sprite on the last page, or on a new one.
std::shared_ptr<Sprite> PlaceGlyph(SDL_Surface* surf) {
  auto& s = S();
  SDL_Renderer* r = Renderer::sdl();
  SDL_Surface* img = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!img) return nullptr;
  std::shared_ptr<Sprite> out;
  if (img->w > kPageMaxGlyph || img->h > kPageMaxGlyph) {
    auto t = std::make_shared<Texture>();
    t->width = img->w;
    t->height = img->h;
    t->path = "<glyph>";
    DirectRendering direct;
    t->tex = SDL_CreateTextureFromSurface(r, img);
    if (t->tex) SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
    out = Sprite::Create(t, {0, 0, (float)img->w, (float)img->h});
  } else {
    const int w = img->w + kPagePad, h = img->h + kPagePad;
    FontState::Page* page = s.pages.empty() ? nullptr : &s.pages.back();
    if (page && page->x + w > kPageSize) {
      page->x = 0;
      page->y += page->rowH;
      page->rowH = 0;
    }
    if (!page || page->y + h > kPageSize) {
      FontState::Page p;
      p.texture = SpriteSheets::BlankPage(kPageSize, "<glyph page " + std::to_string(s.pages.size()) + ">");
      p.x = p.y = p.rowH = 0;
      if (p.texture->tex) p.pixels.assign((size_t)kPageSize * kPageSize, 0);
      s.pages.push_back(std::move(p));
      page = &s.pages.back();
    }
    // The pad goes before the glyph too on the first row and column.
    int x = page->x + (page->x == 0 ? kPagePad : 0), y = page->y + (page->y == 0 ? kPagePad : 0);
    SDL_Rect dst{x, y, img->w, img->h};
    if (page->texture->tex) {
      SDL_LockSurface(img);
      WritePage(*page, dst, img);
      SDL_UnlockSurface(img);
    }
    page->x = x + w;
    page->rowH = std::max(page->rowH, y - page->y + h);
    out = Sprite::Create(page->texture, {(float)x, (float)y, (float)img->w, (float)img->h});
  }
  // Its visible pixels, where texts draw it cut to them.
  out->coverage = AlphaCoverage::Measure(img, false);
  SDL_FreeSurface(img);
  return out;
}

FontState::G MakeGlyph(char32_t cp, int size, bool bold);

uint64_t GKey(char32_t cp, int size, bool bold) { return ((uint64_t)cp << 24) | ((uint64_t)size << 1) | (bold ? 1 : 0); }

const std::string& ResolvePath() {
  auto& s = S();
  if (!s.searched) {
    s.searched = true;
    // The font set (a setting), the GAME_FONT variable, then the system's: the first one that
    // really opens. A missing or corrupt file is passed over with a warning.
    std::vector<std::string> cands;
    if (!s.path.empty()) cands.push_back(s.path);
    if (const char* env = std::getenv("GAME_FONT")) cands.push_back(env);
    cands.insert(cands.end(), {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                               "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
                               "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (!TTF_WasInit()) TTF_Init();
    std::string found;
    for (auto& c : cands) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(c, ec)) continue;
      if (TTF_Font* probe = TTF_OpenFont(c.c_str(), 16)) {
        TTF_CloseFont(probe);
        found = c;
        break;
      }
      Log::Warn("font cannot be read, trying the next: " + c);
    }
    if (found.empty()) Log::Error("no font found (install fonts-wqy-microhei)");
    s.path = found;
  }
  return s.path;
}

TTF_Font* GetFont(int size, bool bold) {
  size = std::clamp(size, 4, 400);
  auto& s = S();
  auto key = std::make_pair(size, bold);
  auto it = s.fonts.find(key);
  if (it != s.fonts.end()) return it->second;
  TTF_Font* f = nullptr;
  if (!TTF_WasInit()) TTF_Init();
  const std::string& p = ResolvePath();
  if (!p.empty()) f = TTF_OpenFont(p.c_str(), size);
  if (!f && !p.empty()) Log::Error("font failed to open: " + p);
  if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  s.fonts[key] = f;
  return f;
}

FontState::G& GetGlyph(char32_t cp, int size, bool bold) {
  auto& s = S();
  uint64_t k = GKey(cp, size, bold);
  auto it = s.glyphs.find(k);
  if (it != s.glyphs.end()) return it->second;
  // Numbers change while they are shown (damage, counters): the first digit of a size brings the
  // other nine onto the page with it. A page that frames not yet shown draw from is written on its
  // spare texture, which is first brought up to date (see FontState::Page); this way that happens
  // once a size, not again for each digit that shows up later.
  FontState::G& g = s.glyphs.emplace(k, MakeGlyph(cp, size, bold)).first->second;
  if (cp >= U'0' && cp <= U'9')
    for (char32_t d = U'0'; d <= U'9'; ++d)
      if (!s.glyphs.count(GKey(d, size, bold))) s.glyphs.emplace(GKey(d, size, bold), MakeGlyph(d, size, bold));
  return g;
}

FontState::G MakeGlyph(char32_t cp, int size, bool bold) {
  FontState::G g;
  TTF_Font* f = GetFont(size, bold);
  if (f) {
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, (Uint32)cp, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = (float)adv;
    else g.advance = size * 0.5f;
    if (cp > 32 && SDL_WasInit(SDL_INIT_VIDEO)) {
      SDL_Surface* surf = TTF_RenderGlyph32_Blended(f, (Uint32)cp, SDL_Color{255, 255, 255, 255});
      if (surf) {
        if (Renderer::sdl()) g.sprite = PlaceGlyph(surf);
        if (!g.sprite) {  // no renderer (measuring only): the size without pixels
          auto t = std::make_shared<Texture>();
          t->width = surf->w;
          t->height = surf->h;
          g.sprite = Sprite::Create(t, {0, 0, (float)surf->w, (float)surf->h});
        }
        SDL_FreeSurface(surf);
      }
    }
  } else {
    g.advance = size * (cp < 128 ? 0.5f : 1.0f);
  }
  return g;
}

}  // namespace

Rect GlyphUv(const Sprite* g) {
  if (!g || !g->texture || g->texture->width <= 0 || g->texture->height <= 0) return {0, 0, 1, 1};
  float tw = (float)g->texture->width, th = (float)g->texture->height;
  return {g->rect.x / tw, g->rect.y / th, g->rect.w / tw, g->rect.h / th};
}

namespace {
// The part of a glyph quad that has pixels (GlyphQuad::ink), from the glyph's coverage: the same
// texels at the same places, fewer of the transparent ones around them (a glyph page's side is a
// power of two, so the cut uv is exact there).
void GlyphInk(const Sprite* g, GlyphQuad& q) {
  const AlphaCoverage* cov = g ? g->Coverage() : nullptr;
  if (!cov || !g->texture || g->texture->width <= 0 || g->texture->height <= 0 || cov->width != (int)g->rect.w ||
      cov->height != (int)g->rect.h)
    return;  // drawn whole
  if (cov->Empty()) {
    q.ink = {0, 0, 0, 0};
    return;
  }
  const Rect& v = cov->visible;
  const float tw = (float)g->texture->width, th = (float)g->texture->height;
  q.ink = v;
  q.inkUv = {(g->rect.x + v.x) / tw, (g->rect.y + v.y) / th, v.w / tw, v.h / th};
}

bool IsBreakAfter(char32_t c) { return c == ' ' || c == '\t' || c >= 0x2E80; }
// Closing punctuation that never starts a line: it takes the character before it along instead.
bool IsNoLineStart(char32_t c) {
  static const char32_t kMarks[] = {U'，', U'。', U'、', U'；', U'：', U'！', U'？', U'）', U'》', U'」',
                                    U'』', U'】', U'〉', U'”', U'’', U'…', U'～', U',', U'.', U'!', U'?', U')'};
  for (char32_t m : kMarks)
    if (c == m) return true;
  return false;
}
}  // namespace

bool NoLineStart(char32_t c) { return IsNoLineStart(c); }

void Fonts::SetFontPath(const std::string& p) {
  Shutdown();
  S().path = p;
  S().searched = false;
}
const std::string& Fonts::FontPath() { return ResolvePath(); }
bool Fonts::Available() { return !ResolvePath().empty(); }
float Fonts::Advance(char32_t cp, int size, bool bold) { return GetGlyph(cp, size, bold).advance; }
float Fonts::LineHeight(int size) {
  TTF_Font* f = GetFont(size, false);
  return f ? (float)TTF_FontLineSkip(f) : size * 1.2f;
}
float Fonts::Ascent(int size) {
  TTF_Font* f = GetFont(size, false);
  return f ? (float)TTF_FontAscent(f) : size * 0.9f;
}
const Sprite* Fonts::Glyph(char32_t cp, int size, bool bold) { return GetGlyph(cp, size, bold).sprite.get(); }
int Fonts::PageCount() { return (int)S().pages.size(); }

TextLayout Fonts::Layout(std::string_view utf8, const TextStyle& st) {
  TextLayout out;
  std::u32string text = Utf8ToU32(utf8);
  float lh = LineHeight(st.size) * st.lineSpacing;
  struct Line {
    size_t begin, end;  // glyph index range in out.glyphs
    float width;
  };
  std::vector<Line> lines;
  float x = 0, y = 0;
  size_t lineStart = 0;
  // index in glyphs after the last break opportunity, and x there
  long lastBreakGlyph = -1;
  float lastBreakX = 0;
  // the break opportunity before that one (a closing mark that overflows breaks there)
  long prevBreakGlyph = -1;
  float prevBreakX = 0;
  auto endLine = [&](size_t end, float width) {
    lines.push_back({lineStart, end, width});
    lineStart = end;
    y += lh;
    lastBreakGlyph = prevBreakGlyph = -1;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == '\r') continue;
    if (c == '\n') {
      endLine(out.glyphs.size(), x);
      x = 0;
      continue;
    }
    auto& g = GetGlyph(c, st.size, st.bold);
    float adv = g.advance;
    if (st.maxWidth > 0 && x + adv > st.maxWidth && out.glyphs.size() > lineStart) {
      long breakAt = lastBreakGlyph;
      float breakX = lastBreakX;
      if (IsNoLineStart(c) && breakAt == (long)out.glyphs.size() && prevBreakGlyph > (long)lineStart) {
        breakAt = prevBreakGlyph;
        breakX = prevBreakX;
      }
      if (breakAt > (long)lineStart && c != ' ') {
        // Move the glyphs after the break to the next line.
        size_t cut = (size_t)breakAt;
        float shift = breakX;
        endLine(cut, shift);
        for (size_t k = cut; k < out.glyphs.size(); ++k) {
          out.glyphs[k].rect.x -= shift;
          out.glyphs[k].rect.y += lh;
        }
        x -= shift;
      } else {
        endLine(out.glyphs.size(), x);
        x = 0;
      }
      if (c == ' ') continue;
    }
    GlyphQuad q;
    q.tex = g.sprite ? g.sprite->texture.get() : nullptr;
    q.uv = GlyphUv(g.sprite.get());
    q.color = st.color;
    q.rect = {x, y, g.sprite ? g.sprite->rect.w : adv, g.sprite ? g.sprite->rect.h : lh};
    GlyphInk(g.sprite.get(), q);
    out.glyphs.push_back(q);
    // Empty glyphs (spaces) keep their slot so line ranges stay simple.
    x += adv;
    if (IsBreakAfter(c)) {
      prevBreakGlyph = lastBreakGlyph;
      prevBreakX = lastBreakX;
      lastBreakGlyph = (long)out.glyphs.size();
      lastBreakX = x;
    }
  }
  endLine(out.glyphs.size(), x);
  float maxW = 0;
  for (auto& l : lines) maxW = std::max(maxW, l.width);
  out.size = {maxW, lines.empty() ? 0 : lh * lines.size()};
  out.lines = (int)lines.size();
  // Horizontal alignment of each line inside the block (the block is as wide as its widest line);
  // DrawLayout then places the block in its rectangle, so a line is aligned exactly once.
  int h = (int)st.align % 3;
  for (auto& l : lines) {
    float off = h == 0 ? 0 : (h == 1 ? (maxW - l.width) / 2 : maxW - l.width);
    for (size_t k = l.begin; k < l.end; ++k) out.glyphs[k].rect.x += off;
  }
  return out;
}

Vec2 Fonts::Measure(std::string_view utf8, const TextStyle& st) { return Layout(utf8, st).size; }

void Fonts::DrawLayout(RenderContext& ctx, const TextLayout& layout, std::string_view text, Rect r, TextAlign align,
                       Color tint, float scale) {
  int h = (int)align % 3, v = (int)align / 3;
  float bw = layout.size.x * scale, bh = layout.size.y * scale;
  float ox = h == 0 ? r.x : (h == 1 ? r.x + (r.w - bw) / 2 : r.x + r.w - bw);
  float oy = v == 0 ? r.y : (v == 1 ? r.y + (r.h - bh) / 2 : r.y + r.h - bh);
  Renderer::RecordText(text, {ox, oy, bw, bh});
  if (!ctx.sdl) return;  // a frame without pixels only records the text
  for (auto& g : layout.glyphs) {
    if (!g.tex || !g.tex->tex) continue;
    const bool whole = g.ink.w < 0;
    if (!whole && (g.ink.w <= 0 || g.ink.h <= 0)) continue;  // nothing visible
    Rect box = whole ? g.rect : Rect{g.rect.x + g.ink.x, g.rect.y + g.ink.y, g.ink.w, g.ink.h};
    Rect q{ox + box.x * scale, oy + box.y * scale, box.w * scale, box.h * scale};
    if (ctx.Clipped(q)) continue;
    Vec2 c[4] = {{q.x, q.yMax()}, {q.xMax(), q.yMax()}, {q.xMax(), q.y}, {q.x, q.y}};
    ctx.DrawQuad(g.tex, c, whole ? g.uv : g.inkUv, g.color * tint);
  }
}

namespace {
unsigned long long fontGeneration = 1;
}
unsigned long long Fonts::Generation() { return fontGeneration; }

void Fonts::Shutdown() {
  ++fontGeneration;
  auto& s = S();
  s.glyphs.clear();
  for (auto& p : s.pages)
    if (p.spare && Renderer::sdl()) DestroyTexture(p.spare);
  s.pages.clear();
  for (auto& [k, f] : s.fonts)
    if (f) TTF_CloseFont(f);
  s.fonts.clear();
}

// ---------------------------------------------------------------- TextMesh
bool TextMesh::WantsDraw() const { return isActiveAndEnabled() && !text.empty() && color.a > 0.001f; }
SortKey TextMesh::GetSortKey() const {
  return MakeSortKey(gameObject(), sortingLayerName, sortingOrder, seq_, sortCache_);
}
void TextMesh::Draw(RenderContext& ctx) {
  const float ppu = ctx.ppu;
  Vec2 scale = gameObject()->transform().lossyScale();
  float pxPerTextPx = characterSize * ppu * std::fabs(scale.y);
  int px = std::max(6, (int)std::lround(fontSize * pxPerTextPx));
  TextStyle st;
  st.size = px;
  st.bold = bold;
  st.align = anchor;
  if (maxWidth > 0) st.maxWidth = maxWidth * ppu * std::fabs(scale.x);
  const TextStyle& k = layoutStyle_;
  if (!hasLayout_ || layoutFonts_ != Fonts::Generation() || !SameText(text, layoutText_) || st.size != k.size ||
      st.bold != k.bold || st.align != k.align || st.maxWidth != k.maxWidth) {
    layout_ = Fonts::Layout(text, st);
    layoutText_ = text;
    layoutStyle_ = st;
    layoutFonts_ = Fonts::Generation();
    hasLayout_ = true;
  }
  const TextLayout& lay = layout_;
  // RenderContext::WorldToScreen's arithmetic, in line.
  const Vec3 w = gameObject()->transform().position();
  const Vec2 p{ctx.screenSize.x * 0.5f + (w.x - ctx.camPos.x) * ppu, ctx.screenSize.y * 0.5f - (w.y - ctx.camPos.y) * ppu};
  int h = (int)anchor % 3, v = (int)anchor / 3;
  Rect r{p.x - (h == 0 ? 0 : (h == 1 ? lay.size.x / 2 : lay.size.x)),
         p.y - (v == 0 ? 0 : (v == 1 ? lay.size.y / 2 : lay.size.y)), lay.size.x, lay.size.y};
  Fonts::DrawLayout(ctx, lay, text, r, TextAlign::UpperLeft, color);
}

}  // namespace eng
