/*
 * Runs the brute-force and the quadtree collision system through the same scenes and checks the
 * contacts they report. A Body wraps a box and appends what it is told to a shared log, while
 * World hides which system is running and refills the tree before a step. The parameterised tests
 * check both systems against the same expectations, several of them down to the order of the
 * reports. The last test moves two equal sets of random bodies and compares the sorted logs after
 * every step. The tests own the bodies; the systems and the tree are given plain pointers to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/physics/BoxShape.h"
#include "foundation/physics/CollisionSystemBrute.h"
#include "foundation/physics/CollisionSystemQuadTree.h"
#include "foundation/physics/QuadTree.h"

using namespace Bulwark::Physics;

namespace {
struct Report {
  int self, other;
  CollisionType type;
  bool first;
  // Orders by the same four fields that equality compares, so two sorted logs are equal exactly
  // when they hold the same reports.
  bool operator<(const Report& o) const {
    return std::tie(self, other, type, first) < std::tie(o.self, o.other, o.type, o.first);
  }
  bool operator==(const Report& o) const {
    return self == o.self && other == o.other && type == o.type && first == o.first;
  }
};

// One object serves both as the system's body and as the tree's entry. ext is half an edge: with
// ext 1 a box centred at x 10 reaches from 9 to 11.
struct Body : ICollisionBody, IQuadTreeBody {
  BoxShape shape;
  int id = -1;
  int name;  // stable name for reports, independent of the system's ids
  bool sleeping = false;
  std::vector<Report>* log;
  std::function<void()> onHit;
  Body(int n, eng::Vec3 c, float ext, std::vector<Report>* l) : shape(Bounds{c, {ext, ext, ext}}, false), name(n), log(l) {}
  int RefId() const override { return id; }
  void SetRefId(int v) override { id = v; }
  bool Sleeping() const override { return sleeping; }
  ICollisionShape& CollisionShape() override { return shape; }
  void OnCollision(const CollisionResult& r, ICollisionBody* other) override {
    // A missing partner is logged as -1. The cast holds because every body registered in these
    // tests is a Body.
    log->push_back({name, other ? static_cast<Body*>(other)->name : -1, r.Type, r.First});
    // Runs after the report is logged, so a handler that changes the system finds its own cause
    // already in the log.
    if (onHit) onHit();
  }
  // The tree is flat and works on x and z; the height is left out.
  eng::Vec2 Position() const override { return {shape.Center().x, shape.Center().z}; }
  ICollisionBody* AsCollisionBody() override { return this; }
  void MoveTo(eng::Vec3 c) { shape.SetCenter(c); }
};

// Both systems behind one interface, with the tree rebuilt before each quadtree step.
struct World {
  bool quad;
  // Declared before sys, which may be given its address, so the tree is destroyed after the
  // system.
  QuadTree tree{{0, 0, 100, 100}, 6, 6};
  std::unique_ptr<CollisionSystem> sys;
  std::vector<Body*> bodies;
  explicit World(bool q) : quad(q) {
    if (q) sys = std::make_unique<CollisionSystemQuadTree>(&tree);
    else sys = std::make_unique<CollisionSystemBrute>();
  }
  void Add(Body* b) {
    // On a refusal the assertion returns from Add, so the body does not reach the list that feeds
    // the tree.
    ASSERT_TRUE(sys->AddBody(b));
    bodies.push_back(b);
  }
  void Remove(Body* b) {
    // The system reports the exits during this call. Leaving the list afterwards keeps the body
    // out of the next tree.
    sys->RemoveBody(b);
    bodies.erase(std::find(bodies.begin(), bodies.end(), b));
  }
  void Step() {
    tree.Clear();
    for (auto* b : bodies) tree.AddBody(b);
    sys->Step();
  }
};

using T = CollisionType;
}  // namespace

class BothSystems : public ::testing::TestWithParam<bool> {};

TEST_P(BothSystems, EnterStayExitOncePerPairAndStep) {
  std::vector<Report> log;
  World w(GetParam());
  Body a(1, {10, 0, 10}, 1, &log), b(2, {11, 0, 10}, 1, &log), c(3, {50, 0, 50}, 1, &log);
  w.Add(&a);
  w.Add(&b);
  w.Add(&c);
  w.Step();
  // The body added later is told first, with first false; then the earlier one, with first true.
  // The third body is far away and appears in no report.
  EXPECT_EQ(log, (std::vector<Report>{{2, 1, T::Enter, false}, {1, 2, T::Enter, true}}));
  log.clear();
  w.Step();
  EXPECT_EQ(log, (std::vector<Report>{{2, 1, T::Stay, false}, {1, 2, T::Stay, true}}));
  log.clear();
  // The first box ends at x 11 and this one now begins there.
  b.MoveTo({12, 0, 10});  // touching face to face still collides
  w.Step();
  EXPECT_EQ(log, (std::vector<Report>{{2, 1, T::Stay, false}, {1, 2, T::Stay, true}}));
  log.clear();
  b.MoveTo({20, 0, 10});
  w.Step();
  EXPECT_EQ(log, (std::vector<Report>{{2, 1, T::Exit, false}, {1, 2, T::Exit, true}}));
  log.clear();
  w.Step();
  w.Step();
  EXPECT_TRUE(log.empty());
}

TEST_P(BothSystems, RemovedBodyReportsItsExit) {
  std::vector<Report> log;
  World w(GetParam());
  Body a(1, {10, 0, 10}, 1, &log), b(2, {11, 0, 10}, 1, &log), c(3, {10, 0, 11}, 1, &log);
  w.Add(&a);
  w.Add(&b);
  w.Add(&c);
  w.Step();
  log.clear();
  // The exits arrive from the removal itself, without a step. Body 2 touched both others, which
  // makes two pairs and four reports.
  w.Remove(&b);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<Report>{{1, 2, T::Exit, true}, {2, 1, T::Exit, false}, {2, 3, T::Exit, true},
                                      {3, 2, T::Exit, false}}));
  log.clear();
  w.Step();  // a and c still touch; nothing about b any more
  EXPECT_EQ(log, (std::vector<Report>{{3, 1, T::Stay, false}, {1, 3, T::Stay, true}}));
}

TEST_P(BothSystems, RemovalFromAHandlerDuringAStep) {
  std::vector<Report> log;
  World w(GetParam());
  // Spans on x are 9 to 11, 10 to 12 and 11 to 13, so all three pairs touch, the outer two face to
  // face.
  Body a(1, {10, 0, 10}, 1, &log), b(2, {11, 0, 10}, 1, &log), c(3, {12, 0, 10}, 1, &log);
  w.Add(&a);
  w.Add(&b);
  w.Add(&c);
  bool removed = false;
  a.onHit = [&] {
    if (!removed) {
      // Set before the removal, because removing b reports an exit to a and so enters this handler
      // again. Otherwise b would be removed twice.
      removed = true;
      w.Remove(&b);
    }
  };
  w.Step();
  // Every Enter that was reported for b has a matching Exit, and b is gone afterwards.
  int enters = 0, exits = 0;
  // The conditional yields the counter itself, so the increment goes to exits for an Exit and to
  // enters for other types. Only the balance is checked, as the removal cuts into the step.
  for (auto& r : log)
    if (r.self == 2) (r.type == T::Exit ? exits : enters)++;
  EXPECT_EQ(enters, exits);
  log.clear();
  w.Step();
  for (auto& r : log) EXPECT_NE(r.self, 2);
  EXPECT_EQ(w.sys->BodyCount(), 2);
}

TEST_P(BothSystems, IdsPastTenThousandStillPairCorrectly) {
  std::vector<Report> log;
  World w(GetParam());
  Body a(1, {10, 0, 10}, 1, &log);
  w.Add(&a);
  std::vector<Report> scratch;
  for (int i = 0; i < 10050; ++i) {  // churn the ids far past 10,000
    Body t(9, {80, 0, 80}, 1, &scratch);
    // Goes straight to the system and past World, so the tree's list never holds this short-lived
    // body.
    ASSERT_TRUE(w.sys->AddBody(&t));
    w.sys->RemoveBody(&t);
  }
  Body b(2, {11, 0, 10}, 1, &log);
  w.Add(&b);
  EXPECT_GT(b.RefId(), 10000);
  w.Step();
  b.MoveTo({30, 0, 30});
  w.Step();
  EXPECT_EQ(log, (std::vector<Report>{{2, 1, T::Enter, false}, {1, 2, T::Enter, true}, {2, 1, T::Exit, false},
                                      {1, 2, T::Exit, true}}));
}

TEST_P(BothSystems, SleepingBodiesAndLineOfSight) {
  std::vector<Report> log;
  World w(GetParam());
  Body a(1, {10, 0, 10}, 1, &log), b(2, {11, 0, 10}, 1, &log);
  // One sleeping partner is enough to silence the pair: the waking body logs nothing either.
  b.sleeping = true;
  w.Add(&a);
  w.Add(&b);
  w.Step();
  EXPECT_TRUE(log.empty());
  // The line along z 10 runs through the boxes and is blocked; the one along z 50 meets nothing.
  EXPECT_FALSE(w.sys->LineOfSight({0, 0, 10}, {20, 0, 10}));
  EXPECT_TRUE(w.sys->LineOfSight({0, 0, 50}, {20, 0, 50}));
  EXPECT_FALSE(w.sys->AddBody(&a));  // already registered
}

INSTANTIATE_TEST_SUITE_P(Systems, BothSystems, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "QuadTree" : "Brute"; });

TEST(CollisionSystemTest, RefusesTheBodyPastTheLimit) {
  std::vector<Report> log;
  CollisionSystemBrute sys;
  std::vector<std::unique_ptr<Body>> bodies;
  for (int i = 0; i <= CollisionSystem::MaxCollisionBodies; ++i)
    bodies.push_back(std::make_unique<Body>(i, eng::Vec3{(float)i, 0, 0}, 0.1f, &log));
  for (int i = 0; i < CollisionSystem::MaxCollisionBodies; ++i) ASSERT_TRUE(sys.AddBody(bodies[(size_t)i].get()));
  EXPECT_FALSE(sys.AddBody(bodies.back().get()));
  // Removing one body makes room for exactly the one refused before. Removing the same body again
  // returns false.
  EXPECT_TRUE(sys.RemoveBody(bodies[0].get()));
  EXPECT_TRUE(sys.AddBody(bodies.back().get()));
  EXPECT_FALSE(sys.RemoveBody(bodies[0].get()));
}

TEST(CollisionSystemTest, QuadTreeAgreesWithBruteOnMovingBodies) {
  // A fixed seed gives the same scene on every run, so a failing step can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0, 100), vel(-1.5f, 1.5f), ext(0.3f, 4.0f);
  std::vector<Report> logB, logQ;
  World brute(false), quad(true);
  std::vector<std::unique_ptr<Body>> bb, qb;
  std::vector<eng::Vec3> v;
  for (int i = 0; i < 300; ++i) {
    eng::Vec3 c{pos(rng), 0, pos(rng)};
    float e = ext(rng);
    bb.push_back(std::make_unique<Body>(i, c, e, &logB));
    qb.push_back(std::make_unique<Body>(i, c, e, &logQ));
    brute.Add(bb.back().get());
    quad.Add(qb.back().get());
    v.push_back({vel(rng), 0, vel(rng)});
  }
  size_t total = 0;
  for (int step = 0; step < 40; ++step) {
    for (size_t i = 0; i < bb.size(); ++i) {
      // The new place is worked out once, from the brute set, and given to both, so the two sets
      // cannot drift apart.
      eng::Vec3 c = bb[i]->shape.Center() + v[i];
      c.x = std::clamp(c.x, -5.f, 105.f);  // a few stray off the map
      c.z = std::clamp(c.z, -5.f, 105.f);
      bb[i]->MoveTo(c);
      qb[i]->MoveTo(c);
    }
    logB.clear();
    logQ.clear();
    brute.Step();
    quad.Step();
    // The systems may find the pairs in different orders, so only the set of reports is compared.
    std::sort(logB.begin(), logB.end());
    std::sort(logQ.begin(), logQ.end());
    ASSERT_EQ(logQ, logB) << "step " << step;
    // Two empty logs would also agree; the total shows that there was something to compare.
    total += logB.size();
  }
  EXPECT_GT(total, 100u);  // the scene really collides
}
