// The application: command-line options, start-up of the engine layers, and the one main loop.
//
// The game simulates in fixed steps of 1/60 s: each frame adds the real time that passed to an
// accumulator and runs as many whole steps as it holds (at most 4; after a slower frame the rest is
// dropped), then renders once. So a slow frame under a software renderer changes nothing in the
// outcome, only how many steps one picture shows. `--fixed-dt` overrides this with exactly one step
// of the given size per frame, whatever real time passed (repeatable scripted runs, tests).
//
// Step order: clocks, input events and the automation script (first step of a frame only), PreUpdate
// hooks (UI routing), component Start/Update, Update hooks, LateUpdate, LateUpdate hooks (timers,
// tweens), task waits, Physics hooks, scene loads, end-of-step destroys, EndOfFrame hooks.
// Then once a frame: PreRender hooks, render.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
  bool headless = false;
  std::string dataDir;
  std::string userDir;
  float fixedDt = 0;
  uint64_t seed = 0;
  bool hasSeed = false;
  std::string script;
  std::string logFile;
  long maxFrames = 0;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string scene;  // start in this registered scene instead of the game's first one
  std::string loadSave;  // a save folder to copy in and load once start-up has finished
  std::vector<std::string> extra;  // unrecognised arguments, for the game
};

enum class Phase { PreUpdate, Update, LateUpdate, Physics, PreRender, EndOfFrame };

class App {
 public:
  // Parses argv. Returns false (and prints why) on bad options; sets `exitCode` for --help.
  static bool ParseOptions(int argc, char** argv, AppOptions& out, int& exitCode);
  static const char* HelpText();
  // Boots the engine layers from options (log, seed, clocks, data dir, window/headless).
  static bool Init(const AppOptions& o, const std::string& title);
  // Runs frames until Quit. Returns the exit code.
  static int Run();
  static void RunFrame();
  // One frame as if `realSeconds` of real time had passed since the last one (tests, benchmarks).
  static void RunFrameAfter(double realSeconds);
  static constexpr double kSimulationStep = 1.0 / 60.0;
  static constexpr int kMaxStepsPerFrame = 4;
  // Whole steps due for an accumulator after `realDelta` more seconds; updates the accumulator.
  static int StepsFor(double& accumulated, double realDelta);
  static void Quit(int code = 0);
  static bool Quitting();
  static const AppOptions& options();
  static void Shutdown();

  static int AddHook(Phase p, std::function<void()> f, int order = 0);
  static void RemoveHook(int id);
  // Called once after Init, in registration order (engine layers set themselves up here).
  static void OnInit(std::function<void()> f);
  static void OnShutdown(std::function<void()> f);

  // For tests: runs the engine without a window and advances frames by hand.
  static void InitForTests(bool withRenderer = false, float fixedDt = 1.f / 60.f);
  static void Step(int frames = 1);
  // One frame after `realSeconds` of real time, simulated in fixed steps (needs fixedDt 0).
  static void StepReal(double realSeconds);
};

}  // namespace eng
