/*
 * Checks that an isometric tilemap converts between cells and positions in both directions and
 * holds at most one tile per cell. The fixture builds a fresh world with one map before a test and
 * clears it afterwards, so tests share no tiles. One test walks the projection over a block of
 * cells, the other follows counts and bounds as tiles come and go.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/tilemap/Tilemap.h"

using namespace eng;

namespace {

class Tilemaps : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false);
    World::Clear();
    map = GameObject::Create("map")->AddComponent<Tilemap>();
    // A step in x or y moves half a cell size on both axes, and a layer lifts y by layerHeight:
    // {2, 1, 1} lands at x (2 - 1) * 0.64 = 0.64 and y (2 + 1) * 0.32 + 0.32 = 1.28.
    map->cellSize = {1.28f, 0.64f};
    map->layerHeight = 0.32f;
  }
  void TearDown() override { World::Clear(); }
  Tilemap* map = nullptr;
};

TEST_F(Tilemaps, DiamondProjectionRoundTripsEveryCellAndPointsInsideIt) {
  for (int z = -1; z <= 2; ++z)
    for (int y = -6; y <= 6; ++y)
      for (int x = -6; x <= 6; ++x) {
        Vec3Int c{x, y, z};
        Vec3 p = map->CellToLocal(c);
        // The point's z has to pick the layer, because x and y alone are ambiguous: {0, 0, 2} and
        // {1, 1, 0} both project to (0, 0.64).
        ASSERT_EQ(map->LocalToCell(p), c);
        // Points a little inside the diamond still belong to the cell.
        ASSERT_EQ(map->LocalToCell({p.x + 0.3f, p.y, p.z}), c);
        ASSERT_EQ(map->LocalToCell({p.x, p.y - 0.15f, p.z}), c);
      }
  struct Case {
    Vec3Int cell;
    Vec3 local;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{1, 0, 0}, {0.64f, 0.32f, 0}},  {{0, 1, 0}, {-0.64f, 0.32f, 0}},
      {{1, 1, 0}, {0, 0.64f, 0}},       {{2, 1, 1}, {0.64f, 1.28f, 1}},  {{0, 0, -1}, {0, -0.32f, -1}},
  };
  for (auto& c : cases) {
    Vec3 p = map->CellToLocal(c.cell);
    EXPECT_NEAR(p.x, c.local.x, 1e-5);
    EXPECT_NEAR(p.y, c.local.y, 1e-5);
    EXPECT_EQ(p.z, c.local.z);
  }
  // The object's transform moves the world positions.
  map->gameObject()->transform().localPosition = {10, 5, 0};
  Vec3 w = map->CellToWorld({1, 0, 0});
  EXPECT_NEAR(w.x, 10.64f, 1e-5);
  EXPECT_EQ(map->WorldToCell(w), (Vec3Int{1, 0, 0}));
}

TEST_F(Tilemaps, TilesAreSetReadClearedAndBounded) {
  auto grass = std::make_shared<Tile>();
  grass->name = "grass";
  auto water = std::make_shared<Tile>();
  map->SetTile({1, 2, 0}, grass);
  map->SetTile({1, 2, -1}, water);
  map->SetTile({3, 0, 1}, grass);
  EXPECT_TRUE(map->HasTile({1, 2, 0}));
  EXPECT_FALSE(map->HasTile({1, 2, 1}));
  EXPECT_EQ(map->GetTile({1, 2, -1}), water);
  EXPECT_EQ(map->GetTile({9, 9, 0}), nullptr);
  EXPECT_EQ(map->tileCount(), 3);
  EXPECT_EQ(map->layerCount(), 2);
  auto b = map->cellBounds();
  EXPECT_EQ(b.min, (Vec3Int{1, 0, -1}));
  // Both ends are inclusive: max is the largest occupied coordinate on each axis, not one past it.
  EXPECT_EQ(b.max, (Vec3Int{3, 2, 1}));
  map->SetTile({3, 0, 1}, grass);  // replacing keeps one tile per cell
  // A null tile erases the cell, so the three tiles become two.
  map->SetTile({1, 2, 0}, nullptr);
  EXPECT_EQ(map->tileCount(), 2);
  map->ClearAllTiles();
  EXPECT_EQ(map->tileCount(), 0);
  EXPECT_TRUE(map->cellBounds().empty);
  EXPECT_EQ(map->layerCount(), 0);
}

}  // namespace
