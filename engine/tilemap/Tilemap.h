// Tile maps on a diamond (isometric) grid. Cells are (x, y, z): x and y walk the two diamond axes,
// z is a layer that lifts the drawn tile by `layerHeight` (z may be negative, e.g. water below the
// ground). Each cell holds at most one tile; a tile is a sprite with a tint.
//
// Projection (local space of the map's object):
//   local.x = (x - y) * cellSize.x / 2
//   local.y = (x + y) * cellSize.y / 2 + z * layerHeight
//   local.z = z                       (so LocalToCell can take the layer back)
// The map is one entry of the sorted draw list (its sorting layer and order); inside it tiles are
// drawn back to front: larger x + y first, then lower z first, so nearer and higher tiles cover the
// ones behind and below.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace eng {

struct Vec3Int {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vec3Int&) const = default;
  constexpr auto operator<=>(const Vec3Int&) const = default;
};

struct BoundsInt {
  Vec3Int min, max;  // inclusive
  bool empty = true;
};

struct Tile {
  std::string name;
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  static std::shared_ptr<Tile> FromSprite(std::shared_ptr<Sprite> s, std::string name = "");
};

class Tilemap : public Component, public Drawable {
 public:
  Vec2 cellSize{1.f, 0.5f};
  float layerHeight = 0.25f;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color color = Color::White();

  // Tiles make only pixels: frames that make none (headless runs) skip the map.
  Tilemap() { Renderer::SetPixelsOnly(this, true); }
  void SetTile(Vec3Int cell, std::shared_ptr<Tile> tile);  // null erases
  std::shared_ptr<Tile> GetTile(Vec3Int cell) const;
  bool HasTile(Vec3Int cell) const;
  void ClearAllTiles();
  int tileCount() const { return (int)cells_.size(); }
  BoundsInt cellBounds() const;
  // Number of layers from z = 0 up to the highest used z (0 when the map is empty or all below 0).
  int layerCount() const;

  Vec3 CellToLocal(Vec3Int cell) const;
  Vec3Int LocalToCell(Vec3 local) const;  // the nearest cell centre on layer round(local.z)
  Vec3 CellToWorld(Vec3Int cell) const;
  Vec3Int WorldToCell(Vec3 world, int z = 0) const;

  bool WantsDraw() const override;
  SortKey GetSortKey() const override;
  void Draw(RenderContext& ctx) override;

 private:
  struct Hash {
    size_t operator()(const Vec3Int& v) const {
      return (size_t)v.x * 73856093u ^ (size_t)v.y * 19349663u ^ (size_t)v.z * 83492791u;
    }
  };
  std::unordered_map<Vec3Int, std::shared_ptr<Tile>, Hash> cells_;
  mutable std::vector<std::pair<Vec3Int, Tile*>> order_;
  mutable bool orderDirty_ = true;
};

}  // namespace eng
