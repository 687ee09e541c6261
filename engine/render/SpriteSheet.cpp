/*
 * Packs small images into large shared textures and hands out sprites that point at their part of
 * a page. A load looks in the sprite cache first, then decodes the file, claims a slot on the
 * sheet's last page, copies the pixels there and caches the sprite. Pages and cached sprites sit
 * in one static state. Images that cannot be packed go to the ordinary asset loader instead.
 */
#include "engine/render/SpriteSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/RenderThread.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Transparent pixels around every image, so linear filtering never reads a neighbour.
constexpr int kPad = 2;

struct Page {
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, rowH = 0;  // the shelf being filled
};

struct SheetState {
  std::map<std::string, std::vector<Page>> pages;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
};
SheetState& S() {
  static SheetState s;
  return s;
}

SDL_Surface* LoadImage(const std::string& path) {
  std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  if (ext == ".svg") {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    // The zero sizes ask for the SVG's own size. This call leaves the stream open, so it is closed
    // here whether or not the image was read.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    return s;
  }
  return IMG_Load(path.c_str());
}

Page NewPage(const std::string& sheet, int index) {
  Page p;
  p.texture = SpriteSheets::BlankPage(SpriteSheets::kPageSize, "<sprite sheet " + sheet + " " + std::to_string(index) + ">");
  return p;
}

// A slot of w x h (padding included) on the sheet's last page, or on a new one.
Page& Place(const std::string& sheet, int w, int h, int& x, int& y) {
  auto& pages = S().pages[sheet];
  const int n = SpriteSheets::kPageSize;
  if (!pages.empty()) {
    Page& p = pages.back();
    // A slot that would cross the right edge opens a shelf below the tallest slot of this one. A
    // 512 pixel image takes a slot of 516, so three end at 1548 and a fourth, which would end at
    // 2064, starts the next shelf.
    if (p.x + w > n) {
      p.x = 0;
      p.y += p.rowH;
      p.rowH = 0;
    }
    if (p.y + h <= n) {
      x = p.x, y = p.y;
      p.x += w;
      p.rowH = std::max(p.rowH, h);
      return p;
    }
  }
  // Only the last page is tried, so a page is finished once a slot does not fit its height. The
  // returned reference holds until this sheet gets another page.
  pages.push_back(NewPage(sheet, (int)pages.size()));
  Page& p = pages.back();
  x = 0, y = 0;
  p.x = w;
  p.rowH = h;
  return p;
}

}  // namespace

std::shared_ptr<Sprite> SpriteSheets::Load(const std::string& sheet, const std::string& rel, float ppu, float px,
                                           float py) {
  // Scale and pivot are part of the key, so the same image asked for with another pivot is packed
  // again in a slot of its own.
  std::ostringstream k;
  k << sheet << "|" << rel << "#" << ppu << "," << px << "," << py;
  auto& cache = S().sprites;
  if (auto it = cache.find(k.str()); it != cache.end()) return it->second;
  std::string path = Assets::Path(rel);
  SDL_Surface* raw = path.empty() ? nullptr : LoadImage(path);
  if (!raw || raw->w > kMaxSide || raw->h > kMaxSide || raw->w <= 0 || raw->h <= 0) {
    if (raw) SDL_FreeSurface(raw);
    return Assets::LoadSprite(rel, ppu, px, py);
  }
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!img) return Assets::LoadSprite(rel, ppu, px, py);
  int x = 0, y = 0;
  Page& page = Place(sheet, img->w + 2 * kPad, img->h + 2 * kPad, x, y);
  SDL_Rect dst{x + kPad, y + kPad, img->w, img->h};
  if (page.texture->tex) {
    SDL_LockSurface(img);
    WriteTexture(page.texture->tex, dst, img->pixels, img->pitch);
    SDL_UnlockSurface(img);
  }
  auto s = Sprite::Create(page.texture, {(float)dst.x, (float)dst.y, (float)dst.w, (float)dst.h}, {px, py}, ppu, rel);
  if (page.texture->tex) s->coverage = AlphaCoverage::Measure(img, false);
  SDL_FreeSurface(img);
  cache[k.str()] = s;
  return s;
}

std::shared_ptr<Texture> SpriteSheets::BlankPage(int n, const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->width = t->height = n;
  t->path = name;
  if (SDL_Texture* tex = NewPageTexture(n)) {
    // SDL leaves a new texture's pixels undefined, and Load never writes the padding around an
    // image, so the page has to be zeroed for that padding to be transparent.
    std::vector<uint32_t> clear((size_t)n * n, 0);
    WriteTexture(tex, {0, 0, n, n}, clear.data(), n * 4);
    t->tex = tex;
  }
  return t;
}

SDL_Texture* SpriteSheets::NewPageTexture(int n) {
  DirectRendering direct;
  SDL_Renderer* r = Renderer::sdl();
  SDL_Texture* tex = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, n, n) : nullptr;
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  return tex;
}

int SpriteSheets::PageCount(const std::string& sheet) {
  auto it = S().pages.find(sheet);
  return it == S().pages.end() ? 0 : (int)it->second.size();
}

void SpriteSheets::Clear() {
  S().pages.clear();
  S().sprites.clear();
}

}  // namespace eng
