// Frame cost of the real camp: the game booted headless like the executable, a fixture save with
// four generals and four squads of 30 soldiers loaded, "MainScene" reached with its ambience
// (guards, eaters, drill, walkers, talks), then N frames of one 1/60 s step each. Every frame is
// split in three: the game's step (updates, ambience, physics, tweens, tasks), the pre-render work
// (canvas layout and the other pre-render hooks) and the draw (our draw list and text, then SDL's
// renderer). The counters give the mean and the 99th percentile of each, in milliseconds; the
// target for the whole frame is 8 ms. BM_CampFrameNoPixels runs the same frames with the draw list
// walked but no pixels made (what headless game runs do), so draw_ms there is our own drawing cost.
//
//   build/camp_bench [--benchmark_min_time=...]      CAMP_BENCH_FRAMES=N (default 600)
//   BENCH_WINDOWED=1 under Xvfb uses the GL renderer instead of the software one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "camp/Module.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "foundation/GlobalScript.h"
#include "foundation/save/LaunchSave.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Split {
  Clock::time_point start, logicEnd, hooksEnd;
};
Split g_split;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Mean(const std::vector<double>& v) { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / v.size(); }
double P99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, (size_t)(v.size() * 0.99))];
}

bool Boot() {
  static bool ok = [] {
    namespace fs = std::filesystem;
    bool windowed = std::getenv("BENCH_WINDOWED") != nullptr;
    if (!windowed) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    fs::path user = fs::temp_directory_path() / ("camp_bench_" + std::to_string(::getpid()));
    fs::remove_all(user);
    eng::AppOptions o;
    o.headless = !windowed;
    o.dataDir = GAME_TEST_DATA_DIR;
    o.userDir = user.string();
    o.fixedDt = 1.f / 60.f;
    o.hasSeed = true;
    o.seed = 1;
    o.loadSave = std::string(GAME_TEST_DATA_DIR) + "/../tests/fixtures/saves/camp_bench";
    GameModules::RegisterGame();
    if (!eng::App::Init(o, "camp bench")) return false;
    eng::Log::SetQuiet(true);
    if (!eng::SceneManager::LoadScene("MenuScene")) return false;
    GameScripts::GlobalScript::Boot();
    GameScripts::LaunchSave::Start(o.loadSave);
    // Up to the camp, then a few seconds for the ambience to settle into its activities.
    for (int i = 0; i < 1200 && eng::SceneManager::CurrentSceneName() != "MainScene"; ++i) eng::App::Step(1);
    if (eng::SceneManager::CurrentSceneName() != "MainScene") return false;
    eng::App::Step(300);
    if (const char* h = std::getenv("CAMP_BENCH_HIDE"))
      if (auto* go = eng::GameObject::Find(h)) go->SetActive(false);
    eng::App::AddHook(eng::Phase::PreRender, [] { g_split.logicEnd = Clock::now(); }, INT_MIN);
    eng::App::AddHook(eng::Phase::PreRender, [] { g_split.hooksEnd = Clock::now(); }, INT_MAX);
    return true;
  }();
  return ok;
}

// pixels: false walks the whole draw list (sorting, culling, text layout, our batching) but asks
// SDL for no pixels, which separates our drawing cost from SDL's rasteriser.
void CampFrames(benchmark::State& st, bool pixels) {
  if (!Boot()) {
    st.SkipWithError("the camp was not reached");
    return;
  }
  eng::Renderer::SetDrawOnlyForScreenshots(!pixels);
  int frames = 600;
  if (const char* n = std::getenv("CAMP_BENCH_FRAMES")) frames = std::max(1, std::atoi(n));
  std::vector<double> total, logic, hooks, draw;
  for (auto _ : st) {
    total.clear();
    logic.clear();
    hooks.clear();
    draw.clear();
    for (int i = 0; i < frames; ++i) {
      g_split.start = Clock::now();
      eng::App::Step(1);
      auto end = Clock::now();
      total.push_back(Ms(end - g_split.start));
      logic.push_back(Ms(g_split.logicEnd - g_split.start));
      hooks.push_back(Ms(g_split.hooksEnd - g_split.logicEnd));
      draw.push_back(Ms(end - g_split.hooksEnd));
    }
    st.SetIterationTime(std::accumulate(total.begin(), total.end(), 0.0) / 1000.0 / frames);
  }
  st.counters["frame_ms"] = Mean(total);
  st.counters["frame_p99_ms"] = P99(total);
  st.counters["step_ms"] = Mean(logic);
  st.counters["step_p99_ms"] = P99(logic);
  st.counters["prerender_ms"] = Mean(hooks);
  st.counters["draw_ms"] = Mean(draw);
  st.counters["draw_p99_ms"] = P99(draw);
  st.counters["ticking"] = (double)eng::World::TickingCount();
  eng::Renderer::SetDrawOnlyForScreenshots(false);
}
void BM_CampFrame(benchmark::State& st) { CampFrames(st, true); }
void BM_CampFrameNoPixels(benchmark::State& st) { CampFrames(st, false); }
BENCHMARK(BM_CampFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CampFrameNoPixels)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
