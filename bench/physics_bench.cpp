// Physics cost of a crowded battle: 500 dynamic bodies (gravity 0) each with two trigger boxes
// (a hit box on layer 9 and a wider detection box on layer 10), wandering in a 60 x 14 field.
// Per frame: one physics step (sync, solve, trigger callbacks) and one overlap query per body
// (its detection box against the hit-box layer), as the battle AI does.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace eng;

namespace {

// Times a crowd of moving bodies in three ways: step with queries, step alone, and queries alone,
// so the two costs can be told apart. Crowd builds the bodies and their trigger boxes and changes
// global physics settings, which its destructor puts back. Bounce keeps the bodies in the field
// before each step, and Queries runs one overlap test per detection box. The Counter on each body
// gives the trigger callbacks a receiver.
class Counter : public Component, public PhysicsListener2D {
 public:
  long enters = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
};

struct Crowd {
  std::vector<Rigidbody2D*> bodies;
  std::vector<BoxCollider2D*> detect;
  // Handed to every query in turn, so one vector serves them all; only the returned counts are
  // used.
  std::vector<Collider2D*> results;
  std::mt19937 rng{7};
  explicit Crowd(int n) {
    App::InitForTests(false, 1.f / 60.f);
    World::Clear();
    // Leaves the explicit Simulate calls in the benchmarks as what advances the bodies.
    Physics2D::SetAutoSimulation(false);
    std::uniform_real_distribution<float> x(-30, 30), y(-7, 7), v(-2, 2);
    for (int i = 0; i < n; ++i) {
      auto* go = GameObject::Create("unit");
      // Braces evaluate left to right, so x is drawn before y. With the fixed seed, crowds of the
      // same size start out alike.
      go->transform().localPosition = {x(rng), y(rng), 0};
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->gravityScale = 0;
      rb->freezeRotation = true;
      rb->velocity = {v(rng), v(rng)};
      go->AddComponent<Counter>();
      // The layer belongs to the object and not to the collider, so each box needs a child of its
      // own.
      auto* hit = GameObject::Create("hit", go);
      hit->layer = 9;
      auto* hb = hit->AddComponent<BoxCollider2D>();
      hb->size = {0.8f, 1.2f};
      hb->isTrigger = true;
      auto* det = GameObject::Create("detect", go);
      det->layer = 10;
      auto* db = det->AddComponent<BoxCollider2D>();
      db->size = {4, 2};
      db->isTrigger = true;
      bodies.push_back(rb);
      detect.push_back(db);
    }
    // Turns off only detection against detection. These boxes are 4 x 2 and would overlap in large
    // numbers, adding pairs that the queries against layer 9 do not need.
    Physics2D::IgnoreLayerCollision(10, 10);
    Physics2D::SyncTransforms();
  }
  ~Crowd() {
    World::Clear();
    // The matrix and the simulation switch are global and would otherwise carry over into the next
    // Crowd.
    Physics2D::ResetCollisionMatrix();
    Physics2D::SetAutoSimulation(true);
  }
  void Bounce() {
    for (auto* rb : bodies) {
      Vec2 p = rb->position();
      // Sets the sign by side instead of flipping it. A body at x = 31 moving at 1.5 gets -1.5 and
      // is at about 30.98 a step later; still outside, it keeps -1.5, where a flip would send it
      // out again.
      if (std::fabs(p.x) > 30) rb->velocity.x = p.x > 0 ? -std::fabs(rb->velocity.x) : std::fabs(rb->velocity.x);
      if (std::fabs(p.y) > 7) rb->velocity.y = p.y > 0 ? -std::fabs(rb->velocity.y) : std::fabs(rb->velocity.y);
    }
  }
  long Queries() {
    long found = 0;
    auto filter = ContactFilter2D::ForLayer(9);
    for (auto* d : detect) found += d->OverlapCollider(filter, results);
    return found;
  }
};

void BM_StepAndQuery(benchmark::State& st) {
  Crowd c((int)st.range(0));
  long found = 0;
  for (auto _ : st) {
    c.Bounce();
    Physics2D::Simulate(1.f / 60.f);
    found += c.Queries();
  }
  st.counters["found/frame"] = benchmark::Counter((double)found / st.iterations());
  st.counters["pairs"] = Physics2D::TouchingPairCount();
}
BENCHMARK(BM_StepAndQuery)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_StepOnly(benchmark::State& st) {
  Crowd c((int)st.range(0));
  for (auto _ : st) {
    c.Bounce();
    Physics2D::Simulate(1.f / 60.f);
  }
}
BENCHMARK(BM_StepOnly)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_QueriesOnly(benchmark::State& st) {
  Crowd c((int)st.range(0));
  // One step before the clock starts; after it the bodies stay put, so each pass repeats the same
  // queries.
  Physics2D::Simulate(1.f / 60.f);
  for (auto _ : st) benchmark::DoNotOptimize(c.Queries());
}
BENCHMARK(BM_QueriesOnly)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
