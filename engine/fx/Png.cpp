/*
 * Converts between RGBA images in memory, encoded image bytes, files and SDL textures. SDL
 * surfaces are the go-between: Encode and ToTexture build one with ToSurface, and Decode turns a
 * loaded one back with FromSurface. Save and Load add file access around Encode and Decode. No
 * state is kept between calls, and failures come back as an empty string, false or a texture
 * without its SDL texture.
 */
#include "engine/fx/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/RenderThread.h"
#include "engine/render/Renderer.h"

namespace eng {

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Four bytes a pixel, row after row: with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &rgba[((size_t)y * width + x) * 4];
  return Color::Rgb(p[0], p[1], p[2], p[3]);
}
void PixelImage::Resize(int w, int h, Color fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  rgba.assign((size_t)width * height * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Set(x, y, fill);
}
void PixelImage::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[((size_t)y * width + x) * 4];
  p[0] = c.R8();
  p[1] = c.G8();
  p[2] = c.B8();
  p[3] = c.A8();
}

namespace {
// The caller frees the surface. The fields are public, so rgba may be shorter than width and
// height claim; the size check stops the row copies from reading past its end.
SDL_Surface* ToSurface(const PixelImage& img) {
  if (img.empty() || img.rgba.size() < (size_t)img.width * img.height * 4) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  // Copied row by row because a surface's pitch may be wider than width * 4.
  for (int y = 0; y < img.height; ++y)
    std::memcpy((uint8_t*)s->pixels + (size_t)y * s->pitch, &img.rgba[(size_t)y * img.width * 4], (size_t)img.width * 4);
  return s;
}
bool FromSurface(SDL_Surface* src, PixelImage& out) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!s) return false;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize((size_t)s->w * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.rgba[(size_t)y * s->w * 4], (uint8_t*)s->pixels + (size_t)y * s->pitch, (size_t)s->w * 4);
  SDL_FreeSurface(s);
  return true;
}
}  // namespace

std::string Png::Encode(const PixelImage& img) {
  SDL_Surface* s = ToSurface(img);
  if (!s) return "";
  std::string out;
  // Grow a memory buffer through a custom stream.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(s);
    return "";
  }
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) -> Sint64 { return (Sint64)((std::string*)c->hidden.unknown.data1)->size(); };
  rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 { return (Sint64)((std::string*)c->hidden.unknown.data1)->size(); };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t sz, size_t n) -> size_t {
    ((std::string*)c->hidden.unknown.data1)->append((const char*)p, sz * n);
    // SDL2 expects the number of objects written, not of bytes: n, though sz * n bytes were
    // appended.
    return n;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  // The 1 makes SDL_image close the stream, which runs the close callback above and frees rw, so
  // it must not be freed again here.
  int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Warn(std::string("png encode failed: ") + IMG_GetError());
    return "";
  }
  return out;
}

bool Png::Decode(const std::string& bytes, PixelImage& out) {
  out = PixelImage{};
  if (bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) return false;
  bool ok = FromSurface(s, out);
  SDL_FreeSurface(s);
  if (!ok) out = PixelImage{};
  return ok;
}

bool Png::Save(const PixelImage& img, const std::string& path) {
  // Encoding comes before the file is opened, so a failed encode leaves an existing file
  // untouched.
  std::string b = Encode(img);
  if (b.empty()) return false;
  std::ofstream f(path, std::ios::binary);
  f.write(b.data(), (std::streamsize)b.size());
  return (bool)f;
}

bool Png::Load(const std::string& path, PixelImage& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    out = PixelImage{};
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return Decode(ss.str(), out);
}

std::shared_ptr<Texture> Png::ToTexture(const PixelImage& img, const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->width = img.width;
  t->height = img.height;
  t->path = name;
  // Without a renderer or pixels the caller still gets a non-null texture with size and name; tex
  // tells whether it can be drawn.
  if (!Renderer::Ready() || img.empty()) return t;
  SDL_Surface* s = ToSurface(img);
  if (!s) return t;
  DirectRendering direct;
  t->tex = SDL_CreateTextureFromSurface(Renderer::sdl(), s);
  SDL_FreeSurface(s);
  if (t->tex) SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace eng
