/*
 * Turns names relative to the data folder into paths, and those into text, textures and sprites.
 * LoadSprite builds on LoadTexture, which resolves the name with Path and hands over to
 * LoadTextureFile; sprites and textures each have a cache that gives the same shared object for
 * the same key. An image file that cannot be read becomes the shared placeholder, with a warning
 * logged once. Textures get an SDL texture only if the renderer is up; without it they carry just
 * a name and a size.
 */
#include "engine/core/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/RenderThread.h"
#include "engine/render/Renderer.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
// `warned` holds the messages already logged and outlives ClearCache, so clearing the caches does
// not bring old warnings back.
struct AssetState {
  std::string dataDir = "assets";
  std::string userDir;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::set<std::string> warned;
  std::shared_ptr<Texture> placeholder, white;
};
AssetState& S() {
  static AssetState s;
  return s;
}
void WarnOnce(const std::string& msg) {
  if (S().warned.insert(msg).second) Log::Warn(msg);
}
// Takes ownership of surf, which must not be null, and frees it; callers must not touch it
// afterwards. The coverage is measured first because it reads the pixels.
std::shared_ptr<Texture> FromSurface(SDL_Surface* surf, const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->path = name;
  t->width = surf->w;
  t->height = surf->h;
  if (Renderer::sdl()) {
    DirectRendering direct;
    t->tex = SDL_CreateTextureFromSurface(Renderer::sdl(), surf);
    if (t->tex) SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
    t->coverage = AlphaCoverage::Measure(surf, true);
  }
  SDL_FreeSurface(surf);
  return t;
}
// The checker has squares of 8 pixels: (0,0) falls in an even square and is bright magenta, (8,0)
// in an odd one and is dark. Without checker the texture is opaque white.
std::shared_ptr<Texture> Solid(int w, int h, bool checker) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return std::make_shared<Texture>();
  auto* px = (uint32_t*)s->pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool on = ((x / 8) + (y / 8)) % 2 == 0;
      uint8_t r = checker ? (on ? 255 : 40) : 255, g = checker ? 0 : 255, b = checker ? (on ? 255 : 40) : 255;
      // The pitch counts bytes and may include padding, so a row is pitch / 4 pixels long, which
      // can be more than w.
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, 255);
    }
  auto t = FromSurface(s, checker ? "<placeholder>" : "<white>");
  t->placeholder = checker;
  return t;
}
// The extension is lowered first, so "A.SVG" is also rasterised at w by h; other formats ignore
// the size. Returns null on failure.
SDL_Surface* LoadSurface(const std::string& path, int w, int h) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  if (ext == ".svg") {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the decoding
    // worked.
    SDL_RWclose(rw);
    return s;
  }
  return IMG_Load(path.c_str());
}
}  // namespace

void Assets::SetDataDir(const std::string& d) { S().dataDir = d; }
const std::string& Assets::DataDir() { return S().dataDir; }
void Assets::SetUserDir(const std::string& d) { S().userDir = d; }
// Unless SetUserDir named a folder, the first call settles it: XDG_DATA_HOME, then HOME, then
// "user-data" under the working directory. Creation is tried on each call and its error is
// ignored, so the returned folder may not exist.
const std::string& Assets::UserDir() {
  auto& s = S();
  if (s.userDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) s.userDir = std::string(xdg) + "/warlords-camp";
    else if (home && *home) s.userDir = std::string(home) + "/.local/share/warlords-camp";
    else s.userDir = "user-data";
  }
  std::error_code ec;
  fs::create_directories(s.userDir, ec);
  return s.userDir;
}

std::string Assets::Path(const std::string& rel) {
  // A NUL would cut the path short where the system reads it: such a path names nothing.
  if (rel.find('\0') != std::string::npos) {
    WarnOnce("asset path holds a NUL character");
    return "";
  }
  fs::path p(rel);
  // Whole parts are compared: "ui/../x.png" is refused, while "a..b.png" passes.
  for (auto& part : p)
    if (part == "..") {
      WarnOnce("asset path leaves the data folder: " + rel);
      return "";
    }
  if (p.is_absolute()) return rel;
  return (fs::path(S().dataDir) / p).string();
}
bool Assets::Exists(const std::string& rel) {
  std::string p = Path(rel);
  std::error_code ec;
  return !p.empty() && fs::exists(p, ec);
}
// An empty file gives an empty string; nullopt means that the path was refused or the file could
// not be read.
std::optional<std::string> Assets::ReadText(const std::string& rel) {
  std::string p = Path(rel);
  if (p.empty()) return std::nullopt;
  std::ifstream f(p, std::ios::binary);
  if (!f) {
    WarnOnce("asset missing: " + rel);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return ss.str();
}
// The filter includes the dot and minds case: ".png" skips "A.PNG". Names are sorted because the
// order of a directory walk is unspecified. A missing folder gives an empty list.
std::vector<std::string> Assets::List(const std::string& relDir, const std::string& ext) {
  std::vector<std::string> out;
  std::string p = Path(relDir);
  std::error_code ec;
  if (p.empty() || !fs::is_directory(p, ec)) return out;
  for (auto& e : fs::directory_iterator(p, ec)) {
    if (!e.is_regular_file()) continue;
    std::string n = e.path().filename().string();
    if (!ext.empty() && e.path().extension().string() != ext) continue;
    out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Built again if the first one was made before the renderer was up and so has no SDL texture;
// White does the same.
std::shared_ptr<Texture> Assets::Placeholder() {
  if (!S().placeholder || (!S().placeholder->tex && Renderer::sdl())) S().placeholder = Solid(32, 32, true);
  return S().placeholder;
}
std::shared_ptr<Texture> Assets::White() {
  if (!S().white || (!S().white->tex && Renderer::sdl())) S().white = Solid(4, 4, false);
  return S().white;
}

std::shared_ptr<Texture> Assets::LoadTextureFile(const std::string& path, int w, int h) {
  // The size is part of the key: one SVG asked for at 64x64 and at 128x128 makes two entries.
  std::string key = path + "#" + std::to_string(w) + "x" + std::to_string(h);
  auto& cache = S().textures;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  SDL_Surface* surf = path.empty() || path.find('\0') != std::string::npos ? nullptr : LoadSurface(path, w, h);
  if (!surf) {
    WarnOnce("asset missing or unreadable: " + path);
    // The failure is not cached, so a file that appears later is loaded at the next request.
    return Placeholder();
  }
  auto t = FromSurface(surf, path);
  cache[key] = t;
  return t;
}
std::shared_ptr<Texture> Assets::LoadTexture(const std::string& rel, int w, int h) {
  std::string p = Path(rel);
  if (p.empty()) return Placeholder();
  return LoadTextureFile(p, w, h);
}
std::shared_ptr<Texture> Assets::TextureFromPngBytes(const std::string& bytes, const std::string& name) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
  // The 1 makes IMG_Load_RW close the stream. The stream reads from `bytes` without copying, which
  // holds because decoding ends before this returns.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    Log::Warn("image bytes could not be decoded: " + name);
    return Placeholder();
  }
  return FromSurface(s, name);
}
std::shared_ptr<Sprite> Assets::LoadSprite(const std::string& rel, float ppu, float px, float py, int w, int h) {
  std::ostringstream k;
  k << rel << "#" << ppu << "," << px << "," << py << "," << w << "x" << h;
  auto& cache = S().sprites;
  auto it = cache.find(k.str());
  if (it != cache.end()) return it->second;
  auto t = LoadTexture(rel, w, h);
  auto s = Sprite::Create(t, {0, 0, (float)t->width, (float)t->height}, {px, py}, ppu, rel);
  // A sprite on the placeholder stays out of the cache, so the next call tries the file again.
  if (!t->placeholder) cache[k.str()] = s;
  return s;
}
// A count of 1 means that only the cache holds the entry. Sprites go first: one that holds its
// texture would keep that texture's count above 1.
void Assets::ReleaseUnused() {
  auto& sp = S().sprites;
  for (auto it = sp.begin(); it != sp.end();) it = it->second.use_count() == 1 ? sp.erase(it) : std::next(it);
  auto& tx = S().textures;
  for (auto it = tx.begin(); it != tx.end();) it = it->second.use_count() == 1 ? tx.erase(it) : std::next(it);
}
void Assets::ClearCache() {
  S().sprites.clear();
  S().textures.clear();
  S().placeholder.reset();
  S().white.reset();
}
size_t Assets::CachedCount() { return S().textures.size(); }

}  // namespace eng
