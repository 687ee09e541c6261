/*
 * Carries the program from its command line to its exit, with one AppState behind S() shared by
 * the functions here. The parsed options go to Init, which starts the layers and runs the
 * registered start-up functions; Run then repeats RunFrame until the quit flag is set, and
 * Shutdown undoes the start. RunFrame measures the real time passed, RunFrameAfter turns it into
 * simulation steps and one render, and SimulationStep calls the hooks phase by phase. Quit only
 * sets a flag, so the frame under way still finishes.
 */
#include "engine/core/App.h"
#include "engine/tween/Tweens.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "engine/async/Task.h"
#include "engine/automation/Automation.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Assets.h"
#include "engine/render/SpriteSheet.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
// One registered callback. Hooks of different phases share one list; within a phase they stand in
// ascending order, and equal orders keep their order of registration.
struct Hook {
  Phase phase;
  int order;
  int id;
  std::function<void()> f;
};
struct AppState {
  AppOptions opts;
  bool quit = false;
  int exitCode = 0;
  // Replaced, never changed in place: a phase walks the list it found while its hooks add or
  // remove hooks (those take effect from the next phase on), without copying it.
  std::shared_ptr<const std::vector<Hook>> hooks = std::make_shared<const std::vector<Hook>>();
  int nextHook = 1;
  std::vector<std::function<void()>> initFns, shutdownFns;
  uint64_t lastTicks = 0;
  double accumulated = 0;  // real time not yet simulated (accumulated-step mode)
  std::unique_ptr<ScriptRunner> script;
  bool sdlInit = false;
};
// A function-local static is built on first use, so hooks and start-up functions can be registered
// even from static initialisers in other source files.
AppState& S() {
  static AppState s;
  return s;
}
void RunHooks(Phase p) {
  std::shared_ptr<const std::vector<Hook>> hooks = S().hooks;  // kept whole while hooks add/remove hooks
  for (auto& h : *hooks)
    if (h.phase == p) {
      try {
        h.f();
      } catch (const std::exception& e) {
        // The exception stops here, so the later hooks of the phase still run.
        Log::Error(std::string("exception in frame hook: ") + e.what());
      }
    }
}
}  // namespace

const char* App::HelpText() {
  return "Options:\n"
         "  --headless            no window, no sound device (SDL dummy drivers)\n"
         "  --data-dir DIR        the game's data folder (default: the shipped assets)\n"
         "  --user-dir DIR        where saves and settings live (default ~/.local/share/warlords-camp)\n"
         "  --fixed-dt SECONDS    one step of SECONDS per frame whatever real time passed (repeatable\n"
         "                        runs); without it the game steps 1/60 s at a time from real time\n"
         "  --seed N              seed of the random source\n"
         "  --script FILE         run an automation script (see README)\n"
         "  --log FILE            also write the log to FILE\n"
         "  --max-frames N        stop after N frames (a running script then fails)\n"
         "  --window WxH          window size (default 1280x720)\n"
         "  --fullscreen          start fullscreen (F11 toggles)\n"
         "  --scene NAME          start in the named scene (test scenes: sandbox, gallery, motiondemo,\n"
         "                        worlddemo, widgetdemo, QuadtreeDemo, looks, skilldemo, skillbattle,\n"
         "                        unitdemo)\n"
         "  --load-save DIR       copy the save folder DIR in as a new save and load it as an archive is\n"
         "                        loaded, once start-up has finished (scripted runs from a known save)\n"
         "  --help                this text\n";
}

// Writes into `o` while walking argv, so options before a bad one stay set. After a false return
// the program should end with `exitCode`: 0 for --help, 2 for a missing or bad value.
bool App::ParseOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
  exitCode = 0;
  // Moves i on to the value, so the loop does not read it as an option of its own.
  auto need = [&](int& i, const char* name) -> const char* {
    if (i + 1 >= argc) {
      std::cerr << "option " << name << " needs a value\n";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Declared outside the try so that the handler below can name the value that failed to
    // convert.
    const char* v = nullptr;
    try {
      if (a == "--headless") o.headless = true;
      else if (a == "--fullscreen") o.fullscreen = true;
      else if (a == "--help" || a == "-h") {
        std::cout << HelpText();
        exitCode = 0;
        return false;
      } else if (a == "--data-dir") {
        if (!(v = need(i, "--data-dir"))) return exitCode = 2, false;
        o.dataDir = v;
      } else if (a == "--user-dir") {
        if (!(v = need(i, "--user-dir"))) return exitCode = 2, false;
        o.userDir = v;
      } else if (a == "--fixed-dt") {
        if (!(v = need(i, "--fixed-dt"))) return exitCode = 2, false;
        o.fixedDt = std::stof(v);
        // std::stof throws the same type for text that is no number, so format and range errors
        // end in one handler.
        if (o.fixedDt <= 0 || o.fixedDt > 1) throw std::invalid_argument("fixed-dt");
      } else if (a == "--seed") {
        if (!(v = need(i, "--seed"))) return exitCode = 2, false;
        o.seed = std::stoull(v);
        o.hasSeed = true;
      } else if (a == "--script") {
        if (!(v = need(i, "--script"))) return exitCode = 2, false;
        o.script = v;
      } else if (a == "--log") {
        if (!(v = need(i, "--log"))) return exitCode = 2, false;
        o.logFile = v;
      } else if (a == "--max-frames") {
        if (!(v = need(i, "--max-frames"))) return exitCode = 2, false;
        o.maxFrames = std::stol(v);
      } else if (a == "--window") {
        if (!(v = need(i, "--window"))) return exitCode = 2, false;
        // "1280x720" is cut at the x into 1280 and 720.
        std::string s = v;
        auto x = s.find('x');
        if (x == std::string::npos) throw std::invalid_argument("window");
        o.width = std::stoi(s.substr(0, x));
        o.height = std::stoi(s.substr(x + 1));
        if (o.width < 320 || o.height < 200 || o.width > 8192 || o.height > 8192) throw std::invalid_argument("window");
      } else if (a == "--scene") {
        if (!(v = need(i, "--scene"))) return exitCode = 2, false;
        o.scene = v;
      } else if (a == "--load-save") {
        if (!(v = need(i, "--load-save"))) return exitCode = 2, false;
        o.loadSave = v;
      } else {
        o.extra.push_back(a);
      }
    } catch (const std::exception&) {
      std::cerr << "bad value for " << a << (v ? std::string(": ") + v : "") << "\n";
      exitCode = 2;
      return false;
    }
  }
  return true;
}

// The order matters: the log file is opened first so that messages from the later steps reach it,
// and the driver variables are set before SDL_Init reads them. After a false return the layers
// already started stay up until Shutdown.
bool App::Init(const AppOptions& o, const std::string& title) {
  auto& s = S();
  s.opts = o;
  if (!o.logFile.empty()) Log::SetFile(o.logFile);
  if (o.headless) {
    // The 0 keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  Random::Seed(o.hasSeed ? o.seed : (uint64_t)SDL_GetPerformanceCounter());
  Time::Reset();
  Time::SetFixedStep(o.fixedDt);
  if (!o.dataDir.empty()) Assets::SetDataDir(o.dataDir);
  if (!o.userDir.empty()) Assets::SetUserDir(o.userDir);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error(std::string("SDL init failed: ") + SDL_GetError());
    return false;
  }
  // Set before the steps that can still fail, so that Shutdown also closes SDL after a half-done
  // start.
  s.sdlInit = true;
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  RenderOptions ro;
  ro.headless = o.headless;
  ro.width = o.width;
  ro.height = o.height;
  ro.fullscreen = o.fullscreen;
  ro.title = title;
  if (!Renderer::Init(ro)) return false;
  if (!o.script.empty()) {
    s.script = std::make_unique<ScriptRunner>();
    if (!s.script->Load(o.script)) {
      Log::Error("script could not be read or parsed: " + o.script);
      s.exitCode = 2;
      return false;
    }
  }
  // Walks a copy: a start-up function may register another without upsetting the loop, but one
  // added at this point is not run.
  auto fns = s.initFns;
  for (auto& f : fns) f();
  // Taken last, so the time spent starting up does not count towards the first frame.
  s.lastTicks = SDL_GetPerformanceCounter();
  return true;
}

// Can be called again between tests: clocks, quit flag and accumulator start afresh, while a
// renderer that is already up is kept. Registered hooks stay, and the OnInit functions are not run
// here.
void App::InitForTests(bool withRenderer, float fixedDt) {
  auto& s = S();
  Log::SetQuiet(true);
  Time::Reset();
  Time::SetFixedStep(fixedDt);
  if (withRenderer && !Renderer::Ready()) {
    // The 1 replaces what the environment says, so a test run uses the dummy drivers whatever the
    // shell has set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    RenderOptions ro;
    ro.headless = true;
    Renderer::Init(ro);
    s.sdlInit = true;
  }
  s.quit = false;
  s.accumulated = 0;
}

void App::Step(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}
void App::StepReal(double realSeconds) { RunFrameAfter(realSeconds); }

namespace {
// One simulation step: clocks, input (events only on the frame's first step, so a press is seen
// once), the automation script, updates, timers and tweens, task waits, physics, scene loads and
// end-of-step destroys.
void SimulationStep(float realDelta, bool firstOfFrame) {
  auto& s = S();
  Time::BeginFrame(realDelta);
  Input::BeginFrame();
  if (firstOfFrame) {
    // Stepped before the poll loop, so that SDL events a command queues are picked up in this same
    // step.
    if (s.script) s.script->Step();
    if (s.sdlInit) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) App::Quit(0);
        // A held key sends repeats; without the last test the window would keep flipping. The
        // press still goes on to Input afterwards.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
          Renderer::ToggleFullscreen();
        Input::HandleEvent(&e);
      }
    }
  }
  RunHooks(Phase::PreUpdate);
  World::UpdateAll();
  RunHooks(Phase::Update);
  World::LateUpdateAll();
  RunHooks(Phase::LateUpdate);
  TickTasks();
  RunHooks(Phase::Physics);
  SceneManager::Tick();
  World::FlushDestroys();
  RunHooks(Phase::EndOfFrame);
}
}  // namespace

int App::StepsFor(double& accumulated, double realDelta) {
  accumulated += std::max(0.0, realDelta);
  // The small term keeps rounding from losing a step: an accumulator a hair under 1/60 s still
  // counts as one. The subtraction below can then fall just under zero, hence its clamp.
  int n = (int)std::floor(accumulated / kSimulationStep + 1e-6);
  if (n > kMaxStepsPerFrame) {
    accumulated = 0;  // a very slow frame: the rest is dropped, the game runs slower instead
    return kMaxStepsPerFrame;
  }
  accumulated = std::max(0.0, accumulated - n * kSimulationStep);
  return n;
}

void App::RunFrame() {
  auto& s = S();
  uint64_t now = SDL_GetPerformanceCounter();
  // While lastTicks is still 0 there is nothing to measure from, so the frame counts as exactly
  // one step.
  double real = s.lastTicks ? (double)(now - s.lastTicks) / (double)SDL_GetPerformanceFrequency() : kSimulationStep;
  s.lastTicks = now;
  RunFrameAfter(real);
}

void App::RunFrameAfter(double realSeconds) {
  auto& s = S();
  if (Time::fixedStep()) {
    SimulationStep(0, true);  // --fixed-dt: one step of the given size per frame
  } else {
    // On a fast display n can be 0: no step runs and no input is read, yet the frame is still
    // rendered. When several steps are due, a quit during one skips the rest.
    int n = StepsFor(s.accumulated, realSeconds);
    for (int i = 0; i < n && !(i > 0 && s.quit); ++i) SimulationStep((float)kSimulationStep, i == 0);
  }
  RunHooks(Phase::PreRender);
  if (Renderer::Ready()) Renderer::RenderFrame();
  Automation::EndFrame();
  // Looked at after the render, so the frame of the script's last command is complete. A quit that
  // came earlier keeps its own exit code.
  if (s.script && s.script->Finished() && !s.quit) Quit(s.script->ExitCode());
}

int App::Run() {
  auto& s = S();
  while (!s.quit) {
    RunFrame();
    // Reaching the limit is a failure only while a script is unfinished; otherwise the run ends
    // with 0.
    if (s.opts.maxFrames > 0 && Time::frameCount() >= s.opts.maxFrames && !s.quit) {
      if (s.script && !s.script->Finished()) {
        s.script->Fail("the run reached --max-frames before the script ended");
        Quit(1);
      } else {
        Quit(0);
      }
    }
    if (!s.opts.headless && !Time::fixedStep() && !s.quit) {
      // The renderer waits for vsync; this keeps a software fallback near 60 fps.
      uint64_t el = SDL_GetPerformanceCounter() - s.lastTicks;
      // lastTicks was taken as the frame began, so el is the time spent on it. With 5 ms of work
      // the delay is 10 ms, since the cast drops the half.
      double ms = 1000.0 * el / SDL_GetPerformanceFrequency();
      if (ms < 15.5) SDL_Delay((Uint32)(15.5 - ms));
    }
  }
  return s.exitCode;
}

// The first call decides the exit code; a later Quit(0), for instance from closing the window,
// cannot hide a script's failure.
void App::Quit(int code) {
  if (!S().quit) S().exitCode = code;
  S().quit = true;
}
bool App::Quitting() { return S().quit; }
const AppOptions& App::options() { return S().opts; }

// Shutdown functions run newest first, so a layer ends before those registered ahead of it. Cached
// textures go before the renderer that made them, and SDL itself goes last.
void App::Shutdown() {
  auto& s = S();
  auto fns = s.shutdownFns;
  for (auto it = fns.rbegin(); it != fns.rend(); ++it) (*it)();
  // Running tweens and waits hold suspended coroutine frames: end them while the objects they
  // touch still exist, then once more for whatever the objects' destruction started.
  Tweens::KillEverything();
  ClearWaits();
  World::Clear();
  Tweens::KillEverything();
  ClearWaits();
  Assets::ClearCache();
  SpriteSheets::Clear();
  Fonts::Shutdown();
  Renderer::Shutdown();
  s.script.reset();
  if (s.sdlInit) {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    // Cleared so that a second Shutdown does not quit SDL again.
    s.sdlInit = false;
  }
}

// Inserts before the first hook of the same phase with a greater order, or at the end of the list.
// With orders 0 and 10 present, a new 0 lands between them. The returned id is what RemoveHook
// takes.
int App::AddHook(Phase p, std::function<void()> f, int order) {
  auto& s = S();
  int id = s.nextHook++;
  Hook h{p, order, id, std::move(f)};
  auto v = std::make_shared<std::vector<Hook>>(*s.hooks);
  auto it = v->begin();
  while (it != v->end() && (it->phase != p || it->order <= order)) ++it;
  v->insert(it, std::move(h));
  s.hooks = std::move(v);
  return id;
}
// An unknown id changes nothing. A phase already under way walks the old list and may still call
// the removed hook, so whatever the hook captures must outlive that phase.
void App::RemoveHook(int id) {
  auto& s = S();
  auto v = std::make_shared<std::vector<Hook>>(*s.hooks);
  v->erase(std::remove_if(v->begin(), v->end(), [&](const Hook& h) { return h.id == id; }), v->end());
  s.hooks = std::move(v);
}
void App::OnInit(std::function<void()> f) { S().initFns.push_back(std::move(f)); }
void App::OnShutdown(std::function<void()> f) { S().shutdownFns.push_back(std::move(f)); }

}  // namespace eng
