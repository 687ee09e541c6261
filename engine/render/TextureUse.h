// Which textures the frames not yet shown draw from.
#pragma once

struct SDL_Texture;

namespace eng {

// Whether draws from `t` were handed to SDL since the last frame was shown. Writing such a texture
// makes a GL driver finish those draws first (llvmpipe: the whole frame so far, on its worker
// threads) before the main thread goes on.
bool TextureInUse(SDL_Texture* t);

}  // namespace eng
