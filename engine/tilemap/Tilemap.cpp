/*
 * Stores tiles by cell, converts between cells and positions, and draws the map. Edits go to a
 * hash map and mark the draw order stale; Draw rebuilds the sorted list only then, and places each
 * tile with CellToLocal. The list holds raw pointers to tiles the hash map owns, so a change to
 * cells_ has to set orderDirty_ before the next Draw.
 */
#include "engine/tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"

namespace eng {

std::shared_ptr<Tile> Tile::FromSprite(std::shared_ptr<Sprite> s, std::string name) {
  auto t = std::make_shared<Tile>();
  t->sprite = std::move(s);
  t->name = std::move(name);
  return t;
}

void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<Tile> tile) {
  if (tile) cells_[cell] = std::move(tile);
  else cells_.erase(cell);
  orderDirty_ = true;
}

std::shared_ptr<Tile> Tilemap::GetTile(Vec3Int cell) const {
  auto it = cells_.find(cell);
  return it == cells_.end() ? nullptr : it->second;
}

bool Tilemap::HasTile(Vec3Int cell) const { return cells_.count(cell) > 0; }

void Tilemap::ClearAllTiles() {
  cells_.clear();
  orderDirty_ = true;
}

BoundsInt Tilemap::cellBounds() const {
  BoundsInt b;
  for (auto& [c, t] : cells_) {
    if (b.empty) {
      b.min = b.max = c;
      b.empty = false;
      continue;
    }
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y), std::min(b.min.z, c.z)};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y), std::max(b.max.z, c.z)};
  }
  return b;
}

int Tilemap::layerCount() const {
  auto b = cellBounds();
  return b.empty || b.max.z < 0 ? 0 : b.max.z + 1;
}

// With the default sizes, cell (2, 1, 1) gives x = 1 * 0.5 = 0.5 and y = 3 * 0.25 + 0.25 = 1.
Vec3 Tilemap::CellToLocal(Vec3Int c) const {
  return {(c.x - c.y) * cellSize.x * 0.5f, (c.x + c.y) * cellSize.y * 0.5f + c.z * layerHeight, (float)c.z};
}

Vec3Int Tilemap::LocalToCell(Vec3 p) const {
  // The layer comes first because its lift must be taken off y before solving for the cell. Local
  // (0.5, 1, 1) gives u = 1, v = 3 and so cell (2, 1, 1). Both cellSize parts must be nonzero.
  int z = (int)std::lround(p.z);
  float u = p.x / (cellSize.x * 0.5f);
  float v = (p.y - z * layerHeight) / (cellSize.y * 0.5f);
  // u = x - y, v = x + y
  float fx = (v + u) * 0.5f, fy = (v - u) * 0.5f;
  return {(int)std::floor(fx + 0.5f), (int)std::floor(fy + 0.5f), z};
}

Vec3 Tilemap::CellToWorld(Vec3Int c) const {
  Vec3 l = CellToLocal(c);
  Vec2 w = gameObject()->transform().TransformPoint(l.xy());
  return {w.x, w.y, l.z};
}

Vec3Int Tilemap::WorldToCell(Vec3 world, int z) const {
  // Only x and y go through the transform; the layer is the caller's z, and world.z is ignored.
  Vec2 l = gameObject()->transform().InverseTransformPoint(world.xy());
  return LocalToCell({l.x, l.y, (float)z});
}

bool Tilemap::WantsDraw() const { return isActiveAndEnabled() && !cells_.empty() && color.a > 0.001f; }
SortKey Tilemap::GetSortKey() const { return MakeSortKey(gameObject(), sortingLayerName, sortingOrder, seq_); }

void Tilemap::Draw(RenderContext& ctx) {
  if (orderDirty_) {
    order_.clear();
    for (auto& [c, t] : cells_) order_.push_back({c, t.get()});
    std::sort(order_.begin(), order_.end(), [](auto& a, auto& b) {
      int da = a.first.x + a.first.y, db = b.first.x + b.first.y;
      if (da != db) return da > db;
      if (a.first.z != b.first.z) return a.first.z < b.first.z;
      // cells_ has no fixed order, so comparing the whole cell settles the remaining ties the same
      // way each time.
      return a.first < b.first;
    });
    orderDirty_ = false;
  }
  auto m = gameObject()->transform().WorldMatrix();
  for (auto& [cell, tile] : order_) {
    const Sprite* sp = tile->sprite.get();
    if (!sp) continue;
    Texture* tex = sp->texture.get();
    float tw = tex && tex->width ? (float)tex->width : 1, th = tex && tex->height ? (float)tex->height : 1;
    Vec2 sz = sp->sizeInUnits();
    Vec2 c = CellToLocal(cell).xy();
    // Puts the sprite's pivot on the cell centre: size (1, 1) with pivot (0.5, 0.5) at (0.5, 0.75)
    // starts at (0, 0.25).
    Vec2 o{c.x - sp->pivot.x * sz.x, c.y - sp->pivot.y * sz.y};
    Vec2 q[4] = {ctx.WorldToScreen(m.Apply(o)), ctx.WorldToScreen(m.Apply({o.x + sz.x, o.y})),
                 ctx.WorldToScreen(m.Apply({o.x + sz.x, o.y + sz.y})), ctx.WorldToScreen(m.Apply({o.x, o.y + sz.y}))};
    // The transform may rotate the quad, so the clip test uses the box around all four corners.
    float minx = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), maxx = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float miny = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), maxy = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    if (ctx.Clipped({minx, miny, maxx - minx, maxy - miny})) continue;
    Rect uv{sp->rect.x / tw, sp->rect.y / th, sp->rect.w / tw, sp->rect.h / th};
    ctx.DrawQuad(tex, q, uv, color * tile->color);
  }
}

}  // namespace eng
