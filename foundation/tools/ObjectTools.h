// Small operations on scene objects used everywhere: one-coordinate setters, distances, child
// lists, collider rectangles, sprite/texture/audio/text loading, colour conversions, a colour
// tween on a material, layout offsets. Owns the one process-wide sprite cache keyed by path.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace GameScripts::Tools {

class ObjectTools {
 public:
  static constexpr eng::Vec2 half{0.5f, 0.5f};

  // The game sprites of the configuration asset, found by name (set by the data layer).
  using GameSpriteFinder = std::function<std::shared_ptr<eng::Sprite>(std::string_view name)>;
  static void SetGameSpriteFinder(GameSpriteFinder f);

  // The sprite cached for `filePath`, else a new sprite over the whole texture of the game sprite
  // named like the file (no folder, no extension), cached; null when there is none. The file at
  // `filePath` is never read.
  static eng::Task<std::shared_ptr<eng::Sprite>> LoadNewSprite(const std::string& filePath, eng::Vec2 pivot,
                                                               float pixelsPerUnit);
  // Entries of the sprite cache (tests).
  static size_t SpriteCacheSize();
};

}  // namespace GameScripts::Tools
