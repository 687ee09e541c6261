// The pure rules of skills: cooldowns, the release walk, the cast slowdown, the lobbed flight and
// the straight motion of release objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/skill/LocationProjectile.h"
#include "battle/skill/SkillRules.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"

using namespace GameScripts;
using namespace GameScripts::Game::RoleSkills;
using B = OperateButtonType;

// The share is elapsed time over cd, held at 1, while readiness needs strictly more than cd. With
// cd 2 and last 10, now 11 reads 0.5, now 12 reads 1 but is not ready, and 12.01 is ready. A full
// share therefore does not imply that the skill can be cast.
TEST(SkillRules, CooldownReadsOnGameTime) {
  struct Case {
    float cd, last, now;
    float percent;
    bool ready;
  };
  const Case cases[] = {
      {2, 10, 10, 0, false},    {2, 10, 11, 0.5f, false}, {2, 10, 12, 1, false},  // exactly cd: not yet
      {2, 10, 12.01f, 1, true}, {2, 10, 30, 1, true},     {0, 10, 10, 1, false},  // cd 0 reads 1, no NaN
      {0, 10, 10.001f, 1, true}, {-1, 10, 10, 1, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("cd " + std::to_string(c.cd) + " last " + std::to_string(c.last) + " now " + std::to_string(c.now));
    float p = Rules::CdPercent(c.now, c.last, c.cd);
    // With cd 0 and now equal to last, a plain division would be 0 / 0, so NaN gets its own check.
    EXPECT_FALSE(std::isnan(p));
    EXPECT_NEAR(p, c.percent, 1e-5f);
    EXPECT_EQ(Rules::CooledDown(c.now, c.last, c.cd), c.ready);
  }
}

// Slots are walked in order. One whose button is not pressed is uncast, one whose button is
// pressed is asked, and the first to agree is cast and ends the walk. Slots after it are neither
// asked nor uncast. A special cast or a crouching look stops the walk before it touches any slot.
TEST(SkillRules, ReleaseWalkOrder) {
  struct Case {
    const char* what;
    bool castingSpecial, crouching;
    B pressed;
    std::vector<B> slots;
    std::vector<bool> castable;
    int cast;
    std::vector<int> asked, uncast;
  };
  // Two slots share the Attack button, so a refusal by slot 0 can be seen passing the press on to
  // slot 1.
  const std::vector<B> std4{B::Attack, B::Attack, B::Skill1, B::Skill2};
  const Case cases[] = {
      {"nothing pressed stops every slot", false, false, B::None, std4, {1, 1, 1, 1}, -1, {}, {0, 1, 2, 3}},
      {"attack casts the first attack slot", false, false, B::Attack, std4, {1, 1, 1, 1}, 0, {0}, {}},
      {"an inactive first slot falls through", false, false, B::Attack, std4, {0, 1, 1, 1}, 1, {0, 1}, {}},
      {"skill button passes the attacks", false, false, B::Skill2, std4, {1, 1, 1, 1}, 3, {3}, {0, 1, 2}},
      {"a cooling skill falls through to nothing", false, false, B::Skill1, std4, {1, 1, 0, 1}, -1, {2}, {0, 1, 3}},
      {"two buttons: the earlier slot wins", false, false, B::Attack | B::Skill2, std4, {1, 1, 1, 1}, 0, {0}, {}},
      {"None slot always answers", false, false, B::Skill2, {B::Attack, B::None, B::Skill2}, {1, 1, 1}, 1, {1}, {0}},
      {"a special skill being cast blocks", true, false, B::Attack, std4, {1, 1, 1, 1}, -1, {}, {}},
      {"a crouching look blocks", false, true, B::Skill1, std4, {1, 1, 1, 1}, -1, {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> asked, uncast, casts;
    int got = Rules::WalkRelease(
        c.castingSpecial, c.crouching, c.pressed, c.slots,
        [&](int i) {
          // Recorded before answering, so the list also holds the slots that refused: with slot 0
          // uncastable, Attack gives {0, 1}.
          asked.push_back(i);
          return (bool)c.castable[i];
        },
        [&](int i) { casts.push_back(i); }, [&](int i) { uncast.push_back(i); });
    EXPECT_EQ(got, c.cast);
    EXPECT_EQ(casts.size(), c.cast < 0 ? 0u : 1u);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(uncast, c.uncast);
  }
}

// Flooring happens after the sign is applied: 333 x 0.5 is 166.5, and -166.5 floors to -167, where
// truncation would give -166.
TEST(SkillRules, CastSlowdownIsTheFlooredNegativeShare) {
  EXPECT_EQ(Rules::CastSlowdown(500, 0.6f), -300);
  EXPECT_EQ(Rules::CastSlowdown(333, 0.5f), -167);
  EXPECT_EQ(Rules::CastSlowdown(400, 0), 0);
}

// Time is distance over speed, 6 / 3 = 2. The horizontal speed covers the distance in that time, 6
// / 2 = 3, and the upward speed is half of gravity times time, 10 x 2 / 2 = 10. Flying left
// changes only the sign of x.
TEST(SkillRules, LobFlightTimeAndLaunchSpeed) {
  auto right = Rules::Lob({0, 0}, {6, 0}, 3);
  EXPECT_FLOAT_EQ(right.time, 2);
  EXPECT_FLOAT_EQ(right.speed.x, 3);
  EXPECT_FLOAT_EQ(right.speed.y, 10);
  auto left = Rules::Lob({4, 1}, {-2, 1}, 3);
  EXPECT_FLOAT_EQ(left.time, 2);
  EXPECT_FLOAT_EQ(left.speed.x, -3);
  EXPECT_FLOAT_EQ(left.speed.y, 10);
  // A zero speed or a target on the start point lands at once instead of dividing by zero.
  EXPECT_EQ(Rules::Lob({0, 0}, {6, 0}, 0).time, 0);
  EXPECT_EQ(Rules::Lob({1, 1}, {1, 1}, 3).time, 0);
}

TEST(SkillRules, LobbedProjectileLandsOnItsTarget) {
  eng::App::InitForTests(false, 0.02f);
  eng::World::Clear();
  auto* root = eng::GameObject::Create("lob");
  auto* p = root->AddComponent<LocationProjectile>();
  auto* mover = eng::GameObject::Create("mover", root);
  auto* sign = eng::GameObject::Create("sign", root);
  p->mover = mover->ref();
  p->locationSign = sign->ref();
  p->shotSpeed = 3;
  int landed = 0;
  p->Launch({0, 0}, {6, 0}, [&](auto*) { ++landed; });
  EXPECT_EQ(mover->transform().localScale.x, -1);  // faces its flight to the right
  float top = 0;
  // 300 steps of 0.01 give 3 s for a 2 s flight, so a projectile that never lands fails the count
  // below instead of looping forever.
  for (int i = 0; i < 300 && p->_flying; ++i) {
    p->Step(0.01f);
    top = std::max(top, mover->transform().position().y);
  }
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(mover->transform().position().x, 6, 0.05f);
  // Gravity is integrated per step (about 10 x t x dt low at the end); the hit is at the marker.
  EXPECT_NEAR(mover->transform().position().y, 0, 0.25f);
  EXPECT_NEAR(top, 5, 0.15f);  // apex 5 t^2 / 4 with t = 2
  // The marker hangs beside the mover, not under it, so it stays on the target while the mover
  // flies.
  EXPECT_NEAR(sign->transform().position().x, 6, 1e-4f);
  // A plain TEST has no tear-down, so the objects must be removed here or they would stay in the
  // world for the next test.
  eng::World::Clear();
}

// The face multiplies x only: {3, 1} with face -1 gives {-3, 1}, and a vertical direction is left
// as it is. Whether there is motion is asked of the direction itself, before any face is applied.
TEST(SkillRules, ReleaseObjectMotionFollowsTheFace) {
  struct Case {
    eng::Vec2 dir;
    float face;
    eng::Vec2 v;
    bool moves;
  };
  const Case cases[] = {{{3, 1}, -1, {-3, 1}, true}, {{3, 1}, 1, {3, 1}, true}, {{0, -6}, -1, {0, -6}, true},
                        {{0, 0}, 1, {0, 0}, false}};
  for (auto& c : cases) {
    auto v = Rules::LineVelocity(c.dir, c.face);
    EXPECT_FLOAT_EQ(v.x, c.v.x);
    EXPECT_FLOAT_EQ(v.y, c.v.y);
    EXPECT_EQ(Rules::HasMotion(c.dir), c.moves);
  }
}
