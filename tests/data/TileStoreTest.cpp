// The board's cell store: cell keys, a piece's move between two cells, and the stored board.
#include <gtest/gtest.h>

#include "data/managers/TileDataManager.h"
#include "data/records/RecordJson.h"
#include "tests/data/RecordsFixture.h"

using namespace recordstest;
using GameScripts::Game::Map::TileData;
using GameScripts::Game::Map::TileObjectType;

namespace {

// The board names the kinds; the store only carries their numbers.
constexpr auto kEmpty = static_cast<TileObjectType>(0);
// These numbers appear as "type" in the stored board text expected further down.
constexpr auto kPlayer = static_cast<TileObjectType>(1);
constexpr auto kEnemy = static_cast<TileObjectType>(2);

// outOfMask is left at its default, which the saved text shows as true.
std::shared_ptr<TileData> Cell(int ground, TileObjectType type, std::string data = "") {
  auto t = std::make_shared<TileData>();
  t->assetIndex = ground;
  t->type = type;
  t->data = std::move(data);
  return t;
}

// The same strings are the keys of the stored board, so a changed space or comma would no longer
// match boards already saved.
TEST(TileStoreKeys, AreTheCellPositionWithCommaAndSpace) {
  EXPECT_EQ(TileDataManager::Key({0, 0}), "(0, 0)");
  EXPECT_EQ(TileDataManager::Key({12, 7}), "(12, 7)");
  EXPECT_EQ(TileDataManager::Key({3, -1}), "(3, -1)");
}

// The two records trade cells, then their ground goes back to where it was. The player's record
// arrives at (1, 2) with ground 9 instead of its own 4, and the empty one takes 4 at (1, 1).
TEST(TileStoreChange, MovesTheRecordsWhileEachCellKeepsItsGround) {
  TileDataManager store;
  auto player = Cell(4, kPlayer, "");
  auto empty = Cell(9, kEmpty);
  ASSERT_TRUE(store.AddTileData({1, 1}, player));
  ASSERT_TRUE(store.AddTileData({1, 2}, empty));
  ASSERT_TRUE(store.ChangeTile({1, 1}, {1, 2}));
  EXPECT_EQ(store.GetTileData({1, 2}), player);  // the same record object moved
  EXPECT_EQ(store.GetTileData({1, 2})->assetIndex, 9);
  EXPECT_EQ(store.GetTileData({1, 1}), empty);
  EXPECT_EQ(store.GetTileData({1, 1})->assetIndex, 4);
  // A missing cell: nothing changes.
  eng::Log::SetQuiet(true);
  EXPECT_FALSE(store.ChangeTile({1, 1}, {5, 5}));
  EXPECT_EQ(store.GetTileData({1, 1}), empty);
  std::shared_ptr<TileData> out;
  EXPECT_FALSE(store.GetTileData({5, 5}, out));
  EXPECT_TRUE(store.GetTileData({1, 2}, out));
}

class TileStoreFileTest : public RecordsTest {};

// A board that was never saved loads as empty without a fault, and loading it creates no file.
TEST_F(TileStoreFileTest, SavedBoardLoadsBackAndAMissingOneIsEmpty) {
  TileDataManager fresh;
  auto t = fresh.Load();
  Run(t);
  EXPECT_TRUE(fresh._tileDatas.empty());
  EXPECT_TRUE(Files().empty());

  fresh.AddTileData({3, -1}, Cell(2, kEnemy, "{\"hp\":5}"));
  fresh.AddTileData({0, 0}, Cell(1, kPlayer));
  fresh.SaveTileData();
  // The cell (0, 0) comes first although it was added second, so the output does not follow the
  // order of insertion. The piece's own JSON is stored as an escaped string and comes back
  // unchanged.
  EXPECT_EQ(ReadRecord("TileMap/_tileDatas"),
            R"j({"(0, 0)":{"assetIndex":1,"type":1,"data":"","outOfMask":true},)j"
            R"j("(3, -1)":{"assetIndex":2,"type":2,"data":"{\"hp\":5}","outOfMask":true}})j");
  TileDataManager again;
  auto t2 = again.Load();
  Run(t2);
  ASSERT_EQ(again._tileDatas.size(), 2u);
  EXPECT_EQ(again.GetTileData({3, -1})->data, "{\"hp\":5}");
  EXPECT_EQ(again.GetTileData({3, -1})->type, kEnemy);
}

// Text where a number belongs faults the task, so a caller can tell a damaged board from a missing
// one.
TEST_F(TileStoreFileTest, DamagedBoardFaultsTheLoad) {
  WriteRecord("TileMap/_tileDatas", R"j({"(0, 0)":{"assetIndex":"x"}})j");
  TileDataManager store;
  auto t = store.Load();
  Run(t);
  EXPECT_TRUE(t.IsFaulted());
}

}  // namespace
