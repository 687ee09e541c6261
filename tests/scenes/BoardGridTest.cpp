// The board's grid: generation and rebuild, moving pieces with their records, the searches, the
// enemies' step options, the fog of war and the saved cell form.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/scenes/BoardFixture.h"

namespace boardtest {
namespace {

// The checks below hold for whatever order the shuffle gives, so three seeds are tried instead of
// pinning cells. InitAllTiles runs on the same board on each pass, so the exact counts also show
// that a new board replaces the previous one instead of adding to it.
TEST_F(BoardTest, NewBoardHoldsTheDeckWithTheCityInTheMiddleAndTheEnemiesRoundIt) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    // The fixture installs a scripted random source; it has to be removed first, or the seed would
    // not decide the draws.
    eng::Random::SetSource(nullptr);
    eng::Random::Seed(seed);
    board->InitAllTiles();
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The interior is 16 x 16 = 256 cells and the deck has one entry for each. Its first 134
    // entries are pieces, so 122 interior cells stay empty.
    EXPECT_EQ(PieceCount(), 134);
    EXPECT_EQ((int)board->tileObjects.size(), 134);
    EXPECT_EQ((int)store->_tileDatas.size(), 18 * 18);
    ASSERT_TRUE(board->_building);
    const Cell centre{9, 9};
    EXPECT_EQ(board->_building->tileObjectData.position, centre);
    EXPECT_EQ(Record(centre)->type, TileObjectType::建筑);
    EXPECT_EQ(Record(centre)->data, "7");
    ASSERT_EQ(board->_enemies.size(), 4u);
    std::set<Cell> enemyCells;
    for (auto& e : board->_enemies) {
      Cell c = e->tileObjectData.position;
      enemyCells.insert(c);
      EXPECT_LE(std::abs(c.x - centre.x), 1);
      EXPECT_LE(std::abs(c.y - centre.y), 1);
      EXPECT_EQ(Record(c)->type, TileObjectType::星际海盗);
      auto info = CharacterInfo::FromJson(Record(c)->data);
      ASSERT_TRUE(info);
      EXPECT_EQ(info->gainCount, 0);
    }
    // The set merges equal cells, so four entries prove that no two enemies share a cell of the
    // ring.
    EXPECT_EQ(enemyCells.size(), 4u);
    ASSERT_TRUE(board->_player);
    for (int x = 0; x < 18; ++x)
      for (int y = 0; y < 18; ++y) {
        auto r = Record({x, y});
        // The outermost cells form a border that has records and a tile on layer -1 but never
        // receives a piece. Only x and y from 1 to 16 are dealt from the deck.
        bool interior = x >= 1 && x <= 16 && y >= 1 && y <= 16;
        EXPECT_TRUE(map->HasTile({x, y, -1})) << x << "," << y;
        if (!interior) {
          EXPECT_EQ(r->type, TileObjectType::None);
          continue;
        }
        EXPECT_TRUE(map->HasTile({x, y, 0}) || map->HasTile({x, y, 1}));
        if (r->assetIndex == 5) EXPECT_TRUE(map->HasTile({x, y, 0})) << "the tall obstacle stands on layer 0";
        // Grounds 0 to 3 are plain, 4 and 5 are obstacles, hence the limit of 4. The city is left
        // out here, but the 3 x 3 check below covers its cell together with the ring.
        if (r->type != TileObjectType::None && r->type != TileObjectType::建筑)
          EXPECT_LT(r->assetIndex, 4) << "a piece on an obstacle at " << x << "," << y;
        if (std::abs(x - centre.x) <= 1 && std::abs(y - centre.y) <= 1) EXPECT_LT(r->assetIndex, 4);
      }
    EXPECT_TRUE(Files().count("TileMap/_tileDatas")) << "a new board is saved";
  }
}

TEST_F(BoardTest, DeckIndexFollowsColumnsThenRows) {
  // Without shuffling, the deck is the counts in kind order: the first four interior cells of
  // column 1 hold the four enemies, the fifth the player.
  NoShuffle();
  auto deck = TileObject::RandomTileObjects(16, 16);
  ASSERT_EQ(deck.size(), 256u);
  EXPECT_EQ(deck[0], TileObjectType::星际海盗);
  EXPECT_EQ(deck[4], TileObjectType::主角棋子);
  EXPECT_EQ(deck[133], TileObjectType::商人);
  EXPECT_EQ(deck[134], TileObjectType::None);
  board->InitAllTiles();
  // Deck index 4 maps to x = 1 + 4 / 16 = 1 and y = 1 + 4 % 16 = 5, because the interior starts at
  // 1. The cell lies far from the city, so gathering the enemies round the centre does not
  // displace the player.
  EXPECT_EQ(board->_player->tileObjectData.position, (Cell{1, 5}));
}

// Eight and nine lie on either side of the limit: a rebuild with eight enemies ends with nine, and
// one with nine adds none.
TEST_F(BoardTest, RebuildAddsOneEnemyBesideTheCityWhileFewerThanNine) {
  for (int enemies : {8, 9}) {
    SCOPED_TRACE(std::to_string(enemies) + " enemies");
    EmptyBoard();
    Record({9, 9})->type = TileObjectType::建筑;
    Record({9, 9})->data = "7";
    Record({2, 2})->type = TileObjectType::主角棋子;
    for (int i = 0; i < enemies; ++i) {
      // Column 14 lies outside the 3 x 3 block round the city, so an enemy counted in that block
      // later can only be the added one.
      Record({14, 1 + i})->type = TileObjectType::星际海盗;
      Record({14, 1 + i})->data = CharacterInfo{}.ToJson();
    }
    // The records were written directly, without Put, so SetupMap has to create the pieces itself.
    // Both lists are emptied because EmptyBoard resets only records and ground tiles, and
    // leftovers of the first pass would distort the second count.
    board->tileObjects.clear();
    board->_enemies.clear();
    board->SetupMap();
    int expected = enemies < 9 ? enemies + 1 : enemies;
    EXPECT_EQ((int)board->_enemies.size(), expected);
    int beside = 0;
    for (int x = 8; x <= 10; ++x)
      for (int y = 8; y <= 10; ++y) beside += Record({x, y})->type == TileObjectType::星际海盗;
    EXPECT_EQ(beside, enemies < 9 ? 1 : 0);
    // The scene pieces of this pass are destroyed at once, so the next one starts with an empty
    // object root.
    for (auto& obj : board->objectRoot->children()) eng::GameObject::DestroyImmediate(obj.get());
  }
}

TEST_F(BoardTest, LocateToMovesPieceAndRecordWhileTheGroundStays) {
  EmptyBoard();
  // The two cells get different grounds so that a move which carried the whole record along,
  // ground included, would be noticed.
  Record({3, 4})->assetIndex = 1;
  Record({3, 5})->assetIndex = 2;
  auto* enemy = Put({3, 4}, TileObjectType::星际海盗, "{\"gainCount\":2}");
  board->LocateTo({3, 4}, {3, 5});
  EXPECT_EQ(enemy->tileObjectData.position, (Cell{3, 5}));
  EXPECT_EQ(board->PieceAt({3, 5}), enemy);
  EXPECT_EQ(board->PieceAt({3, 4}), nullptr);
  EXPECT_EQ(Record({3, 5})->type, TileObjectType::星际海盗);
  EXPECT_EQ(Record({3, 5})->data, "{\"gainCount\":2}");
  EXPECT_EQ(Record({3, 4})->type, TileObjectType::None);
  EXPECT_EQ(Record({3, 4})->assetIndex, 1);
  EXPECT_EQ(Record({3, 5})->assetIndex, 2);
}

TEST_F(BoardTest, CellKeysAreReadWithOrWithoutTheBlank) {
  EXPECT_EQ(GameScripts::GameData::TileDataManager::Key({10, 2}), "(10, 2)");
  // One key lacks the blank, one has it, and the third is no cell at all. The first two load and
  // the last is dropped without failing the load, which leaves two records.
  WriteRecord("TileMap/_tileDatas", R"js({"(3,5)":{"assetIndex":2,"type":4,"data":"","outOfMask":true},)js"
                                    R"js("(4, 5)":{"assetIndex":1,"type":0,"data":"","outOfMask":true},"bad":null})js");
  GameScripts::GameData::TileDataManager loaded;
  auto t = loaded.Load();
  Run(t);
  ASSERT_TRUE(loaded.GetTileData({3, 5}));
  EXPECT_EQ(loaded.GetTileData({3, 5})->type, TileObjectType::财宝小);
  EXPECT_TRUE(loaded.GetTileData({4, 5}));
  EXPECT_EQ(loaded._tileDatas.size(), 2u);
}

TEST_F(BoardTest, RingSearchAndFarCellsRespectPiecesAndObstacles) {
  // The centre has eight neighbours. The enemy and the obstacle rule out two, so a request for six
  // must return exactly the rest, the reward piece included.
  EmptyBoard();
  Put({9, 9}, TileObjectType::建筑, "7");
  Put({8, 9}, TileObjectType::星际海盗);
  Put({10, 9}, TileObjectType::财宝大);
  Obstacle({9, 8});
  // Without onlyEmpty, a reward piece may be taken (it is swapped away); an enemy may not.
  auto ring = board->GetValidRoundPositions({9, 9}, 6, false);
  std::set<Cell> got(ring.begin(), ring.end());
  EXPECT_EQ(got.size(), 6u);
  EXPECT_TRUE(got.count({10, 9}));
  EXPECT_FALSE(got.count({8, 9}));
  EXPECT_FALSE(got.count({9, 8}));
  auto empty = board->GetValidRoundPositions({9, 9}, 8, true);
  // The first ring holds only five empty cells: the search widens to the second.
  EXPECT_EQ(empty.size(), 8u);
  for (auto c : empty) EXPECT_EQ(board->PieceAt(c), nullptr);
  // The 5 x 5 square has 24 cells besides the centre, and three of them are taken. The remaining
  // 21 cover the 20 asked for, so the search must not go beyond distance 2.
  auto wide = board->GetValidRoundPositions({9, 9}, 20, true);
  EXPECT_EQ(wide.size(), 20u);
  for (auto c : wide) EXPECT_TRUE(std::abs(c.x - 9) <= 2 && std::abs(c.y - 9) <= 2);

  for (int i = 0; i < 20; ++i) {
    Cell far = board->RandomPosFaraway({5, 5}, 5);
    // Far means more than 5 away on at least one axis, not on both. From (5, 5) that requires an x
    // or y of 11 or more, since the board has no negative cells.
    EXPECT_TRUE(std::abs(far.x - 5) > 5 || std::abs(far.y - 5) > 5);
    EXPECT_EQ(board->PieceAt(far), nullptr);
    EXPECT_LT(Record(far)->assetIndex, 4);
  }
  EmptyBoard(5);  // every cell an obstacle: no far cell
  board->tileObjects.clear();
  // (0, 0) is the answer when nothing qualifies. It is a border cell, so it cannot be mistaken for
  // a dealt position.
  EXPECT_EQ(board->RandomPosFaraway({5, 5}, 5), (Cell{0, 0}));
}

TEST_F(BoardTest, EnemyOptionsKeepTheOffsetOrderAndPutTheLastCellLast) {
  EmptyBoard();
  Put({2, 2}, TileObjectType::主角棋子);
  NoShuffle();
  auto options = board->GetValidMovePositions({5, 5}, 4);
  // With identity shuffles the offsets are tried as (0, -1), (0, 1), (1, 0), (-1, 0).
  EXPECT_EQ(options, (std::vector<Cell>{{5, 4}, {5, 6}, {6, 5}, {4, 5}}));
  Put({5, 6}, TileObjectType::星际海盗);
  // currentMovers is keyed by target cell. (6, 5) holds no piece yet but is already claimed, so it
  // drops out just like the occupied (5, 6).
  board->currentMovers[{6, 5}] = eng::Ref<TileObject>(board->PieceAt({5, 6}));
  EXPECT_EQ(board->GetValidMovePositions({5, 5}, 4), (std::vector<Cell>{{5, 4}, {4, 5}}));

  // An enemy whose previous cell is free steps elsewhere first; boxed in on three sides it goes
  // back to where it came from.
  board->currentMovers.clear();
  CharacterInfo info;
  // The previous cell (10, 9) is offset (0, -1), which would otherwise be tried first. Moved to
  // the end, it leaves (0, 1) in front, so this enemy picks (10, 11).
  info.lastPosition = {10, 9};
  auto* a = Put({10, 10}, TileObjectType::星际海盗, info.ToJson());
  info.lastPosition = {13, 12};
  auto* b = Put({12, 12}, TileObjectType::星际海盗, info.ToJson());
  Obstacle({12, 11});
  Obstacle({12, 13});
  Obstacle({11, 12});
  auto enemies = board->_enemies;
  // Only these two enemies take part, so the one put on (5, 6) earlier cannot claim a cell.
  board->_enemies = {eng::Ref<TileObject>(a), eng::Ref<TileObject>(b)};
  board->EnemiesRandomMove();
  EXPECT_TRUE(board->currentMovers.count({10, 11})) << "(0, 1) after the previous cell (0, -1) went last";
  EXPECT_TRUE(board->currentMovers.count({13, 12}));
  // The record is still found at the old cell: EnemiesRandomMove chooses the target and updates
  // lastPosition, but does not move the record yet.
  auto moved = CharacterInfo::FromJson(Record({10, 10})->data);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->lastPosition, (Cell{10, 10})) << "lastPosition becomes the cell it leaves";
}

TEST_F(BoardTest, FogShowsASquareRoundThePlayerAndAlwaysTheCityAndMerchants) {
  EmptyBoard();
  board->mask = eng::GameObject::Create("mask")->ref();
  Put({5, 5}, TileObjectType::主角棋子);
  // The sight is 2 without the talent. (7, 3) is 2 away on both axes and so just inside the
  // square, while (8, 5) is 3 away on x and stays hidden.
  auto* near = Put({7, 3}, TileObjectType::财宝大);
  auto* far = Put({8, 5}, TileObjectType::财宝小);
  auto* merchant = Put({15, 15}, TileObjectType::商人);
  auto* city = Put({9, 12}, TileObjectType::建筑, "7");
  board->RefreshObjectsView();
  EXPECT_FALSE(near->hidden());
  EXPECT_TRUE(far->hidden());
  EXPECT_FALSE(merchant->hidden());
  EXPECT_FALSE(city->hidden());
  auto s = board->mask->transform().localScale;
  EXPECT_FLOAT_EQ(s.x, 1.2f);
  EXPECT_FLOAT_EQ(s.y, 1.2f);
  EXPECT_FLOAT_EQ(s.z, 0.f);

  // "超级鹰眼" widens the sight by its value; a value past the mask's scales is clamped.
  struct Case {
    std::vector<int> values;
    int level;
    bool farHidden;
    // The talent level indexes the values: level 1 of {0, 1, 2, 3} adds 1, so the sight of 3
    // reaches the far piece and the scale is 1.68. Value 9 gets the same 2.64 as value 3, the
    // largest scale.
    float scale;
  } cases[] = {{{0, 1, 2, 3}, 1, false, 1.68f}, {{0, 1, 2, 3}, 3, false, 2.64f}, {{0, 9}, 1, false, 2.64f}};
  for (auto& c : cases) {
    AutoGenerated::TalentTable::Line row;
    row.ID = "超级鹰眼";
    row.affectValue = c.values;
    row.maxLevel = (int)c.values.size() - 1;
    auto asset = std::make_shared<TableAsset>(TableAsset::Instance());
    asset->talents.push_back(row);
    TableAsset::SetInstance(asset);
    OwnTalent("超级鹰眼", c.level);
    board->RefreshObjectsView();
    EXPECT_EQ(far->hidden(), c.farHidden);
    EXPECT_FLOAT_EQ(board->mask->transform().localScale.x, c.scale);
    // Both the owned talent and the table row are taken back, so that the next case starts from
    // the plain rules.
    T().Remove("超级鹰眼");
    TableAsset::SetInstance(RulesAsset());
  }
}

TEST_F(BoardTest, EnemyDescriptionIsWrittenFieldByFieldInOrder) {
  CharacterInfo info(GameScripts::Game::Map::CharacterType::SkeletalCharacter, "zhaoyun", 1, 2, 3, 4, 5, 6, 7, 8, {3, 4});
  // The plain json type sorts its keys by name and would hide the written order; ordered_json
  // keeps it.
  auto j = nlohmann::ordered_json::parse(info.ToJson());
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"characterType", "path", "critProbIncrease", "actCount",
                                            "generalAttachAttack", "armyAttachAttack", "generalAttachHp",
                                            "armyAttachHp", "armyCountIncrease", "gainCount", "lastPosition"}));
  EXPECT_EQ(j["characterType"], 1);
  EXPECT_EQ(j["lastPosition"], nlohmann::ordered_json({{"x", 3}, {"y", 4}}));
  EXPECT_EQ(CharacterInfo::FromJson(info.ToJson()), info);
  // Unreadable text gives an empty result, while an empty object is valid and leaves the fields at
  // their defaults.
  EXPECT_FALSE(CharacterInfo::FromJson("not json"));
  EXPECT_EQ(CharacterInfo::FromJson("{}")->lastPosition, (Cell{0, 0}));
}

}  // namespace
}  // namespace boardtest
