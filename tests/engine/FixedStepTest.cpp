// The accumulated fixed step: the same battle-like motion lands on the same positions per game
// second whether the frames come at 20, 60 or an uneven rate, and a very slow frame runs at most
// four steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace eng;

namespace {
// Walks towards its foe with growing speed (so the path depends on the step size) and stops in range.
class Walker : public Component {
 public:
  Ref<GameObject> foe;
  float speed = 0;
  Rigidbody2D* rb = nullptr;
  void Update() override {
    auto* f = foe.get();
    if (!f || !rb) return;
    Vec2 d = f->transform().position().xy() - transform().position().xy();
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    speed = std::min(6.f, speed + 4.f * Time::deltaTime());
    rb->velocity = dist > 1.5f ? Vec2{d.x / dist * speed, d.y / dist * speed} : Vec2{0, 0};
  }
};

// Writes down every unit's position whenever game time passes a whole second.
class Recorder : public Component {
 public:
  std::vector<Ref<GameObject>> units;
  std::vector<Vec2> samples;
  int nextSecond = 1;
  void LateUpdate() override {
    if (Time::time() + 1e-4f < (float)nextSecond) return;
    for (auto& u : units) samples.push_back(u->transform().position().xy());
    ++nextSecond;
  }
};

std::vector<Vec2> RunBattle(const std::vector<double>& frameTimes, int seconds) {
  App::InitForTests(false, 0);  // no --fixed-dt: the accumulator decides the steps
  World::Clear();
  Physics2D::setGravity({0, 0});
  auto* rec = GameObject::Create("recorder")->AddComponent<Recorder>();
  std::vector<GameObject*> units;
  for (int i = 0; i < 6; ++i) {
    auto* go = GameObject::Create("unit" + std::to_string(i));
    go->transform().localPosition = {i % 2 ? 8.f : -8.f, (float)(i / 2) * 1.7f - 2.f, 0};
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    auto* w = go->AddComponent<Walker>();
    w->rb = rb;
    units.push_back(go);
    rec->units.push_back(go->ref());
  }
  for (size_t i = 0; i < units.size(); ++i) units[i]->GetComponent<Walker>()->foe = units[i ^ 1]->ref();
  for (size_t f = 0; rec->nextSecond <= seconds; ++f) App::StepReal(frameTimes[f % frameTimes.size()]);
  auto out = rec->samples;
  World::Clear();
  return out;
}
}  // namespace

TEST(FixedStep, SamePositionsPerGameSecondAtAnyFrameRate) {
  auto at60 = RunBattle({1.0 / 60}, 3);
  ASSERT_EQ(at60.size(), 18u);
  EXPECT_GT(std::fabs(at60[0].x - (-8.f)), 1.f);  // they did move
  struct Case {
    const char* name;
    std::vector<double> frames;
  } cases[] = {
      {"20 fps", {1.0 / 20}},
      {"uneven frames", {1.0 / 30, 1.0 / 90, 1.0 / 45, 0.004, 1.0 / 24}},
      {"144 fps", {1.0 / 144}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = RunBattle(c.frames, 3);
    ASSERT_EQ(got.size(), at60.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, at60[i].x) << i;
      EXPECT_EQ(got[i].y, at60[i].y) << i;
    }
  }
}

TEST(FixedStep, StepsPerFrameFollowRealTimeAndASlowFrameRunsAtMostFour) {
  struct Case {
    double real;
    int steps;
  } cases[] = {{1.0 / 60, 1}, {1.0 / 20, 3}, {0.004, 0}, {1.0 / 30, 2}, {0.5, 4}};
  for (auto& c : cases) {
    double acc = 0;
    EXPECT_EQ(App::StepsFor(acc, c.real), c.steps) << c.real;
    EXPECT_GE(acc, 0);
    EXPECT_LT(acc, App::kSimulationStep);  // after a capped frame nothing is carried over
  }
  // Short frames add up to a step.
  double acc = 0;
  int total = 0;
  for (int i = 0; i < 4; ++i) total += App::StepsFor(acc, 1.0 / 240);
  EXPECT_EQ(total, 1);
  // A frame with no step still draws, and the clocks move by whole steps only.
  App::InitForTests(false, 0);
  float t0 = Time::time();
  App::StepReal(0.004);
  EXPECT_EQ(Time::time(), t0);
  App::StepReal(0.5);
  EXPECT_NEAR(Time::time() - t0, 4.0 / 60, 1e-5);
}
