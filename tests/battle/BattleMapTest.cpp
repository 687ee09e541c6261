// The battle map, camera and depth order: the row and area rules, the half-open field, the group
// lookup and its -1, the follow clamp, the static depth sorter, the spawner's cap, and one shipped
// map template for every map style the level and map tables name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "battle/Module.h"
#include "battle/map/AutoOrder.h"
#include "battle/map/GameCamera.h"
#include "battle/map/GameMap.h"
#include "battle/map/MapController.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameConfig.h"
#include "nlohmann/json.hpp"

using namespace GameScripts::Game;
using eng::Rect;
using eng::Vec2;

namespace {

class BattleMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 1.f / 60.f);
    eng::World::Clear();
    static bool registered = false;
    if (!registered) {
      GameModules::RegisterBattle();
      registered = true;
    }
  }
  void TearDown() override {
    eng::Random::SetSource(nullptr);
    eng::World::Clear();
  }
  // A map of cameraHeight 10 whose group 0 holds `rows` areas (and a second group of two).
  GameMap* MakeMap(int rows) {
    auto* go = eng::GameObject::Create("map");
    auto* m = go->AddComponent<GameMap>();
    m->width = 40;
    m->height = 9;
    m->cameraWidth = 40;
    m->cameraHeight = 10;
    BattleAreaGroup g0, g1;
    for (int i = 0; i < rows; ++i) g0.areas.push_back({{0, i * 3.f, 20, 3}, 1});
    g1.areas = {{{20, 0, 20, 3}, 1}, {{20, 3, 20, 3}, 3}};
    m->battleAreaGroups = {g0, g1};
    return m;
  }
};

TEST_F(BattleMapTest, RowIsTheShareOfTheCameraHeightTimesTheRowsOfGroupZero) {
  auto* m = MakeMap(3);
  struct Case {
    float y;
    int row;
  };
  for (auto c : {Case{0, 0}, Case{3.33f, 0}, Case{3.34f, 1}, Case{6.66f, 1}, Case{6.67f, 2}, Case{9.99f, 2},
                 Case{10, 3}, Case{-0.1f, -1}})
    EXPECT_EQ(m->GetRow(c.y), c.row) << "y = " << c.y;
  m->battleAreaGroups.clear();
  EXPECT_EQ(m->GetRow(5), 0) << "no groups";
}

TEST_F(BattleMapTest, AreaOutsideTheGridIsTheWholeFieldWithWeightOne) {
  auto* m = MakeMap(3);
  struct Case {
    int row, col;
    bool inGrid;
  };
  for (auto c : {Case{0, 0, true}, Case{2, 0, true}, Case{1, 1, true}, Case{5, 0, false}, Case{2, 1, false},
                 Case{0, 2, false}, Case{-1, 0, false}, Case{0, -1, false}}) {
    BattleArea a = m->GetArea(c.row, c.col);
    if (c.inGrid) {
      EXPECT_EQ(a.area, m->battleAreaGroups[(size_t)c.col].areas[(size_t)c.row].area);
    } else {
      EXPECT_EQ(a.area, (Rect{0, 0, 40, 9})) << c.row << "," << c.col;
      EXPECT_EQ(a.Weight(), 1);
    }
  }
}

TEST_F(BattleMapTest, ValidIsHalfOpenAndGroupLookupAnswersMinusOneOutside) {
  auto* go = eng::GameObject::Create("mapController");
  auto* mc = go->AddComponent<MapController>();
  auto* m = MakeMap(3);
  m->gameObject()->SetParent(go);
  ASSERT_TRUE(mc->Setup());
  EXPECT_EQ(mc->area, (Rect{0, 0, 40, 9}));
  EXPECT_EQ(mc->cameraArea, (Rect{0, 0, 40, 10}));
  EXPECT_TRUE(mc->Valid({0, 0}));
  EXPECT_TRUE(mc->Valid({39.99f, 8.99f}));
  EXPECT_FALSE(mc->Valid({40, 4}));
  EXPECT_FALSE(mc->Valid({4, 9}));
  EXPECT_FALSE(mc->Valid({-0.01f, 4}));

  EXPECT_EQ(mc->GetRowByPos({5, 1}), 0);
  EXPECT_EQ(mc->GetRowByPos({25, 4}), 1);
  EXPECT_EQ(mc->GetRowByPos({25, 8}), -1) << "above group 1's areas";
  // Outside the grid no area is drawn: no random draw at all, and -1.
  int draws = 0;
  eng::Random::SetSource([&](double lo, double, bool) {
    ++draws;
    return lo;
  });
  EXPECT_EQ(mc->AssignArea(-1), -1);
  EXPECT_EQ(mc->AssignArea(2), -1);
  EXPECT_EQ(draws, 0);
  // Inside, by weight: group 1 weighs 1 and 3, a draw of 1 of [0, 4) takes area 1.
  eng::Random::SetSource([](double, double, bool) { return 1.0; });
  EXPECT_EQ(mc->AssignArea(1), 1);
  eng::Random::SetSource([](double, double, bool) { return 0.0; });
  EXPECT_EQ(mc->AssignArea(1), 0);

  EXPECT_EQ(mc->GetAcrossCorner({1, 1}), (Vec2{36, 5}));
  EXPECT_EQ(mc->GetAcrossCorner({30, 6}), (Vec2{4, 4}));
  EXPECT_TRUE(mc->CanMoveRect({1, 1, 1, 1}, {2, 2}));
  EXPECT_FALSE(mc->CanMoveRect({1, 1, 1, 1}, {-1.5f, 0}));
  EXPECT_FALSE(mc->CanMoveRect({38, 1, 1, 1}, {1.5f, 0}));
}

TEST_F(BattleMapTest, AStepIsCutAtTheFieldsEdgeAndABoxOutsideIsPutBack) {
  auto* go = eng::GameObject::Create("mapController");
  auto* mc = go->AddComponent<MapController>();
  mc->area = {0, 0, 40, 9};
  struct Case {
    Rect box;
    Vec2 step, allowed, back;
  };
  for (auto c : {
           Case{{10, 2, 1, 2}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0}},   // inside: the whole step
           Case{{38.8f, 2, 1, 2}, {0.5f, 0}, {0.2f, 0}, {0, 0}},        // cut at the right edge
           Case{{39, 2, 1, 2}, {0.5f, 0.1f}, {0, 0.1f}, {0, 0}},        // on it: only along it
           Case{{0.1f, 6.9f, 1, 2}, {-1, 1}, {-0.1f, 0.1f}, {0, 0}},    // a corner cuts both axes
           Case{{41, 2, 1, 2}, {0.5f, 0}, {0, 0}, {-2, 0}},             // outside: no further out,
           Case{{41, 2, 1, 2}, {-0.5f, 0}, {-0.5f, 0}, {-2, 0}},        //   back in freely
           Case{{-3, -1, 1, 2}, {-1, -1}, {0, 0}, {3, 1}},
           Case{{5, 1, 1, 12}, {0, 0}, {0, 0}, {0, -2.5f}},             // higher than the field: centred
       }) {
    Vec2 a = mc->LimitMove(c.box, c.step);
    EXPECT_NEAR(a.x, c.allowed.x, 1e-4f) << c.box.x << "," << c.box.y;
    EXPECT_NEAR(a.y, c.allowed.y, 1e-4f) << c.box.x << "," << c.box.y;
    Vec2 b = mc->BackInside(c.box);
    EXPECT_NEAR(b.x, c.back.x, 1e-4f) << c.box.x << "," << c.box.y;
    EXPECT_NEAR(b.y, c.back.y, 1e-4f) << c.box.x << "," << c.box.y;
  }
}

TEST_F(BattleMapTest, FollowPointClampsByTheRectangleWidthNotItsFarEdge) {
  struct Case {
    Vec2 p;
    Rect rect;
    Vec2 expect;
  };
  // w = 1.6 x 5 = 8, h = 5.
  for (auto c : {Case{{1, 20}, {0, 0, 40, 12}, {8, 7}}, Case{{20, 6}, {0, 0, 40, 12}, {20, 6}},
                 Case{{39, -3}, {0, 0, 40, 12}, {32, 5}},
                 // An offset rectangle: the upper bound is still width - w, not x + width - w.
                 Case{{50, 6}, {10, 0, 40, 12}, {32, 6}}}) {
    Vec2 q = GameCamera::FollowPoint(c.p, c.rect, 5, 1.6f);
    EXPECT_FLOAT_EQ(q.x, c.expect.x) << c.p.x << "," << c.p.y;
    EXPECT_FLOAT_EQ(q.y, c.expect.y) << c.p.x << "," << c.p.y;
  }
}

TEST_F(BattleMapTest, InitWidensTheRectangleAndLocatingLeavesTheFlagAlone) {
  auto* go = eng::GameObject::Create("camera");
  auto* cam = go->AddComponent<GameCamera>();
  cam->extraViewArea = {1, 2, 3, 4};
  cam->isLocating = true;
  cam->Init(nullptr, {0, 0, 60, 10.8f});
  EXPECT_EQ(cam->_rect, (Rect{-1, -2, 63, 14.8f}));
  EXPECT_FALSE(cam->isLocating);
  cam->isLocating = true;
  auto t = cam->LocateTo({30, 5, 0}, 10000);
  EXPECT_TRUE(cam->isLocating);
}

TEST_F(BattleMapTest, DepthOrderIsMinusFloorOfHeightTimesHundredAndStaticOnesStop) {
  struct Case {
    float y;
    int order;
  };
  for (auto c : {Case{1.234f, -123}, Case{0, 0}, Case{-0.5f, 50}, Case{7.999f, -799}})
    EXPECT_EQ(AutoOrder::OrderFor(c.y), c.order) << c.y;
  auto* go = eng::GameObject::Create("prop");
  go->transform().localPosition = {0, 1.234f, 0};
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  auto* ao = go->AddComponent<AutoOrder>();
  ao->isStatic = true;
  ao->ren = eng::Ref<eng::SpriteRenderer>(sr);
  eng::World::UpdateAll();
  EXPECT_EQ(sr->sortingOrder, -123);
  EXPECT_FALSE(ao->enabled());
  go->transform().localPosition.y = 5;
  eng::World::UpdateAll();
  EXPECT_EQ(sr->sortingOrder, -123) << "a static one orders once";
}

TEST_F(BattleMapTest, SpawnerNeverMakesMoreObjectsThanAreas) {
  eng::Templates::Register("testScenery", [](eng::GameObject* p) { return eng::GameObject::Create("s", p); });
  auto* go = eng::GameObject::Create("spawner");
  auto* sp = go->AddComponent<ObjectSpawner>();
  sp->spawnTemplate = "testScenery";
  sp->areas = {{0, 0, 1, 1}, {5, 5, 1, 1}};
  sp->generateRangePerCount = {5, 9};
  EXPECT_EQ(sp->Generate(), 2);
  for (auto& ch : go->children()) {
    Vec2 p = ch->transform().localPosition.xy();
    bool inArea = (p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) || (p.x >= 5 && p.x <= 6 && p.y >= 5 && p.y <= 6);
    EXPECT_TRUE(inArea);
  }
}

TEST_F(BattleMapTest, EveryMapStyleOfTheTablesHasATemplateWithItsAreasAndAnchors) {
  std::set<std::string> styles;
  for (const char* table : {"LevelTable.json", "MapTable.json"}) {
    std::ifstream f(std::string(GAME_TEST_DATA_DIR) + "/配置/" + table);
    ASSERT_TRUE(f) << table;
    auto j = nlohmann::json::parse(f);
    for (auto& row : j) styles.insert(row.at("mapStyle").get<std::string>());
  }
  ASSERT_FALSE(styles.empty());
  auto* go = eng::GameObject::Create("mapController");
  auto* mc = go->AddComponent<MapController>();
  for (const auto& s : styles) {
    ASSERT_TRUE(mc->Setup(s)) << s;
    auto* m = mc->Map.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, s);
    EXPECT_GT(m->width, 0);
    ASSERT_FALSE(m->battleAreaGroups.empty()) << s;
    for (auto* a : {&m->selfPlayerPos, &m->selfPos, &m->enemyPlayerPos, &m->enemyPos}) {
      ASSERT_TRUE(*a) << s;
      EXPECT_TRUE(mc->Valid((*a)->transform().position().xy())) << s;
      EXPECT_GE(mc->GetRowByPos((*a)->transform().position().xy()), 0) << s << ": an anchor outside every area";
    }
    ASSERT_TRUE(m->scrollLayer) << s;
    for (auto& l : m->scrollLayer->layers) {
      ASSERT_TRUE(l.render) << s;
      EXPECT_TRUE(l.render->sprite) << s << ": layer art missing";
    }
    // A unit standing on the top or far edge of any battle area keeps its hit box (0.9 x 1.7 over
    // its feet) on the playing rectangle, so the edge clamp never pushes it off its area.
    for (auto& g : m->battleAreaGroups)
      for (auto& a : g.areas) {
        Rect feetTop{std::max(0.f, a.area.xMax() - 0.9f), a.area.yMax(), 0.9f, 1.7f};
        EXPECT_TRUE(mc->CanMoveRect(feetTop, {0, 0})) << s << ": area " << a.area.x << "," << a.area.y;
      }
    // The field's centre (where a battle context stands) lies inside an area.
    EXPECT_GE(mc->GetRowByPos({m->width / 2, 3.9f}), 0);
    // Each side's soldiers spread from their own edge into the middle, where they meet: the areas
    // of the group at the player's army anchor reach past the field's middle, those at the enemy's
    // start before it.
    int self = mc->GetRowByPos(m->selfPos->transform().position().xy());
    int enemy = mc->GetRowByPos(m->enemyPos->transform().position().xy());
    ASSERT_GE(self, 0) << s;
    ASSERT_GE(enemy, 0) << s;
    EXPECT_NE(self, enemy) << s << ": both sides would share one group";
    for (auto& a : m->battleAreaGroups[(size_t)self].areas) EXPECT_GT(a.area.xMax(), m->width / 2) << s;
    for (auto& a : m->battleAreaGroups[(size_t)enemy].areas) EXPECT_LT(a.area.x, m->width / 2) << s;
    // A general stands in the first area of a group: never the field's bottom band, which lies
    // under the heads-up controls.
    for (auto& g : m->battleAreaGroups) {
      float lowest = g.areas.front().area.y;
      for (auto& a : g.areas) lowest = std::min(lowest, a.area.y);
      EXPECT_GT(g.areas.front().area.y, lowest) << s;
    }
  }
  EXPECT_FALSE(mc->Setup("Map_无此地")) << "no template of that name";
  EXPECT_FALSE(mc->Map);
}

}  // namespace
