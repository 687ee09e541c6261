// Textures and sprites. A Sprite is a region of a texture with a pivot, pixels per unit and an
// optional 9-slice border (left, bottom, right, top in pixels).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Texture;
struct SDL_Surface;

namespace eng {

// What an image's alpha holds, measured once as it loads. A software rasteriser pays for every
// pixel a quad covers, transparent or not, so a sprite draws only the box around its visible
// pixels, and a big one draws its opaque middle without blending (which also lets the rasteriser
// drop whatever lay under it). Boxes are in the image's pixels, y down from the top; an empty box
// has w == 0.
struct AlphaCoverage {
  int width = 0, height = 0;  // the image measured
  Rect visible;               // every pixel that is not fully transparent, one pixel more around
  Rect opaque;                // the largest box of opaque pixels whose neighbours are opaque too
  // `clampedEdges`: the image is a texture of its own, so filtering at its edges reads the edge
  // pixels again; an image on a shared sheet has transparent neighbours there instead.
  static std::shared_ptr<const AlphaCoverage> Measure(SDL_Surface* s, bool clampedEdges);
  // The same from rows of alpha values (tests and other pixel sources).
  static std::shared_ptr<const AlphaCoverage> FromAlpha(const unsigned char* alpha, int w, int h, int stride,
                                                        bool clampedEdges);
  bool Empty() const { return visible.w <= 0 || visible.h <= 0; }
};

struct Texture {
  SDL_Texture* tex = nullptr;  // null without a renderer (unit tests) or on failure
  int width = 0, height = 0;
  std::string path;
  bool placeholder = false;
  std::shared_ptr<const AlphaCoverage> coverage;  // of the whole texture, when it came from an image
  ~Texture();
};

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;               // pixel rectangle inside the texture (y down from the top)
  Vec2 pivot{0.5f, 0.5f};  // 0..1, (0,0) bottom-left
  float pixelsPerUnit = 100;
  SpriteBorder border;
  std::string name;
  // The alpha of `rect` (set for sprites on a shared sheet; others use their texture's).
  std::shared_ptr<const AlphaCoverage> coverage;
  const AlphaCoverage* Coverage() const;
  Vec2 sizeInUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> t, Rect r, Vec2 pivot = {0.5f, 0.5f},
                                        float ppu = 100, std::string name = "");
};

}  // namespace eng
