// The adventure run's rules: monster cells, camps and counts, the boss distance, the retreat's
// chest halving, the detect box a berserk-only map falls back to, and coins banked once.
#include <gtest/gtest.h>

#include <set>

#include "battle/pickup/Treasure.h"
#include "battle/scene/GameController.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Font.h"
#include "scenes/adventure/AdventureCoins.h"
#include "scenes/adventure/AdventureGameScene.h"
#include "scenes/adventure/AdventureRules.h"
#include "tests/battle/UnitFixture.h"
#include "tests/data/RulesFixture.h"

namespace {

namespace Adv = GameScripts::Scene::Adventure;
using GameScripts::Scene::AdventureGameScene;

TEST(AdventureRules, MonsterCells) {
  struct Case {
    std::vector<std::string> cell;
    bool ok;
    int chance, min, max;
  };
  const Case cases[] = {
      {{"20", "m_huangjin", "5", "9"}, true, 20, 5, 9},
      {{"0", "m_liumin", "2", "4"}, true, 0, 2, 4},
      {{}, false, 0, 0, 0},
      {{"10", "m_shanzei", "4"}, false, 0, 0, 0},
      {{"x", "m_shanzei", "4", "6"}, false, 0, 0, 0},
      {{"10", "", "4", "6"}, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto m = Adv::ParseMonsterCell(c.cell);
    ASSERT_EQ(m.has_value(), c.ok) << c.cell.size();
    if (!m) continue;
    EXPECT_EQ(m->chance, c.chance);
    EXPECT_EQ(m->minCount, c.min);
    EXPECT_EQ(m->maxCount, c.max);
  }
}

TEST(AdventureRules, CampsByChanceAndCountsFromMinToBelowMax) {
  eng::Random::Seed(21);
  std::set<int> at0, at100;
  for (int i = 0; i < 300; ++i) {
    at0.insert(Adv::DrawMonsterCamp(0));
    at100.insert(Adv::DrawMonsterCamp(100));
  }
  EXPECT_EQ(at0, (std::set<int>{1}));
  EXPECT_EQ(at100, (std::set<int>{2, 3}));
  Adv::MonsterCell cell{0, "m", 3, 6};
  std::set<int> counts;
  for (int i = 0; i < 300; ++i) counts.insert(Adv::DrawMonsterCount(cell));
  EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));
  EXPECT_EQ(Adv::DrawMonsterCount({0, "m", 1, 1}), 1);  // an empty range gives the minimum
}

TEST(AdventureRules, BossWakesInsideTwoHundredthsOfTheScreenWidth) {
  // 1280 px wide: 1280 x 1280 x 0.0004 = 655.36, a distance of 25.6 world units.
  EXPECT_NEAR(Adv::BossNearSquared(1280), 655.36f, 1e-3f);
  EXPECT_TRUE(Adv::BossNear({40, 4}, {14.5f, 4}, 1280));
  EXPECT_FALSE(Adv::BossNear({40, 4}, {14.3f, 4}, 1280));
  EXPECT_FALSE(Adv::BossNear({40, 4}, {40 - 18.2f, 4 - 18.2f}, 1280));  // 25.74 away on the diagonal
}

TEST(AdventureRules, RetreatKeepsTheLargerHalf) {
  const std::pair<int, int> cases[] = {{5, 3}, {1, 1}, {0, 0}, {4, 2}, {9, 5}};
  for (auto [held, kept] : cases) EXPECT_EQ(Adv::KeptChests(held), kept) << held;
}

// ---------------------------------------------------------------- the detect box of SetupRoles

class AdventureUnits : public unittest::UnitTest {};

TEST_F(AdventureUnits, DetectBoxFallsBackToAnyMonster) {
  std::vector<eng::GameObject*> roots;
  for (int c = 0; c < 4; ++c) roots.push_back(eng::GameObject::Create("camp" + std::to_string(c)));
  auto unitIn = [&](int camp, eng::Vec2 box) {
    auto* r = GameScripts::Game::GameUnit::BuildUnit(roots[(size_t)camp], unittest::UnitKind::LayeredSoldier,
                                                      GameScripts::Game::GameUnit::MakeStandInLook);
    r->visualDetectBox->size = box;
    return r;
  };
  unitIn(0, {18, 9});
  // No monster at all: none, every unit keeps its own.
  EXPECT_EQ(AdventureGameScene::MonsterDetectBox(roots), nullptr);
  // Every monster went berserk (camps 2 and 3): the first of them.
  auto* berserk = unitIn(2, {9, 3});
  unitIn(3, {7, 2.5f});
  ASSERT_EQ(AdventureGameScene::MonsterDetectBox(roots), berserk->visualDetectBox);
  // With camp 1 peopled, camp 1's first unit.
  auto* calm = unitIn(1, {6, 2});
  EXPECT_EQ(AdventureGameScene::MonsterDetectBox(roots), calm->visualDetectBox);
}

// ---------------------------------------------------------------- coins

class AdventureCoins : public rulestest::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    Adv::RegisterAdventureCoin();
    auto* go = eng::GameObject::Create("battle");
    gc = go->AddComponent<GameScripts::Game::GameController>();
    gc->gamingDataManager = eng::Ref<GameScripts::Game::GamingDataManager>(
        go->AddComponent<GameScripts::Game::GamingDataManager>());
    GameScripts::Game::GameController::instance = gc;
    drops = eng::GameObject::Create("dropRoot");
    auto* player = eng::GameObject::Create("leader");
    auto* hit = eng::GameObject::Create("hitBox", player);
    hit->tag = "Player";
    playerBox = hit->AddComponent<eng::BoxCollider2D>();
    auto* other = eng::GameObject::Create("soldier");
    otherBox = other->AddComponent<eng::BoxCollider2D>();
  }
  void TearDown() override {
    GameScripts::Game::GameController::instance = nullptr;
    eng::World::Clear();
    RulesTest::TearDown();
  }
  GameScripts::Game::GameController* gc = nullptr;
  eng::GameObject* drops = nullptr;
  eng::BoxCollider2D* playerBox = nullptr;
  eng::BoxCollider2D* otherBox = nullptr;
};

TEST_F(AdventureCoins, BankedOnceAtTheFirstPlayerPickUp) {
  int gold = S().Gold()->value();
  auto* coin = Adv::DropAdventureCoin(nullptr, drops, {10, 3}, 15);
  ASSERT_TRUE(coin);
  auto* pick = coin->GetComponent<Adv::AdventureCoin>();
  ASSERT_TRUE(pick);
  EXPECT_FALSE(coin->trigger->enabled());  // still flying
  EXPECT_FALSE(coin->textCount->gameObject()->activeSelf());
  eng::App::Step(60);
  EXPECT_TRUE(coin->trigger->enabled());  // landed: it can be picked up
  pick->OnTriggerEnter2D(otherBox);       // a soldier walks over it: nothing
  EXPECT_EQ(S().Gold()->value(), gold);
  pick->OnTriggerEnter2D(playerBox);
  EXPECT_EQ(S().Gold()->value(), gold + 15);
  EXPECT_EQ(gc->gamingDataManager->gold.Value(), 15);
  EXPECT_FALSE(coin->trigger->enabled());
  EXPECT_TRUE(coin->textCount->gameObject()->activeSelf());
  EXPECT_EQ(coin->gameObject()->parent(), playerBox->gameObject());  // carried up on the player
  // The coin rides on the player past more colliders of the player: banked once.
  pick->OnTriggerEnter2D(playerBox);
  pick->Collect(playerBox);
  EXPECT_EQ(S().Gold()->value(), gold + 15);
  EXPECT_EQ(gc->gamingDataManager->gold.Value(), 15);
  eng::App::Step(80);  // risen for 1 s, then gone
  EXPECT_TRUE(playerBox->gameObject()->children().empty());
}

TEST_F(AdventureCoins, ClearingTakesTheCoinsLeftOnTheMap) {
  Adv::DropAdventureCoin(nullptr, drops, {10, 3}, 5);
  Adv::DropAdventureCoin(nullptr, drops, {12, 3}, 5);
  EXPECT_EQ(drops->transform().childCount(), 2);
  Adv::ClearAdventureCoins(nullptr, drops);
  EXPECT_EQ(drops->transform().childCount(), 0);
}

}  // namespace
