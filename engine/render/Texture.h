// Textures and sprites. A Sprite is a region of a texture with a pivot, pixels per unit and an
// optional 9-slice border (left, bottom, right, top in pixels).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Texture;

namespace eng {

struct Texture {
  SDL_Texture* tex = nullptr;  // null without a renderer (unit tests) or on failure
  int width = 0, height = 0;
  std::string path;
  bool placeholder = false;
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
  Vec2 sizeInUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> t, Rect r, Vec2 pivot = {0.5f, 0.5f},
                                        float ppu = 100, std::string name = "");
};

}  // namespace eng
