// Render to texture: an off-screen texture the renderer draws into, usable as any sprite's
// texture and readable back as pixels (for PNG files or checks).
//
//   auto rt = RenderTexture::Create(256, 256);
//   rt->RenderObjects(unitRoot, unitRoot->transform().position().xy(), 100);  // a live unit look
//   card->sprite = Sprite::Create(rt->texture, {0, 0, 256, 256});
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/fx/Png.h"
#include "engine/render/Renderer.h"

namespace eng {

class RenderTexture {
 public:
  // Null without a renderer or when the texture cannot be made.
  static std::shared_ptr<RenderTexture> Create(int width, int height);
  std::shared_ptr<Texture> texture;
  int width = 0, height = 0;

  // Clears to `clear`, then f draws with a context that maps world point `center` to the middle
  // of the texture at `pixelsPerUnit`. Restores the screen target afterwards.
  bool Render(const std::function<void(RenderContext&)>& f, Vec2 center = {0, 0}, float pixelsPerUnit = 100,
              Color clear = Color::Clear());
  // Draws the drawables (sprites, texts, particles...) of an object and its active children, sorted
  // as the screen would sort them.
  bool RenderObjects(GameObject* root, Vec2 center, float pixelsPerUnit = 100, Color clear = Color::Clear());
  bool ReadPixels(PixelImage& out) const;
};

}  // namespace eng
