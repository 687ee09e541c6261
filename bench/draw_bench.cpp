// Frame cost of the sorted draw list: N rotated, tinted sprites over a few sorting layers.
// Headless (software renderer) by default; under Xvfb with the GL renderer when BENCH_WINDOWED=1.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {
// Times Renderer::RenderFrame on a scene of N sprites that stay still, so each pass draws the same
// content. InitOnce sets up SDL and the renderer on its first call and keeps the result for later
// runs. The benchmark clears the world before and after itself, which stops one sprite count from
// leaking into the next.
bool InitOnce() {
  static bool ok = [] {
    bool windowed = std::getenv("BENCH_WINDOWED") != nullptr;
    // SDL_Init reads this variable to choose its video driver, so it must be set first. The final
    // 1 replaces a value already in the environment.
    if (!windowed) setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    RenderOptions o;
    o.headless = !windowed;
    o.width = 1280;
    o.height = 720;
    Assets::SetDataDir(GAME_TEST_DATA_DIR);
    return Renderer::Init(o);
  }();
  return ok;
}

void BM_DrawSprites(benchmark::State& st) {
  if (!InitOnce()) {
    st.SkipWithError("no renderer");
    return;
  }
  World::Clear();
  SortingLayers::Set({"Background", "Default", "Unit", "Front"});
  auto* cam = GameObject::Create("cam");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  auto sprite = Assets::LoadSprite("sandbox/soldier.svg", 200, 0.5f, 0.5f, 64, 64);
  static const char* layers[] = {"Background", "Default", "Unit", "Front"};
  for (int i = 0; i < st.range(0); ++i) {
    auto* g = GameObject::Create("s");
    g->transform().localPosition = {Random::Range(-8.f, 8.f), Random::Range(-4.5f, 4.5f), 0};
    g->transform().localRotation = Random::Range(0.f, 360.f);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    // Deals the layers out in turn, 250 sprites each for N = 1000, so creation order differs from
    // layer order and the sort has work to do.
    sr->sortingLayerName = layers[i % 4];
    sr->sortingOrder = Random::Range(0, 100);
    sr->color = Color{1, Random::Range(0.5f, 1.f), Random::Range(0.5f, 1.f), 1};
  }
  for (auto _ : st) Renderer::RenderFrame();
  World::Clear();
}
BENCHMARK(BM_DrawSprites)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
