// Battle-shaped object work: 200 units of 27 child sprites each (a layered rig three to four levels
// deep), every unit moved every frame. BM_BattleObjects is one frame's object-model work without
// drawing: component updates, late updates, and the world transform of every sprite as the renderer
// asks for it (matrix and position). BM_BattleRenderFrame adds the headless software draw of them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {
constexpr int kUnits = 200;

// Walks its unit back and forth and sways the rig, as a battle unit's controller does.
class UnitMover : public Component {
 public:
  float phase = 0;
  Transform* rig = nullptr;
  void Update() override {
    phase += 1.f / 60.f;
    auto& t = transform();
    t.localPosition.x += std::sin(phase) * 0.05f;
    t.localPosition.y += std::cos(phase * 0.7f) * 0.02f;
    if (rig) rig->localRotation = std::sin(phase * 3.f) * 4.f;
  }
};

struct Battle {
  std::vector<Transform*> sprites;
};

Battle Build(std::shared_ptr<Sprite> look) {
  Battle b;
  static const char* kHead[] = {"hair", "eyes", "brows", "mouth", "beard", "helmet", "plume"};
  static const char* kBody[] = {"armour", "belt", "cape", "back", "shieldArm", "weaponArm", "legL", "legR", "footL",
                                "footR", "quiver", "flag", "sash", "collar"};
  static const char* kArm[] = {"sword", "shield", "gauntlet"};
  for (int u = 0; u < kUnits; ++u) {
    auto* unit = GameObject::Create("unit");
    unit->transform().localPosition = {(float)(u % 20) - 10.f, (float)(u / 20) * 0.8f - 4.f, 0};
    auto* mover = unit->AddComponent<UnitMover>();
    mover->phase = (float)u;
    auto* rig = GameObject::Create("rig", unit);
    mover->rig = &rig->transform();
    auto add = [&](const char* name, GameObject* parent, float x, float y) {
      auto* g = GameObject::Create(name, parent);
      g->transform().localPosition = {x, y, 0};
      auto* sr = g->AddComponent<SpriteRenderer>();
      sr->sprite = look;
      sr->sortingOrder = (int)b.sprites.size() % 27;
      b.sprites.push_back(&g->transform());
      return g;
    };
    auto* body = add("body", rig, 0, 0.3f);
    auto* head = add("head", body, 0, 0.5f);
    for (auto* n : kHead) add(n, head, 0.02f, 0.05f);
    for (auto* n : kBody) add(n, body, 0.05f, -0.1f);
    auto* arm = add("arm", body, 0.2f, 0.1f);
    for (auto* n : kArm) add(n, arm, 0.1f, 0);
  }
  return b;
}

bool InitRenderer() {
  static bool ok = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    RenderOptions o;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
    Assets::SetDataDir(GAME_TEST_DATA_DIR);
    return Renderer::Init(o);
  }();
  return ok;
}

void BM_BattleObjects(benchmark::State& st) {
  World::Clear();
  Time::SetFixedStep(1.f / 60.f);
  auto battle = Build(nullptr);
  float sink = 0;
  for (auto _ : st) {
    Time::BeginFrame(0);
    World::UpdateAll();
    World::LateUpdateAll();
    Transform::ReadScope drawing;  // as the renderer reads them
    for (auto* t : battle.sprites) {
      auto m = t->WorldMatrix();
      sink += m.tx + t->position().z;
    }
  }
  benchmark::DoNotOptimize(sink);
  st.counters["sprites"] = (double)battle.sprites.size();
  World::Clear();
}
BENCHMARK(BM_BattleObjects)->Unit(benchmark::kMicrosecond);

void BM_BattleRenderFrame(benchmark::State& st) {
  if (!InitRenderer()) {
    st.SkipWithError("no renderer");
    return;
  }
  World::Clear();
  Time::SetFixedStep(1.f / 60.f);
  auto* cam = GameObject::Create("cam");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  auto look = Assets::LoadSprite("sandbox/soldier.svg", 200, 0.5f, 0.5f, 8, 8);
  auto battle = Build(look);
  for (auto _ : st) {
    Time::BeginFrame(0);
    World::UpdateAll();
    World::LateUpdateAll();
    Renderer::RenderFrame();
  }
  World::Clear();
}
BENCHMARK(BM_BattleRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
