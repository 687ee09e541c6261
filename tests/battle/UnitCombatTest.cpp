// Damage, life steal, the hit freeze, pushes and stagger counting of the combat unit.
#include "tests/battle/UnitFixture.h"

#include "engine/physics/Collider2D.h"

namespace unittest {
namespace {

// One App::Step is 5 ms in these tests, so Step(40) is 0.2 s and frame counts are turned into
// seconds by 0.005.
class UnitCombatTest : public UnitTest {};

// The ratio comes from the target's look, the attack from the striker. With attack 100, 1.3 gives
// 130 and a crit 260, a ratio of 0 still costs 1, and extra damage is added on top: 100 + 7 = 107.
TEST_F(UnitCombatTest, DamageIsRatioTimesAttackWithCritsDoubledAndAtLeastOne) {
  struct Case {
    float ratio;
    AttackType type;
    int extra;
    int expectedLoss;
  };
  const Case cases[] = {{1.3f, AttackType::Normal, 0, 130},
                        {1.3f, AttackType::Crit, 0, 260},
                        {0.f, AttackType::Normal, 0, 1},
                        {1.f, AttackType::Normal, 7, 107}};
  for (auto& c : cases) {
    Role* attacker = Make(UnitKind::LayeredSoldier, 2, 10);
    Role* target = Make(UnitKind::LayeredSoldier, 1, 12);
    SetAttack(attacker, 100);
    ASSERT_EQ(attacker->battleComp->attackProp.attack->Value(), 100);
    Look(target)->attackRatio = c.ratio;
    int before = Hp(target);
    AttackMove move;
    move.attackType = c.type;
    attacker->OnAttackTarget(target, move, false, "", c.extra);
    EXPECT_EQ(before - Hp(target), c.expectedLoss) << "ratio " << c.ratio << " type " << (int)c.type;
  }
}

// The share is added to the damage: 100 x 1.2 = 120. Helmet together with Melee2H also earns it,
// so the sign is tested for shared bits, not for equality. Melee1H shares none and takes the plain
// 100.
TEST_F(UnitCombatTest, MasteryBonusCountsOnlyAgainstTargetsCarryingItsBits) {
  Own("双手专精");  // +0.2 against two-handed melee, for a carrier of a bow or firearm
  struct Case {
    EquipSign targetSign;
    int expectedLoss;
  };
  for (auto c : {Case{EquipSign::Melee2H, 120}, Case{EquipSign::Helmet | EquipSign::Melee2H, 120},
                 Case{EquipSign::Melee1H, 100}}) {
    Role* attacker = Make(UnitKind::LayeredSoldier, 0, 10);
    Look(attacker)->sign = EquipSign::Bow;
    // the bonuses are read at set-up from the look's sign
    attacker->Init(1, attacker->CharacterInfo(), false, 0, 0, 0);
    SetAttack(attacker, 100);
    Role* target = Make(UnitKind::LayeredSoldier, 1, 12);
    // The target is not initialised again after this, so its sign has to be read when the strike
    // lands, unlike the attacker's.
    Look(target)->sign = c.targetSign;
    int before = Hp(target);
    attacker->OnAttackTarget(target, AttackMove{}, false, "", 0);
    EXPECT_EQ(before - Hp(target), c.expectedLoss) << (int)c.targetSign;
  }
}

// A strike on a friend returns 0 and costs nothing. The flag passed to OnHealTarget limits the
// heal to the healer's own side; with false the same foe is healed from 100 to 150.
TEST_F(UnitCombatTest, SideRuleKeepsStrikesOffFriendsAndHealsOffFoes) {
  Role* a = Make(UnitKind::LayeredSoldier, 0, 10);
  Role* friendUnit = Make(UnitKind::LayeredSoldier, 0, 11);
  Role* foe = Make(UnitKind::LayeredSoldier, 1, 12);
  EXPECT_EQ(a->OnAttackTarget(friendUnit, AttackMove{}, false, "", 0), 0);
  EXPECT_EQ(Hp(friendUnit), friendUnit->battleComp->MaxHp());
  // Both are lowered first, since a heal on a unit at full health could not show in its hit
  // points.
  SetHp(friendUnit, 100);
  SetHp(foe, 100);
  a->OnHealTarget(friendUnit, 50, true, "");
  a->OnHealTarget(foe, 50, true, "");
  EXPECT_EQ(Hp(friendUnit), 150);
  EXPECT_EQ(Hp(foe), 100);
  a->OnHealTarget(foe, 50, false, "");
  EXPECT_EQ(Hp(foe), 150);
}

// Each unit hit gives back the flat 5, whatever the damage: three hits restore 15, so max - 100
// becomes max - 85. From max - 10 the same 15 stops at the maximum, and a swing that hits nobody
// restores nothing.
TEST_F(UnitCombatTest, LifeStealIsFlatPerUnitHitAndCappedAtTheMaximum) {
  Role* striker = Make(UnitKind::LayeredSoldier, 0, 10);
  striker->battleComp->attackProp.suck->Set(PropertyChangeType::Base, 5);
  std::vector<eng::Collider2D*> boxes;
  for (int i = 0; i < 3; ++i) boxes.push_back(Make(UnitKind::LayeredSoldier, 1, 11 + i)->attackJudgment->hitBox);
  int max = striker->battleComp->MaxHp();
  struct Case {
    int startHp;
    size_t hits;
    int expected;
  };
  for (auto c : {Case{max - 100, 3, max - 85}, Case{max - 10, 3, max}, Case{max - 100, 0, max - 100}}) {
    SetHp(striker, c.startHp);
    striker->AttackTargets(std::vector<eng::Collider2D*>(boxes.begin(), boxes.begin() + (long)c.hits), AttackMove{},
                           "", "剑击中", 0);
    EXPECT_EQ(Hp(striker), c.expected) << c.hits << " hits from " << c.startHp;
  }
}

// The player's unit ignores the fifth hit, so its freeze ends at 20 ms and it is active again at
// 25 ms. The enemy accepts it, which freezes it anew from 15 ms and keeps it disabled at that
// check.
TEST_F(UnitCombatTest, AtMostFourHitsFreezeAndPushAPlayerUnitInOneFreeze) {
  // (the player's unit, an enemy): the fifth hit 15 ms into the 20 ms freeze
  for (bool player : {true, false}) {
    Role* target = Make(player ? UnitKind::Leader : UnitKind::LayeredSoldier, player ? 0 : 1, 10);
    Role* attacker = Make(UnitKind::LayeredSoldier, player ? 1 : 0, 8);
    SetAttack(attacker, 1);
    AttackMove push;
    push.dir = {1, 0, 0};
    push.duration = 0.1f;
    for (int i = 0; i < 4; ++i) attacker->OnAttackTarget(target, push, false, "", 0);
    EXPECT_FALSE(target->battleComp->enabled());
    eng::App::Step(3);
    attacker->OnAttackTarget(target, push, false, "", 0);
    eng::App::Step(2);  // 25 ms after the first hits
    EXPECT_EQ(target->battleComp->enabled(), player) << (player ? "player" : "enemy");
    // 300 ms is well past the 0.1 s pushes and any freeze, so the positions read next are final.
    eng::App::Step(60);
    float x = target->gameObject()->transform().localPosition.x;
    // Four pushes given together from x = 10 carry the unit one length, not four. The fifth starts
    // later, from where the enemy has got to, and so takes it further.
    if (player) EXPECT_NEAR(x, 11.f, 1e-3f);
    else EXPECT_GT(x, 11.2f);
    EXPECT_TRUE(target->battleComp->enabled());
  }
}

// A push that would end too near the edge is made the other way at full length: 1.5 - 2 would be
// -0.5, so the unit goes to 3.5. An end above zero is not enough, as 0.5 - 0.2 = 0.3 is turned to
// 0.7 as well.
TEST_F(UnitCombatTest, PushesTurnBackAtTheFieldEdge) {
  struct Case {
    float x0;
    int side;
    float ox;
    float expected;
  };
  for (auto c : {Case{5, 1, 2, 7}, Case{1.5f, -1, 2, 3.5f}, Case{5, -1, 2, 3}, Case{0.5f, -1, 0.2f, 0.7f}}) {
    Role* r = Make(UnitKind::LayeredSoldier, 1, c.x0);
    r->HitOffset(c.side, {c.ox, 0, 0});
    eng::App::Step(40);
    EXPECT_NEAR(r->gameObject()->transform().localPosition.x, c.expected, 1e-3f) << c.x0 << " " << c.side;
  }
}

TEST_F(UnitCombatTest, AFlightLastsItsLengthOverTheFlySpeedAndLandsOnTheTarget) {
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10);
  r->HitOffset(1, {6, 0, 2});  // 6 / dieFlySpeed 12 = 0.5 s
  EXPECT_TRUE(r->InFlight());
  EXPECT_FALSE(r->attackJudgment->hitBox->enabled());
  int frames = StepUntil([&] { return !r->InFlight(); });
  // One unit at speed 12 takes about 0.083 s, which the 0.1 s tolerance covers. The position is
  // then put exactly on 16.
  EXPECT_NEAR(frames * 0.005f, 0.5f, 0.1f);  // it lands within one unit of the target
  EXPECT_NEAR(r->gameObject()->transform().localPosition.x, 16.f, 1e-4f);
  EXPECT_TRUE(r->attackJudgment->hitBox->enabled());
  EXPECT_TRUE(r->shadow->activeSelf());
}

// The count that matters is 15: fourteen losses leave the unit idle, and the fifteenth staggers it
// only if the coin gives 0.
TEST_F(UnitCombatTest, StaggersComeOnMultiplesOfTheCountOnACoinFlip) {
  for (bool heads : {true, false}) {
    // Rolls are told apart by their range, so the knock-down roll and the coin can be fixed
    // separately; other rolls get their lower bound.
    eng::Random::SetSource([heads](double lo, double hi, bool integer) {
      if (integer && lo == 0 && hi == 1000) return 999.0;  // never a knock-down
      if (integer && lo == 0 && hi == 2) return heads ? 0.0 : 1.0;
      return lo;
    });
    Role* r = Make(UnitKind::LayeredSoldier, 0, 10);
    eng::App::Step();
    int max = r->battleComp->MaxHp();
    for (int i = 1; i <= 14; ++i) SetHp(r, max - i);
    EXPECT_EQ(r->HitCount(), 14);
    EXPECT_EQ(State(r), "Idle");
    SetHp(r, max);  // to full health: not counted
    EXPECT_EQ(r->HitCount(), 14);
    // A loss of 20 points in one write counts as one hit, bringing the count from 14 to 15.
    r->battleComp->attackProp.hp->Value(max - 20);
    eng::App::Step();
    EXPECT_EQ(r->HitCount(), 15);
    EXPECT_EQ(State(r), heads ? "Hit" : "Idle");
    // The source is global, so it is put back before the next unit is made or another test runs.
    eng::Random::SetSource(nullptr);
  }
}

// All four units lose hit points fifteen times, enough for a stagger. The own unit differs from
// the enemy by camp and the skeletal one by kind, and each is only staggered. The leader stands in
// the enemy camp too, so its side is not what spares it.
TEST_F(UnitCombatTest, OnlyEnemyLayeredUnitsAreKnockedDownAndTheLeaderNeverStaggers) {
  eng::Random::SetSource([](double lo, double, bool) { return lo; });  // every chance succeeds
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 10);
  Role* own = Make(UnitKind::LayeredSoldier, 0, 12);
  Role* skeletal = Make(UnitKind::SkeletalSoldier, 1, 14);
  Role* leader = Make(UnitKind::Leader, 1, 16, 0, 0, true);
  eng::App::Step();
  for (Role* r : {enemy, own, skeletal, leader}) {
    int max = r->battleComp->MaxHp();
    for (int i = 1; i <= 15; ++i) SetHp(r, max - i);
  }
  eng::App::Step();
  EXPECT_EQ(State(enemy), "HitDown");
  EXPECT_EQ(State(own), "Hit");
  EXPECT_EQ(State(skeletal), "Hit");
  EXPECT_EQ(State(leader), "Idle");
  // The leader's losses are not even counted, so it can never reach a multiple.
  EXPECT_EQ(leader->HitCount(), 0);
}

}  // namespace
}  // namespace unittest
