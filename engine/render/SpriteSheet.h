// Sprite sheets: small images packed into shared 2048 x 2048 pages, so that sprites of one sheet
// drawn one after another share a texture and the renderer sends them as one draw call (the parts
// of the layered characters: a crowd of units then costs a few calls instead of one per part).
#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

class SpriteSheets {
 public:
  static constexpr int kPageSize = 2048;
  // Images wider or higher than this get a texture of their own.
  static constexpr int kMaxSide = 512;
  // The sprite of data-folder image `rel` (rasterised at its own size) on a page of `sheet`, cached
  // like Assets::LoadSprite; an image too big for a page, or one that cannot be read, falls back to
  // Assets::LoadSprite (a missing one to its placeholder).
  static std::shared_ptr<Sprite> Load(const std::string& sheet, const std::string& rel, float ppu = 100,
                                      float pivotX = 0.5f, float pivotY = 0.5f);
  // A transparent n x n texture (linear filtering, blending) to pack images into; without a
  // renderer its SDL texture is null.
  static std::shared_ptr<Texture> BlankPage(int n, const std::string& name);
  // A page texture of n x n (blended, filtered), its pixels not yet set; null without a renderer.
  static SDL_Texture* NewPageTexture(int n);
  // Pages of a sheet so far (0 for an unknown sheet).
  static int PageCount(const std::string& sheet);
  // Forgets every page and cached sprite (sprites still held keep their page alive).
  static void Clear();
};

}  // namespace eng
