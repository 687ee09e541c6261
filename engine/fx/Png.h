// PNG helpers: RGBA pixel images encoded to and decoded from bytes, saved to files and turned into
// textures. (Assets::LoadTextureFile and Assets::TextureFromPngBytes load textures directly.)
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
  bool empty() const { return width <= 0 || height <= 0; }
  Color At(int x, int y) const;
  void Resize(int w, int h, Color fill = Color::Clear());
  void Set(int x, int y, Color c);
};

class Png {
 public:
  // Empty string on failure.
  static std::string Encode(const PixelImage& img);
  // False (image left empty) when the bytes are not a readable image.
  static bool Decode(const std::string& bytes, PixelImage& out);
  static bool Save(const PixelImage& img, const std::string& path);
  static bool Load(const std::string& path, PixelImage& out);
  // A texture of the image (needs the renderer; the texture has no SDL texture without one).
  static std::shared_ptr<Texture> ToTexture(const PixelImage& img, const std::string& name = "");
};

}  // namespace eng
