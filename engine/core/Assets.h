// The data folder (the repo's assets/ by default) and the per-user folder, plus cached loads of
// textures and sprites (SVG rasterised at the asked size, or PNG) and text files.
// A missing asset logs one clear line and yields a visible placeholder, never a crash.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class Assets {
 public:
  static void SetDataDir(const std::string& dir);
  static const std::string& DataDir();
  static void SetUserDir(const std::string& dir);
  static const std::string& UserDir();  // created on first use
  // dataDir/rel; rel must stay inside the data folder (".." parts are refused: empty result).
  static std::string Path(const std::string& rel);
  static bool Exists(const std::string& rel);
  static std::optional<std::string> ReadText(const std::string& rel);
  // Lists file names (not paths) of a data sub-folder, sorted; optional extension filter (".png").
  static std::vector<std::string> List(const std::string& relDir, const std::string& ext = "");
  // width/height: raster size for SVG (0 = the SVG's own size); PNGs load as they are.
  static std::shared_ptr<Texture> LoadTexture(const std::string& rel, int width = 0, int height = 0);
  static std::shared_ptr<Texture> LoadTextureFile(const std::string& absPath, int width = 0, int height = 0);
  static std::shared_ptr<Texture> TextureFromPngBytes(const std::string& bytes, const std::string& name = "");
  static std::shared_ptr<Sprite> LoadSprite(const std::string& rel, float ppu = 100, float pivotX = 0.5f,
                                            float pivotY = 0.5f, int width = 0, int height = 0);
  static std::shared_ptr<Texture> Placeholder();
  static std::shared_ptr<Texture> White();  // 4x4 white, for flat fills
  // Drops cached entries that nothing else holds.
  static void ReleaseUnused();
  static void ClearCache();
  static size_t CachedCount();
};

}  // namespace eng
