/*
 * Checks the flight helpers from the curve's coefficients through single steps and timed moves to
 * a thrown body that meets a collider. The tests that move objects first fix the step length with
 * InitForTests, because their counts of steps stand for seconds. The timed and physics moves then
 * advance only as App::Step is called.
 */
#include "foundation/tools/MotionHelper.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "foundation/tools/MathTools.h"

using namespace GameScripts::Tools;

TEST(MotionHelperTest, ParabolaPassesThroughStartApexAndTarget) {
  struct Case {
    eng::Vec2 s, t;
    float h;
  };
  for (auto c : std::vector<Case>{{{0, 0}, {4, 0}, 2}, {{-3, 1}, {5, -2}, 3}, {{2, 0}, {-6, 1}, 1.5f}}) {
    auto p = MotionHelper::Parabola(c.s, c.t, c.h, 1);
    // For the first case the curve is y = -0.5 * x * x + 2 * x: 0 at x = 0, 2 at x = 2 and 0 at x
    // = 4.
    auto y = [&](float x) { return p.a * x * x + p.b * x + p.c; };
    EXPECT_NEAR(y(c.s.x), c.s.y, 1e-3);
    EXPECT_NEAR(y(c.t.x), c.t.y, 1e-3);
    // The height is measured from the start at the middle x, so with ends at unequal heights the
    // curve's true top lies off the middle.
    EXPECT_NEAR(y(c.s.x + (c.t.x - c.s.x) / 2), c.s.y + c.h, 1e-3);
    EXPECT_FLOAT_EQ(p.vx, c.t.x - c.s.x);
  }
}

TEST(MotionHelperTest, TimeParabolicMoveArrivesExactlyAndCallsBack) {
  eng::App::InitForTests(false, 0.01f);
  auto go = eng::GameObject::Create("drop");
  int callbacks = 0;
  float yAtHalf = 0;
  MotionHelper::TimeParabolicMove(go->transform(), {4, 0, 0}, MotionArgs{false, 2, 1}, [&] { ++callbacks; }).Forget();
  for (int i = 0; i < 50; ++i) eng::App::Step();
  yAtHalf = go->transform().localPosition.y;
  float xAtHalf = go->transform().localPosition.x;
  EXPECT_NEAR(xAtHalf, 2, 0.1);
  EXPECT_NEAR(yAtHalf, 2, 0.1);
  // Together 120 steps make 1.2 s for a 1 s move, so the object must stop on the target and not
  // run past it.
  for (int i = 0; i < 70; ++i) eng::App::Step();
  EXPECT_EQ(go->transform().localPosition, (eng::Vec3{4, 0, 0}));
  EXPECT_EQ(callbacks, 1);
  eng::GameObject::DestroyImmediate(go);
}

TEST(MotionHelperTest, NearTargetIsComputedToTheRight) {
  eng::App::InitForTests(false, 0.01f);
  auto go = eng::GameObject::Create("near");
  auto step = MotionHelper::ParabolicMove(go->transform(), {-0.05f, 0, 0}, MotionArgs{false, 1, 1});
  auto d = step(0.5f, {});
  EXPECT_NEAR(d.x, 0.05f, 1e-5);  // vx = 0.1 / 1 s, to the right
  eng::GameObject::DestroyImmediate(go);
}

TEST(MotionHelperTest, MathToolsHelpers) {
  auto p = MathTools::GetPointOnCircle(eng::Vec2{0, 0}, 1, 90);
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_EQ(MathTools::GetNumber("攻击+125"), 125);
  EXPECT_EQ(MathTools::GetNumber("无"), 0);
}

TEST(MotionHelperPhysics, AThrownObjectFliesFallsAndLandsOnTheGround) {
  eng::App::InitForTests(false, 1.f / 60.f);
  eng::World::Clear();
  auto* ground = eng::GameObject::Create("ground");
  ground->transform().localPosition = {0, -1.5f, 0};
  // The box is 1 high and centred at -1.5, so its top is at -1, below the stone's start.
  ground->AddComponent<eng::BoxCollider2D>()->size = {40, 1};
  auto* stone = eng::GameObject::Create("stone");
  bool landed = false;
  float highest = 0;
  GameScripts::Tools::MotionHelper::PhysicsMove(stone->transform(), 4, 60, -9.8f, [&] { landed = true; })
      .Forget("throw");
  // At most 240 steps, 4 s, so a stone that never lands fails the test instead of hanging it.
  for (int i = 0; i < 240 && !landed; ++i) {
    eng::App::Step(1);
    highest = std::max(highest, stone->transform().position().y);
  }
  EXPECT_TRUE(landed);
  EXPECT_GT(highest, 0.3f);                                   // it rose first
  EXPECT_NEAR(stone->transform().position().y, -1.f, 0.05f);  // on the ground's top
  EXPECT_GT(stone->transform().position().x, 0.5f);           // thrown forwards
  eng::World::Clear();
}
