// The skill kinds on a unit with a stand-in look: the attack combo (segments, breaking, the reset
// when idle), "Hit" acting only during an attack, and the held multi-hit's "Hold"/"Finished".
#include <gtest/gtest.h>

#include "battle/skill/Attack.h"
#include "battle/skill/MutiAttackSkill.h"
#include "battle/unit/HitText.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/StandInLook.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

using namespace GameScripts;
using namespace GameScripts::Game;
using namespace GameScripts::Game::RoleSkills;

namespace {

class SkillKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Log::SetQuiet(true);
    auto* unit = eng::GameObject::Create("unit");
    role = unit->AddComponent<GameUnit::Role>();
    rc = unit->AddComponent<GameUnit::RoleController>();
    rc->role = role;
    look = eng::GameObject::Create("look", unit)->AddComponent<GameUnit::StandInLook>();
    role->character = look;
  }
  void TearDown() override { eng::World::Clear(); }
  template <class T>
  T* Skill() {
    auto* s = eng::GameObject::Create("skill", role->gameObject())->AddComponent<T>();
    s->Setup(rc);
    return s;
  }
  GameUnit::AttackEffect* Effect(Attack* a) {
    auto* go = eng::GameObject::Create("fx", a->gameObject());
    go->SetActive(false);
    return go->AddComponent<GameUnit::AttackEffect>();
  }
  GameUnit::Role* role = nullptr;
  GameUnit::RoleController* rc = nullptr;
  GameUnit::StandInLook* look = nullptr;
};

TEST_F(SkillKindsTest, ComboSegmentsBreakAndStartOverWhenIdle) {
  auto* a = Skill<Attack>();
  for (bool canBreak : {true, true, false}) {
    Segment s;
    s.canBreak = canBreak;
    s.effect = eng::Ref<GameUnit::AttackEffect>(Effect(a));
    a->segments.push_back(s);
  }
  EXPECT_EQ(a->CurrentIndex(), 0);
  ASSERT_TRUE(a->CanCast());  // idle: the combo starts over
  EXPECT_EQ(a->CurrentIndex(), -1);
  a->Cast(nullptr);
  EXPECT_EQ(a->CurrentIndex(), 0);  // the first blow is segment 0
  ASSERT_TRUE(a->CanCast());        // segment 0 may be broken
  a->Cast(nullptr);
  EXPECT_EQ(a->CurrentIndex(), 1);
  a->Cast(nullptr);
  EXPECT_EQ(a->CurrentIndex(), 2);
  EXPECT_FALSE(a->CanCast());  // the last blow plays out
  eng::App::Step(30);          // the look stops attacking
  EXPECT_TRUE(a->CanCast());
  EXPECT_EQ(a->CurrentIndex(), -1);
}

TEST_F(SkillKindsTest, HitActsOnlyWhileAttackingAndShowsTheCurrentSegment) {
  auto* a = Skill<Attack>();
  for (int i = 0; i < 3; ++i) {
    Segment s;
    s.canBreak = true;
    s.effect = eng::Ref<GameUnit::AttackEffect>(Effect(a));
    a->segments.push_back(s);
  }
  a->OnEnable();
  int finished = 0;
  look->RaiseCustomEvent("Hit");  // not attacking: nothing
  EXPECT_EQ(finished, 0);
  a->CanCast();
  // The stand-in look raises "Hit" as it starts an attack: during the first cast step no
  // completion is stored yet; during the second it completes the first cast.
  a->Cast([&](RoleSkillBase*) { ++finished; });
  EXPECT_EQ(finished, 0);
  a->Cast([&](RoleSkillBase*) { ++finished; });  // segment 1
  EXPECT_EQ(finished, 1);
  look->RaiseCustomEvent("Hold");  // other names: nothing
  EXPECT_EQ(finished, 1);
  look->RaiseCustomEvent("Hit");
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(a->segments[0].effect->gameObject()->activeSelf());
  EXPECT_TRUE(a->segments[1].effect->gameObject()->activeSelf());
  look->RaiseCustomEvent("Hit");  // the completion is called once per cast
  EXPECT_EQ(finished, 2);
}

TEST_F(SkillKindsTest, HeldMultiHitFreezesOnHoldAndCompletesOnFinished) {
  auto* m = Skill<MutiAttackSkill>();
  int finished = 0;
  m->Cast([&](RoleSkillBase*) { ++finished; });
  look->RaiseCustomEvent("Hold");
  EXPECT_FLOAT_EQ(look->PlaySpeed(), 0);
  look->RaiseCustomEvent("Finished");
  EXPECT_EQ(finished, 1);
  look->RaiseCustomEvent("Finished");  // no longer listening
  EXPECT_EQ(finished, 1);
  m->Interrupt();  // the end: speed back, pose released
  EXPECT_FLOAT_EQ(look->PlaySpeed(), 1);
}

}  // namespace
