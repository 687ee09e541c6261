#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"

using namespace eng;

namespace {
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.1f);
    World::Clear();
    Random::Seed(3);
  }
  void TearDown() override { World::Clear(); }
  ParticleSystem* Make(GameObject* parent = nullptr) {
    auto* go = GameObject::Create("ps", parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->settings.burst = 5;
    ps->settings.rate = 10;
    ps->settings.duration = 1;
    ps->settings.loop = false;
    ps->settings.lifetime = 0.45f;
    ps->settings.spread = 0;
    ps->settings.direction = 0;  // to the right
    ps->settings.gravity = {0, 0};
    return ps;
  }
};

TEST_F(Particles, BurstRateAndLifetime) {
  auto* ps = Make();
  App::Step(1);
  EXPECT_EQ(ps->particleCount(), 6);  // the burst and one from the rate
  App::Step(4);
  EXPECT_EQ(ps->particleCount(), 10);  // the burst is 0.4 s old: still there
  App::Step(1);
  EXPECT_EQ(ps->particleCount(), 5);  // burst and the first rate particle gone at 0.5 s
  App::Step(20);
  EXPECT_FALSE(ps->IsAlive());  // not looping: one cycle, then the last particles die
}

TEST_F(Particles, MirroredByTheParentsFacing) {
  auto* unit = GameObject::Create("unit");
  auto* ps = Make(unit);
  ps->settings.rate = 0;
  ps->settings.burst = 1;
  ps->settings.lifetime = 10;
  unit->transform().localScale.x = -1;  // facing left
  App::Step(1);
  ASSERT_EQ(ps->particleCount(), 1);
  float x0 = ps->particles()[0].pos.x;
  ps->settings.gravity = {1, 0};
  ps->Simulate(1);
  auto p = ps->particles()[0];
  EXPECT_LT(p.pos.x, x0);   // emitted to the left
  EXPECT_LT(p.vel.x, -2.5f);  // and the sideways gravity is mirrored too: it speeds the particle up
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, StopAndRestartWithChildren) {
  auto* root = Make();
  auto* child = Make(root->gameObject());
  App::Step(2);
  EXPECT_GT(child->particleCount(), 0);
  root->Stop();
  EXPECT_FALSE(child->isPlaying());
  int before = child->particleCount();
  App::Step(1);
  EXPECT_LE(child->particleCount(), before);  // no new ones
  root->Restart();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 0);
  root->Stop(false);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
}
}  // namespace
