// A crowded battle: 200 units (a leader, two generals and 97 soldiers a side), every one on the AI,
// in the battle sandbox on the plain map, stepped at 1/60 s.
//
//   battle_bench                 headless: simulated seconds per wall second and the cost of one
//                                simulation step, split into the units' updates (AI and body
//                                machines, skills, buffs), the late updates with timers, tweens and
//                                tasks, and physics.
//   battle_bench --draw          the same in a window (run under Xvfb with SDL_RENDER_DRIVER=opengl):
//                                frame times with their p50 / p99 and the drawing share.
//   --frames N (default 1800), --sides L,G,S:L,G,S to change the crowd.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "camp/Module.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "foundation/GlobalScript.h"

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

int Units() {
  int n = 0;
  for (const char* name : {"camp0", "camp1"})
    if (auto* g = eng::GameObject::Find(name)) n += g->transform().childCount();
  return n;
}

double Pct(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5));
  return v[i];
}
}  // namespace

int main(int argc, char** argv) {
  bool draw = false;
  int frames = 1800;
  std::string sides = "1,2,97:1,2,97";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--draw")) draw = true;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--sides") && i + 1 < argc) sides = argv[++i];
  }
  eng::AppOptions o;
  o.headless = !draw;
  o.dataDir = GAME_TEST_DATA_DIR;
  o.userDir = "/tmp/battle_bench_user_" + std::to_string((long)getpid());
  o.fixedDt = 1.f / 60.f;
  o.seed = 11;
  o.hasSeed = true;
  o.width = 1280;
  o.height = 720;
  o.extra = {"--sides", sides, "--flag", "100000", "--map", "Map_平原"};
  GameModules::RegisterGame();
  if (!eng::App::Init(o, "battle bench")) return 1;
  // Headless like the game's --headless: the draw list is walked, pixels are not made.
  if (!draw) eng::Renderer::SetDrawOnlyForScreenshots(true);
  eng::Log::SetMinLevel(eng::LogLevel::Warning);
  if (!eng::SceneManager::LoadScene("battlesandbox")) return 2;
  GameScripts::GlobalScript::Boot();

  // Phase marks: update start, update end, physics start, physics end, render start.
  Clock::time_point tPre, tUpd, tPhys0, tPhys1, tRender;
  eng::App::AddHook(eng::Phase::PreUpdate, [&] { tPre = Clock::now(); }, 1 << 20);
  eng::App::AddHook(eng::Phase::Update, [&] { tUpd = Clock::now(); }, -(1 << 20));
  eng::App::AddHook(eng::Phase::Physics, [&] { tPhys0 = Clock::now(); }, -(1 << 20));
  eng::App::AddHook(eng::Phase::Physics, [&] { tPhys1 = Clock::now(); }, 1 << 20);
  eng::App::AddHook(eng::Phase::PreRender, [&] { tRender = Clock::now(); }, 1 << 20);

  int want = 0;
  {
    int a[6] = {0};
    std::sscanf(sides.c_str(), "%d,%d,%d:%d,%d,%d", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    for (int v : a) want += v;
  }
  for (int f = 0; f < 2000 && Units() < want; ++f) eng::App::RunFrameAfter(1.0 / 60.0);
  int start = Units();
  std::printf("units on the field: %d (of %d)\n", start, want);

  std::vector<double> frame, step, upd, late, phys, render, calls;
  for (int f = 0; f < frames; ++f) {
    auto t0 = Clock::now();
    eng::App::RunFrameAfter(1.0 / 60.0);
    auto t1 = Clock::now();
    frame.push_back(Ms(t0, t1));
    step.push_back(Ms(t0, tRender));
    upd.push_back(Ms(tPre, tUpd));
    late.push_back(Ms(tUpd, tPhys0));
    phys.push_back(Ms(tPhys0, tPhys1));
    render.push_back(Ms(tRender, t1));
    calls.push_back((double)eng::Renderer::LastDrawCount());
  }
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / (double)v.size();
  };
  double stepMean = mean(step);
  std::printf("frames: %d (%.1f s simulated), units at the end: %d, battle time counter %s\n", frames, frames / 60.0,
              Units(), "");
  std::printf("simulation step: mean %.3f ms, p50 %.3f, p99 %.3f -> %.1f simulated s per wall s\n", stepMean,
              Pct(step, 0.5), Pct(step, 0.99), stepMean > 0 ? (1000.0 / 60.0) / stepMean : 0.0);
  std::printf("  units' updates (AI, body machines, skills, buffs): %.3f ms (%.0f %%)\n", mean(upd),
              100 * mean(upd) / stepMean);
  std::printf("  late updates, timers, tweens, tasks:               %.3f ms (%.0f %%)\n", mean(late),
              100 * mean(late) / stepMean);
  std::printf("  physics:                                           %.3f ms (%.0f %%)\n", mean(phys),
              100 * mean(phys) / stepMean);
  std::printf("whole frame%s: mean %.3f ms, p50 %.3f, p99 %.3f; drawing mean %.3f ms, p99 %.3f\n",
              draw ? " (drawn)" : " (headless renderer)", mean(frame), Pct(frame, 0.5), Pct(frame, 0.99), mean(render),
              Pct(render, 0.99));
  if (draw) std::printf("draw calls a frame: mean %.0f, p99 %.0f\n", mean(calls), Pct(calls, 0.99));
  eng::App::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(o.userDir, ec);
  return 0;
}
