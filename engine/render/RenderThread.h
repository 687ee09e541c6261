// The GL renderer's thread. With SDL's GL renderer a frame's drawing is recorded on the main thread
// (batches of vertices, clips, fills, texture writes) and run through SDL and the driver on a
// thread of its own, which then shows it, while the main thread goes on with the next frame. The
// software renderer (headless runs) draws on the main thread as before.
#pragma once

struct SDL_Rect;
struct SDL_Texture;

namespace eng {

// While one lives, the main thread may call SDL's renderer itself (make a texture, draw to a render
// target, read pixels back): what was recorded before it runs first, and the render thread waits
// for the next frame. Costs a wait for the render thread: for making things, not for every frame.
class DirectRendering {
 public:
  DirectRendering();
  ~DirectRendering() = default;
  DirectRendering(const DirectRendering&) = delete;
  DirectRendering& operator=(const DirectRendering&) = delete;
};

// Writes pixels to a texture in drawing order: draws recorded before see the old pixels, later ones
// the new. The pixels are copied; returns SDL's result (0) when the write is done at once.
int WriteTexture(SDL_Texture* t, const SDL_Rect& area, const void* pixels, int pitch);
// Destroys a texture once the draws recorded before no longer need it.
void DestroyTexture(SDL_Texture* t);

// Whether frames are drawn on the render thread.
bool RenderThreadRunning();
// How long the main thread waited for the render thread during the last frame (ms): to hand the
// frame over (the one before was still drawing) and for direct rendering.
double RenderThreadWaitMs();

}  // namespace eng
