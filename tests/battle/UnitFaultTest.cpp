// Death: once, by any road to 0 hit points, in the air or on the ground; bodies take no hits or
// heals and fly, land and become clearable.
#include "tests/battle/UnitFixture.h"

namespace unittest {
namespace {

class UnitFaultTest : public UnitTest {
 protected:
  Role* Flying(float x) {
    Role* r = Make(UnitKind::LayeredSoldier, 1, x);
    eng::App::Step();
    r->HitOffset(1, {6, 0, 2});
    eng::App::Step();
    return r;
  }
};

TEST_F(UnitFaultTest, HitPointsReachingZeroInFlightKillTheUnitWhenItLands) {
  DeathCounter deaths;
  Role* r = Flying(10);
  ASSERT_TRUE(r->InFlight());
  SetHp(r, 0);  // a poison tick or a lost maximum, not a hit
  eng::App::Step(10);
  EXPECT_FALSE(r->IsDead());
  StepUntil([&] { return r->IsDead(); }, 400);
  EXPECT_TRUE(r->IsDead());
  EXPECT_EQ(deaths.count, 1);
  EXPECT_FALSE(r->attackJudgment->hitBox->enabled());
  // the death push flies the body away and it becomes clearable corpseKeepTime after landing
  EXPECT_TRUE(r->InFlight());
  int frames = StepUntil([&] { return r->canDead; });
  EXPECT_GT(frames * 0.005f, 3.f);
  EXPECT_LT(frames * 0.005f, 5.f);
}

TEST_F(UnitFaultTest, HitPointsReachingZeroOnTheGroundKillTheUnitAtOnce) {
  DeathCounter deaths;
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10);
  eng::App::Step();
  r->battleComp->attackProp.maxHp->Set(PropertyChangeType::Buff, -r->battleComp->MaxHp());  // the maximum gone
  eng::App::Step();
  EXPECT_TRUE(r->IsDead());
  EXPECT_EQ(deaths.count, 1);
}

TEST_F(UnitFaultTest, ADeathDuringAFlightPushesAndClearsTheBodyOnLanding) {
  DeathCounter deaths;
  Role* attacker = Make(UnitKind::LayeredSoldier, 0, 4);
  Role* r = Flying(10);
  SetHp(r, 1);
  attacker->OnHitTarget(r->gameObject());  // a bullet reaches the flying unit
  EXPECT_TRUE(r->IsDead());
  EXPECT_EQ(deaths.count, 1);
  float flightStart = r->gameObject()->transform().localPosition.x;
  // the flight lands near flightStart + 6, the death push (5..15 on) starts there and lands too
  StepUntil([&] { return !r->InFlight(); }, 1000);
  EXPECT_GT(r->gameObject()->transform().localPosition.x, flightStart + 6.f + 4.f);
  int frames = StepUntil([&] { return r->canDead; });
  EXPECT_NEAR(frames * 0.005f, 3.f, 0.02f);
  EXPECT_EQ(deaths.count, 1);
}

TEST_F(UnitFaultTest, ABodyTakesNoFurtherHitsAndDiesOnce) {
  DeathCounter deaths;
  int onDead = 0;
  Role* attacker = Make(UnitKind::LayeredSoldier, 0, 8);
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10, -1190);  // 10 hit points
  r->onDead.Add(GameScripts::Handler<Role*>(this, "onDead", [&](Role*) { ++onDead; }));
  eng::App::Step();
  SetAttack(attacker, 50);
  attacker->OnAttackTarget(r, AttackMove{}, false, "", 0);
  ASSERT_TRUE(r->IsDead());
  for (int i = 0; i < 3; ++i) {
    attacker->OnHitTarget(r->gameObject());
    EXPECT_EQ(attacker->OnAttackTarget(r, AttackMove{}, false, "", 0), 0);
    r->Die(1);
    eng::App::Step(5);
  }
  EXPECT_EQ(deaths.count, 1);
  EXPECT_EQ(onDead, 1);
}

TEST_F(UnitFaultTest, AHealedBodyStaysDeadWithItsHitBoxOff) {
  Role* healer = Make(UnitKind::LayeredSoldier, 1, 14);
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10, -1190);
  eng::App::Step();
  Role* killer = Make(UnitKind::LayeredSoldier, 0, 8);
  SetAttack(killer, 50);
  killer->OnAttackTarget(r, AttackMove{}, false, "", 0);
  ASSERT_TRUE(r->IsDead());
  healer->OnHealTarget(r, 500, true, "");
  EXPECT_EQ(Hp(r), 0);
  SetHp(r, 300);  // a buff's heal straight on the stat
  StepUntil([&] { return !r->InFlight(); }, 600);
  eng::App::Step(5);
  EXPECT_TRUE(r->IsDead());
  EXPECT_FALSE(r->attackJudgment->hitBox->enabled());
  EXPECT_EQ(State(r), "HitFly");
}

}  // namespace
}  // namespace unittest
