// The battle heads-up display: the skill-item keys (the first in key order wins a frame), the
// developer stat keys on the leading character, and a chest counter whose number follows the flight
// while a retreat's decrease shows at once.
#include <gtest/gtest.h>

#include <climits>

#include "battle/unit/BattleComp.h"
#include "battle/unit/Role.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/PropertyController.h"
#include "scenes/hud/GameUI.h"
#include "scenes/hud/HudSeams.h"

namespace {
using namespace GameScripts;
using UI::GameUIComp::PlayerOperater;
using UI::GameUIComp::PropView;
using UI::GameUIComp::Treasure;
using Key = eng::Key;

// World and input state are process-wide and reached through static calls, so they are cleared
// before and after a test; a key left down or an object left standing would otherwise reach the
// next one. A step lasts 0.02 s.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Input::Reset();
  }
  void TearDown() override {
    eng::Input::Reset();
    eng::World::Clear();
  }
};

TEST_F(HudTest, TwoItemKeysInOneFrameCastOnlyTheFirstInKeyOrder) {
  auto* go = eng::GameObject::Create("propView");
  auto* view = go->AddComponent<PropView>();
  // Keys injected after BeginFrame count as pressed in that frame; the next BeginFrame turns them
  // into held keys.
  eng::Input::BeginFrame();
  EXPECT_EQ(view->PressedIndex(), -1);
  eng::Input::InjectKey(Key::O, true);
  eng::Input::InjectKey(Key::I, true);
  EXPECT_EQ(view->PressedIndex(), 1);  // I (item 1) comes before O (item 2)
  eng::Input::BeginFrame();
  EXPECT_EQ(view->PressedIndex(), -1);  // held, not pressed again
  eng::Input::InjectKey(Key::P, true);
  EXPECT_EQ(view->PressedIndex(), 3);
}

TEST_F(HudTest, DeveloperKeysChangeTheLeadersStats) {
  // Builds a leader by hand. hp and maxHp get separate controllers with the same start value, so a
  // key that changed one and not the other would show.
  auto make = [](int hp, int attack, int speed) {
    auto* go = eng::GameObject::Create("leader");
    auto* role = go->AddComponent<Game::GameUnit::Role>();
    auto* bc = go->AddComponent<Game::GameUnit::BattleComp>();
    role->battleComp = bc;
    Game::GameUnit::AttackProp p;
    p.maxHp = std::make_shared<PropertyControllerInt>(hp, 0, INT_MAX);
    p.hp = std::make_shared<PropertyControllerInt>(hp, 0, INT_MAX);
    p.attack = std::make_shared<PropertyControllerInt>(attack, 0, INT_MAX);
    bc->Init(p);
    role->prop.moveSpeed = std::make_shared<PropertyControllerInt>(speed, 0, INT_MAX);
    return role;
  };
  struct Case {
    Key key;
    int speed;
    bool changes;
    int hp, maxHp, attack, speedAfter;
  };
  // With 500 hp and 50 attack at the start, B and H move both hp values by 100, and M and K move
  // the speed by 100. K at speed 100 would reach 0: it is refused, returns false and leaves 100.
  const Case cases[] = {
      {Key::B, 150, true, 600, 600, 50, 150},  {Key::H, 150, true, 400, 400, 50, 150},
      {Key::X, 150, true, 0, 0, 50, 150},      {Key::N, 150, true, 500, 500, 150, 150},
      {Key::J, 150, true, 500, 500, 0, 150},   {Key::M, 150, true, 500, 500, 50, 250},
      {Key::K, 150, true, 500, 500, 50, 50},   {Key::K, 100, false, 500, 500, 50, 100},
      {Key::G, 150, false, 500, 500, 50, 150},  // G is the developer panel's, not the battle's
  };
  for (const auto& c : cases) {
    auto* role = make(500, 50, c.speed);
    EXPECT_EQ(PlayerOperater::ApplyDeveloperKey(role, c.key), c.changes) << eng::Input::KeyName(c.key);
    auto& ap = role->battleComp->attackProp;
    EXPECT_EQ(ap.hp->Value(), c.hp) << eng::Input::KeyName(c.key);
    EXPECT_EQ(ap.maxHp->Value(), c.maxHp) << eng::Input::KeyName(c.key);
    EXPECT_EQ(ap.attack->Value(), c.attack) << eng::Input::KeyName(c.key);
    EXPECT_EQ(role->prop.moveSpeed->Value(), c.speedAfter) << eng::Input::KeyName(c.key);
  }
  auto* strong = make(500, 50, 150);
  // Near 99999000 neighbouring single-precision values are 8 apart, so the check below takes a
  // lower bound and not an exact sum.
  PlayerOperater::ApplyDeveloperKey(strong, Key::V);
  EXPECT_GT(strong->battleComp->attackProp.hp->Value(), 99999000);  // single-precision storage
}

// A bare chest for the counter to hold: no treasures are set up, and opening finishes at once with
// true, so the count alone is under test.
class TestChest : public UI::GameUIComp::ChestWidget {
 public:
  void SetupTreasures() override {}
  eng::Task<bool> Open(std::shared_ptr<eng::Sprite>) override { co_return true; }
};

TEST_F(HudTest, TheCountFollowsTheFlightWhileADecreaseShowsAtOnce) {
  eng::Templates::Register("hudTestChest", [](eng::GameObject* parent) {
    auto* go = eng::ui::CreateUiObject("chest", parent, {60, 60});
    go->AddComponent<TestChest>();
    return go;
  });
  auto* canvas = eng::ui::CreateCanvas("canvas");
  auto* cell = eng::ui::CreateUiObject("treasure0", canvas->gameObject(), {100, 90});
  auto* slot = cell->AddComponent<Treasure>();
  auto* chest = eng::Templates::Instantiate("hudTestChest", cell);
  slot->treasureItem = eng::Ref<UI::GameUIComp::ChestWidget>(chest->GetComponent<TestChest>());
  auto* text = eng::ui::CreateText("textCount", cell, "x0");
  slot->textCount = eng::Ref<eng::ui::Text>(text);

  auto* world = eng::GameObject::Create("worldChest");
  // A reference that can be asked later whether the object still exists; the raw pointer would
  // dangle once the steps below have destroyed it.
  auto worldRef = world->ref();
  slot->RealCount = 1;  // the world chest counted itself when it dropped
  // Increase starts the flight and leaves RealCount alone: the 1 set here and Decrease(1) later
  // give 0.
  slot->Increase(&world->transform());
  EXPECT_TRUE(worldRef.get()) << "the chest that called Increase finishes its frame";
  EXPECT_EQ(text->text, "x0");
  eng::App::Step(2);
  EXPECT_FALSE(worldRef.get());
  EXPECT_EQ(text->text, "x0") << "the number waits for the flight";
  eng::App::Step(60);
  EXPECT_EQ(text->text, "x1");
  EXPECT_EQ(slot->flightsRunning, 0);
  // No step runs between this call and the checks, so the text has to change inside Decrease.
  slot->Decrease(1);
  EXPECT_EQ(text->text, "x0");
  EXPECT_EQ(slot->RealCount, 0);
}

}  // namespace
