/*
 * Draws into an off-screen SDL texture and reads it back. Create makes the texture, Render points
 * the SDL renderer at it for the length of one callback, and RenderObjects is a Render whose
 * callback draws an object tree. Render and ReadPixels switch the renderer's target and put the
 * former one back once they are done.
 */
#include "engine/fx/RenderTexture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderThread.h"

namespace eng {

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h) {
  if (!Renderer::Ready() || w <= 0 || h <= 0) return nullptr;
  DirectRendering direct;
  SDL_Texture* t = SDL_CreateTexture(Renderer::sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    Log::Warn(std::string("render texture failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto rt = std::make_shared<RenderTexture>();
  rt->texture = std::make_shared<Texture>();
  rt->texture->tex = t;
  rt->texture->width = w;
  rt->texture->height = h;
  rt->texture->path = "render texture";
  rt->width = w;
  rt->height = h;
  return rt;
}

bool RenderTexture::Render(const std::function<void(RenderContext&)>& f, Vec2 center, float ppu, Color clear) {
  SDL_Renderer* r = Renderer::sdl();
  if (!r || !texture || !texture->tex) return false;
  DirectRendering direct;
  SDL_Texture* old = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, texture->tex) != 0) return false;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, clear.R8(), clear.G8(), clear.B8(), clear.A8());
  SDL_RenderClear(r);
  RenderContext ctx;
  ctx.sdl = r;
  ctx.SetCamera(nullptr, {(float)width, (float)height});
  // Set after SetCamera so that the arguments win over what it chose. With width 256 and ppu 100
  // the texture spans 2.56 world units.
  ctx.camPos = center;
  ctx.ppu = ppu;
  if (f) f(ctx);
  // Flushing and popping leftover clips come before the old target returns, so what they still do
  // lands on this texture.
  ctx.Flush();
  while (!ctx.clips.empty()) ctx.PopClip();
  SDL_SetRenderTarget(r, old);
  return true;
}

bool RenderTexture::RenderObjects(GameObject* root, Vec2 center, float ppu, Color clear) {
  if (!root) return false;
  return Render(
      [root](RenderContext& ctx) {
        struct Item {
          SortKey key;
          Drawable* d;
        };
        std::vector<Item> items;
        for (auto* c : root->GetComponentsInChildren<Component>(false))
          if (auto* d = dynamic_cast<Drawable*>(c))
            if (d->WantsDraw()) items.push_back({d->GetSortKey(), d});
        // Stable, so drawables with equal keys keep the order in which they were collected.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        // Clips a drawable leaves open are popped at once, so they can't cut the next one.
        for (auto& it : items) {
          it.d->Draw(ctx);
          while (!ctx.clips.empty()) ctx.PopClip();
        }
      },
      center, ppu, clear);
}

bool RenderTexture::ReadPixels(PixelImage& out) const {
  SDL_Renderer* r = Renderer::sdl();
  if (!r || !texture || !texture->tex) return false;
  DirectRendering direct;
  SDL_Texture* old = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, texture->tex) != 0) return false;
  out.width = width;
  out.height = height;
  out.rgba.resize((size_t)width * height * 4);
  // SDL reads from the current target, hence the switch above. A pitch of width * 4 packs the rows
  // without gaps, as PixelImage expects.
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), width * 4) == 0;
  SDL_SetRenderTarget(r, old);
  return ok;
}

}  // namespace eng
