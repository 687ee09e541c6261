// Quadtree against brute-force collision detection with n moving bodies (200, 2,000, 10,000).
// One step = move every body, (quadtree only) rebuild the tree, then the system's Step. Bodies are
// boxes of size 1.25 on a square map whose side grows with sqrt(n), so the contact density stays the
// same. After the runs the table of per-step times and brute/quadtree ratios is printed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "foundation/physics/BoxShape.h"
#include "foundation/physics/CollisionSystemBrute.h"
#include "foundation/physics/CollisionSystemQuadTree.h"
#include "foundation/physics/QuadTree.h"

using namespace Bulwark::Physics;

namespace {
struct Body : ICollisionBody, IQuadTreeBody {
  BoxShape shape{Bounds{{0, 0, 0}, {0.625f, 0.625f, 0.625f}}, false};
  eng::Vec3 vel;
  int id = -1;
  long contacts = 0;
  int RefId() const override { return id; }
  void SetRefId(int v) override { id = v; }
  bool Sleeping() const override { return false; }
  ICollisionShape& CollisionShape() override { return shape; }
  void OnCollision(const CollisionResult& r, ICollisionBody*) override {
    if (r.Type != CollisionType::Exit) ++contacts;
  }
  eng::Vec2 Position() const override { return {shape.Center().x, shape.Center().z}; }
  ICollisionBody* AsCollisionBody() override { return this; }
};

struct Scene {
  float side;
  std::vector<std::unique_ptr<Body>> bodies;
  explicit Scene(int n) : side(std::sqrt((float)n) * 4.f) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> p(0, side), v(-0.2f, 0.2f);
    for (int i = 0; i < n; ++i) {
      auto b = std::make_unique<Body>();
      b->shape.SetCenter({p(rng), 0, p(rng)});
      b->vel = {v(rng), 0, v(rng)};
      bodies.push_back(std::move(b));
    }
  }
  void Move() {
    for (auto& b : bodies) {
      eng::Vec3 c = b->shape.Center() + b->vel;
      if (c.x < 0 || c.x > side) b->vel.x = -b->vel.x;
      if (c.z < 0 || c.z > side) b->vel.z = -b->vel.z;
      b->shape.SetCenter(c);
    }
  }
  long Contacts() const {
    long n = 0;
    for (auto& b : bodies) n += b->contacts;
    return n;
  }
};

void BM_Brute(benchmark::State& state) {
  Scene scene((int)state.range(0));
  CollisionSystemBrute sys;
  for (auto& b : scene.bodies) sys.AddBody(b.get());
  long steps = 0;
  for (auto _ : state) {
    scene.Move();
    sys.Step();
    ++steps;
  }
  state.counters["contacts/step"] = (double)scene.Contacts() / 2.0 / (double)steps;
}

void BM_QuadTree(benchmark::State& state) {
  Scene scene((int)state.range(0));
  QuadTree tree({0, 0, scene.side, scene.side}, 6, 6);
  CollisionSystemQuadTree sys(&tree);
  for (auto& b : scene.bodies) sys.AddBody(b.get());
  long steps = 0;
  for (auto _ : state) {
    scene.Move();
    tree.Clear();
    for (auto& b : scene.bodies) tree.AddBody(b.get());
    sys.Step();
    ++steps;
  }
  state.counters["contacts/step"] = (double)scene.Contacts() / 2.0 / (double)steps;
}

BENCHMARK(BM_Brute)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadTree)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Collects the per-step times of this run to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<long, double>> ms;  // name -> n -> ms per step
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      std::string name = r.run_name.function_name;
      long n = std::stol(r.run_name.args);
      ms[name][n] = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  std::printf("\n%8s %14s %14s %10s\n", "bodies", "brute ms/step", "quad ms/step", "ratio");
  for (auto& [n, q] : rep.ms["BM_QuadTree"]) {
    auto it = rep.ms["BM_Brute"].find(n);
    if (it == rep.ms["BM_Brute"].end()) continue;
    std::printf("%8ld %14.4f %14.4f %9.1fx\n", n, it->second, q, it->second / q);
  }
  benchmark::Shutdown();
  return 0;
}
