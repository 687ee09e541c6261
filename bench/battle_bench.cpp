// A crowded battle: 200 units (a leader, two generals and 97 soldiers a side), every one on the AI,
// in the battle sandbox on the plain map, stepped at 1/60 s.
//
//   battle_bench                 headless: simulated seconds per wall second and the cost of one
//                                simulation step, split into the UI's pre-update, the units'
//                                updates (AI and body machines, animators, skills, buffs), the late
//                                updates with timers, tweens and tasks, physics and the end of the
//                                step; then the whole frame with the canvas layout and the
//                                headless draw-list walk. Measuring starts once every unit is on
//                                the field and the sound effects have loaded.
//   battle_bench --draw          the same in a window without vsync (run under Xvfb with
//                                SDL_RENDER_DRIVER=opengl):
//                                frame times with their p50 / p99 and the drawing share, and the
//                                pixels a frame shades (blended and opaque) by what draws them.
//                                SDL and the driver draw on the renderer's own thread: "drawing"
//                                is the main thread's walk that records the frame, and its wait
//                                to hand the frame over while the one before is still drawn.
//   --frames N (default 1800), --sides L,G,S:L,G,S to change the crowd.
//   --warmup N                   steps run before measuring (default 0): skips the opening charge.
//   --frame-log FILE             one line a frame (tab-separated, a header first): the step, the
//                                drawing and its wait for the previous frame's pixels, the GPU
//                                textures made or written and the disk flushes on the main thread,
//                                draw calls, pixels, units and drawables; the slowest frames are
//                                summed up at the end.
//   --pollute MB                 after every measured frame (outside its times and outside
//                                --callgrind's collection) writes MB megabytes, as a drawn frame's
//                                pixels and its present do: headless steps then start from caches
//                                as cold as a drawn frame leaves them (e.g. 16; with
//                                --cache-sim=yes callgrind counts the cache misses this costs).
//   --callgrind                  under `valgrind --tool=callgrind --instr-atstart=no
//                                --collect-atstart=no`, collect only the measured steps (the boot,
//                                the spawning and the warm-up are left out); e.g. --frames 300.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include <SDL.h>

#include "camp/Module.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderThread.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundation/GlobalScript.h"
#include "foundation/Layers.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/sound/SoundManager.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// What the frame log counts of calls that can stall a frame, wrapped below: GPU textures made or
// written (a write to a texture the previous frame still draws from waits for it), pixels read
// back, the present (it waits for the previous frame's rasterising) and disk flushes. Counts and
// times are the main thread's only (the render thread's writes and presents stall no frame).
struct Probes {
  long texturesMade = 0, textureWrites = 0, readBacks = 0, syncs = 0;
  double textureMs = 0, presentMs = 0, syncMs = 0;
};
Probes probes;
const std::thread::id mainThread = std::this_thread::get_id();

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
// Runs `call`, adding its wall time to `ms` when on the main thread.
template <class Call>
auto Timed(double& ms, Call call) {
  if (std::this_thread::get_id() != mainThread) return call();
  auto t0 = Clock::now();
  auto r = call();
  ms += Ms(t0, Clock::now());
  return r;
}

int Units() {
  int n = 0;
  for (const char* name : {"camp0", "camp1"})
    if (auto* g = eng::GameObject::Find(name)) n += g->transform().childCount();
  return n;
}

// A digest of where every unit stands: equal digests mean the same fight, so a change meant only for
// speed can be checked for leaving the battle exactly as it was.
unsigned long long Digest() {
  unsigned long long h = 1469598103934665603ull;
  auto mix = [&](unsigned long long v) { h = (h ^ v) * 1099511628211ull; };
  for (const char* name : {"camp0", "camp1"})
    if (auto* g = eng::GameObject::Find(name))
      for (auto& u : g->children()) {
        eng::Vec3 p = u->transform().position();
        mix((unsigned long long)(long long)std::llround(p.x * 1000));
        mix((unsigned long long)(long long)std::llround(p.y * 1000));
      }
  return h;
}

// What the physics step works on at the end: the colliders in the world and the contacts Box2D
// keeps (pairs whose boxes overlap, each tested every step), by the pair of layers, busiest first.
void PrintContacts() {
  struct Count {
    int layerA, layerB;
    bool sensor;
    int pairs = 0, touching = 0;
  };
  std::vector<Count> counts;
  int total = 0, touching = 0;
  for (b2Contact* k = eng::physics_detail::World().GetContactList(); k; k = k->GetNext()) {
    auto* a = eng::physics_detail::FromFixture(k->GetFixtureA());
    auto* b = eng::physics_detail::FromFixture(k->GetFixtureB());
    if (!a || !b) continue;
    int la = a->gameObject()->layer, lb = b->gameObject()->layer;
    if (la > lb) std::swap(la, lb);
    bool sensor = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const Count& c) { return c.layerA == la && c.layerB == lb && c.sensor == sensor; });
    if (it == counts.end()) it = counts.insert(counts.end(), Count{la, lb, sensor});
    ++it->pairs;
    ++total;
    if (k->IsTouching()) ++it->touching, ++touching;
  }
  std::sort(counts.begin(), counts.end(), [](const Count& x, const Count& y) { return x.pairs > y.pairs; });
  std::printf("physics at the end: %d colliders in the world, %d contacts (%d touching)\n",
              eng::Physics2D::ColliderCount(), total, touching);
  auto name = [](int l) {
    const char* n = GameScripts::Layers::LayerToName(l);
    return std::string(n && *n ? n : std::to_string(l).c_str());
  };
  for (size_t i = 0; i < counts.size() && i < 6; ++i)
    std::printf("  %-14s x %-14s %-7s %5d contacts, %5d touching\n", name(counts[i].layerA).c_str(),
                name(counts[i].layerB).c_str(), counts[i].sensor ? "trigger" : "solid", counts[i].pairs,
                counts[i].touching);
}

// What a drawable is, for the pixel count: the map's parallax layers and ground by name, the UI's
// graphics, and the rest by sorting layer.
struct PixelTally {
  std::string kind;
  double blended = 0, opaque = 0, triangles = 0, drawables = 0;
};

// The tallies in the order their kinds were first met. A frame of the opening clash has thousands
// of drawables: what their class is (a UI graphic, a component) is asked once per class, and a
// sorting layer's tally is found by its index.
struct PixelTallies {
  std::vector<PixelTally> tallies;
  struct Class {
    const std::type_info* type;
    bool ui, component;
  };
  std::vector<Class> classes;
  std::vector<int> byLayer;  // a layer's tally, -1 while none
  unsigned long long layersVersion = ~0ull;
  int ui = -1, overlays = -1, ground = -1;

  int Named(const std::string& kind) {
    auto it = std::find_if(tallies.begin(), tallies.end(), [&](const PixelTally& t) { return t.kind == kind; });
    if (it == tallies.end()) it = tallies.insert(tallies.end(), PixelTally{kind});
    return (int)(it - tallies.begin());
  }
  int Named(int& cached, const char* kind) { return cached >= 0 ? cached : (cached = Named(std::string(kind))); }
  const Class& ClassOf(const eng::Drawable& d) {
    const std::type_info& type = typeid(d);
    for (const Class& c : classes)
      if (*c.type == type) return c;
    classes.push_back({&type, dynamic_cast<const eng::ui::Graphic*>(&d) != nullptr,
                       dynamic_cast<const eng::Component*>(&d) != nullptr});
    return classes.back();
  }
  int Of(const eng::DrawnPixels& p) {
    if (!p.drawable) return Named(overlays, "overlays");
    const Class& k = ClassOf(*p.drawable);
    if (k.ui) return Named(ui, "ui");
    if (k.component) {
      eng::GameObject* go = dynamic_cast<const eng::Component*>(p.drawable)->gameObject();
      eng::GameObject* parent = go ? go->parent() : nullptr;
      if (parent && parent->name == "scrollLayer") return Named("parallax " + go->name);
      if (go && go->name == "ground") return Named(ground, "ground");
    }
    const auto& names = eng::SortingLayers::Names();
    if (p.layer < 0 || p.layer >= (int)names.size()) return Named("layer " + std::to_string(p.layer));
    if (layersVersion != eng::SortingLayers::Version()) {
      layersVersion = eng::SortingLayers::Version();
      byLayer.assign(names.size(), -1);
    }
    int& t = byLayer[(size_t)p.layer];
    return t >= 0 ? t : (t = Named("layer " + names[(size_t)p.layer]));
  }
};

void AddPixels(PixelTallies& tallies) {
  for (const auto& p : eng::Renderer::FramePixels()) {
    PixelTally& t = tallies.tallies[(size_t)tallies.Of(p)];
    t.blended += p.blended;
    t.opaque += p.opaque;
    t.triangles += p.triangles;
    t.drawables += 1;
  }
}

void PrintPixels(const std::vector<PixelTally>& tallies, int frames, eng::Vec2 screen) {
  if (frames <= 0 || tallies.empty()) return;
  double screenPx = std::max(1.f, screen.x * screen.y), blended = 0, opaque = 0;
  for (const auto& t : tallies) blended += t.blended, opaque += t.opaque;
  std::printf("pixels a frame: %.2f M blended + %.2f M opaque = %.1f screens (%.0fx%.0f)\n", blended / frames / 1e6,
              opaque / frames / 1e6, (blended + opaque) / frames / screenPx, screen.x, screen.y);
  for (const auto& t : tallies)
    std::printf("  %-22s %6.3f M blended %6.3f M opaque (%4.2f screens), %5.0f drawables, %6.0f triangles\n",
                t.kind.c_str(), t.blended / frames / 1e6, t.opaque / frames / 1e6, (t.blended + t.opaque) / frames / screenPx,
                t.drawables / frames, t.triangles / frames);
}

// CPU time of the whole process (every thread: the GL rasteriser's workers too), ms.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// One frame of the frame log.
struct FrameRow {
  int frame = 0;
  double total = 0, step = 0, canvas = 0, draw = 0, present = 0, textureMs = 0, syncMs = 0, cpu = 0;
  long texturesMade = 0, textureWrites = 0, readBacks = 0, syncs = 0;
  int calls = 0, units = 0, drawables = 0, front = 0;
  double blended = 0, opaque = 0;  // M pixels
  bool Events() const { return texturesMade + textureWrites + readBacks + syncs > 0; }
};

void WriteFrameLog(const std::string& path, const std::vector<FrameRow>& rows) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    std::printf("frame log: cannot write %s\n", path.c_str());
    return;
  }
  std::fprintf(f,
               "frame\tframe_ms\tstep_ms\tcanvas_ms\tdraw_ms\tpresent_ms\ttextures_made\ttexture_writes\tread_backs\t"
               "texture_ms\tsyncs\tsync_ms\tdraw_calls\tblended_mpx\topaque_mpx\tunits\tdrawables\tfront_drawables\t"
               "cpu_ms\n");
  for (const auto& r : rows)
    std::fprintf(f, "%d\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%ld\t%ld\t%ld\t%.3f\t%ld\t%.3f\t%d\t%.3f\t%.3f\t%d\t%d\t%d\t%.1f\n",
                 r.frame, r.total, r.step, r.canvas, r.draw, r.present, r.texturesMade, r.textureWrites, r.readBacks,
                 r.textureMs, r.syncs, r.syncMs, r.calls, r.blended, r.opaque, r.units, r.drawables, r.front, r.cpu);
  std::fclose(f);
}

double Pct(std::vector<double> v, double p);

// The slowest frames and what they had, and how the frames with a texture made or written, a read
// back or a disk flush compare with the others.
void PrintSlowFrames(std::vector<FrameRow> rows) {
  if (rows.empty()) return;
  std::vector<double> quiet, busy;
  for (const auto& r : rows) (r.Events() ? busy : quiet).push_back(r.total);
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / (double)v.size();
  };
  std::printf("frames with a texture made or written, a read-back or a flush to disk: %zu, mean %.2f ms, max %.2f; "
              "the others: mean %.2f, p99 %.2f\n",
              busy.size(), mean(busy), busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end()), mean(quiet),
              Pct(quiet, 0.99));
  std::sort(rows.begin(), rows.end(), [](const FrameRow& a, const FrameRow& b) { return a.total > b.total; });
  std::printf("slowest frames:  frame   total    step    draw present  tex(made/writes/reads ms)  syncs(ms)  calls  "
              "Mpx units front   cpu\n");
  for (size_t i = 0; i < rows.size() && i < 12; ++i) {
    const auto& r = rows[i];
    std::printf("                %6d %7.2f %7.2f %7.2f %7.2f  %3ld/%3ld/%2ld %7.2f  %6ld(%6.2f) %5d %5.2f %5d %5d %5.1f\n",
                r.frame, r.total, r.step, r.draw, r.present, r.texturesMade, r.textureWrites, r.readBacks, r.textureMs,
                r.syncs, r.syncMs, r.calls, r.blended + r.opaque, r.units, r.front, r.cpu);
  }
}

double Pct(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5));
  return v[i];
}
}  // namespace

// The wrapped calls (this program's definitions come before the libraries' for every caller).
extern "C" {
SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
  static auto next = Next<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
  if (std::this_thread::get_id() == mainThread) ++probes.texturesMade;
  return Timed(probes.textureMs, [&] { return next(r, format, access, w, h); });
}
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* surface) {
  static auto next = Next<decltype(&SDL_CreateTextureFromSurface)>("SDL_CreateTextureFromSurface");
  if (std::this_thread::get_id() == mainThread) ++probes.texturesMade;
  return Timed(probes.textureMs, [&] { return next(r, surface); });
}
int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
  static auto next = Next<decltype(&SDL_UpdateTexture)>("SDL_UpdateTexture");
  if (std::this_thread::get_id() == mainThread) ++probes.textureWrites;
  return Timed(probes.textureMs, [&] { return next(t, rect, pixels, pitch); });
}
int SDL_RenderReadPixels(SDL_Renderer* r, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
  static auto next = Next<decltype(&SDL_RenderReadPixels)>("SDL_RenderReadPixels");
  if (std::this_thread::get_id() == mainThread) ++probes.readBacks;
  return Timed(probes.textureMs, [&] { return next(r, rect, format, pixels, pitch); });
}
void SDL_RenderPresent(SDL_Renderer* r) {
  static auto next = Next<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
  Timed(probes.presentMs, [&] { return next(r), 0; });
}
int fdatasync(int fd) {
  if (std::this_thread::get_id() == mainThread) ++probes.syncs;
  return Timed(probes.syncMs, [&] { return (int)syscall(SYS_fdatasync, fd); });
}
int fsync(int fd) {
  if (std::this_thread::get_id() == mainThread) ++probes.syncs;
  return Timed(probes.syncMs, [&] { return (int)syscall(SYS_fsync, fd); });
}
}

int main(int argc, char** argv) {
  bool draw = false;
  int frames = 1800;
  int warmup = 0;
  bool callgrind = false;
  std::string frameLog;
  size_t polluteBytes = 0;
  std::string sides = "1,2,97:1,2,97";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--draw")) draw = true;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--sides") && i + 1 < argc) sides = argv[++i];
    else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc) warmup = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--callgrind")) callgrind = true;
    else if (!std::strcmp(argv[i], "--frame-log") && i + 1 < argc) frameLog = argv[++i];
    else if (!std::strcmp(argv[i], "--pollute") && i + 1 < argc) polluteBytes = (size_t)std::max(0, std::atoi(argv[++i])) << 20;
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
  // Drawn frames are measured for what they cost, not for how long the swap waits for the display's
  // next refresh: with vsync every frame that fits is stretched to the refresh interval, and even an
  // empty field reads 16-17 ms.
  if (draw) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  GameModules::RegisterGame();
  if (!eng::App::Init(o, "battle bench")) return 1;
  // Headless like the game's --headless: the draw list is walked, pixels are not made.
  if (!draw) eng::Renderer::SetDrawOnlyForScreenshots(true);
  eng::Log::SetMinLevel(eng::LogLevel::Warning);
  if (!eng::SceneManager::LoadScene("battlesandbox")) return 2;
  eng::GameObject* boot = GameScripts::GlobalScript::Boot();

  // Phase marks inside one frame, in the order they pass:
  //   pre      PreUpdate hooks (canvas refresh and the UI's input)
  //   units    World::UpdateAll: every Update (AI and body machines, animators, skills, buffs)
  //   late     Update hooks, LateUpdateAll, LateUpdate hooks (rx, tweens), the tasks' resumption
  //   physics  the Physics hooks (sync, step, contact callbacks)
  //   rest     scene manager tick, end-of-frame destroys, EndOfFrame hooks
  //   canvas   PreRender hooks (canvas layout before drawing)
  //   walk     the renderer's draw-list walk (headless: what records texts and click targets)
  enum Mark { kPre0, kPre1, kUpd, kPhys0, kPhys1, kRender0, kRender1, kMarks };
  Clock::time_point m[kMarks];
  constexpr int kFirst = -(1 << 20), kLast = 1 << 20;
  eng::App::AddHook(eng::Phase::PreUpdate, [&] { m[kPre0] = Clock::now(); }, kFirst);
  eng::App::AddHook(eng::Phase::PreUpdate, [&] { m[kPre1] = Clock::now(); }, kLast);
  eng::App::AddHook(eng::Phase::Update, [&] { m[kUpd] = Clock::now(); }, kFirst);
  eng::App::AddHook(eng::Phase::Physics, [&] { m[kPhys0] = Clock::now(); }, kFirst);
  eng::App::AddHook(eng::Phase::Physics, [&] { m[kPhys1] = Clock::now(); }, kLast);
  eng::App::AddHook(eng::Phase::PreRender, [&] { m[kRender0] = Clock::now(); }, kFirst);
  eng::App::AddHook(eng::Phase::PreRender, [&] { m[kRender1] = Clock::now(); }, kLast);

  int want = 0;
  {
    int a[6] = {0};
    std::sscanf(sides.c_str(), "%d,%d,%d:%d,%d,%d", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    for (int v : a) want += v;
  }
  // The sound effects load one a frame after the boot: wait for them too, so that their decoding
  // is not counted as the fight's.
  auto* sound = boot ? boot->GetComponent<GameScripts::Managers::SoundManager>() : nullptr;
  auto soundsLoading = [&] { return sound && sound->totalCount > 0 && (int)sound->clipCount() < sound->totalCount; };
  for (int f = 0; f < 2000 && (Units() < want || soundsLoading() || (sound && sound->totalCount == 0 && f < 30)); ++f)
    eng::App::RunFrameAfter(1.0 / 60.0);
  int start = Units();
  std::printf("units on the field: %d (of %d)%s\n", start, want, soundsLoading() ? ", sounds still loading" : "");
  for (int f = 0; f < warmup; ++f) eng::App::RunFrameAfter(1.0 / 60.0);
  if (warmup > 0) std::printf("after %d warm-up steps: %d units\n", warmup, Units());
  if (callgrind) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
  }

  if (draw) eng::Renderer::SetCountPixels(true);
  PixelTallies pixels;
  std::vector<double> frame, step, pre, upd, late, phys, rest, canvas, walk, renderWait, calls;
  std::vector<FrameRow> rows;
  const double cpu0 = ProcessCpuMs();
  for (int f = 0; f < frames; ++f) {
    const Probes before = probes;
    const double cpuBefore = frameLog.empty() ? 0 : ProcessCpuMs();
    auto t0 = Clock::now();
    eng::App::RunFrameAfter(1.0 / 60.0);
    auto t1 = Clock::now();
    if (!frameLog.empty()) {
      FrameRow r;
      r.frame = f;
      r.total = Ms(t0, t1);
      r.step = Ms(t0, m[kRender0]);
      r.canvas = Ms(m[kRender0], m[kRender1]);
      r.draw = Ms(m[kRender1], t1);
      // The wait for the frame before: the present on the main thread, or, with a render thread,
      // handing the frame over while it still drew the one before.
      r.present = probes.presentMs - before.presentMs + eng::RenderThreadWaitMs();
      r.texturesMade = probes.texturesMade - before.texturesMade;
      r.textureWrites = probes.textureWrites - before.textureWrites;
      r.readBacks = probes.readBacks - before.readBacks;
      r.textureMs = probes.textureMs - before.textureMs;
      r.syncs = probes.syncs - before.syncs;
      r.syncMs = probes.syncMs - before.syncMs;
      r.cpu = ProcessCpuMs() - cpuBefore;
      r.calls = eng::Renderer::LastDrawCount();
      r.units = Units();
      for (const auto& p : eng::Renderer::FramePixels()) {
        r.blended += p.blended / 1e6, r.opaque += p.opaque / 1e6, ++r.drawables;
        const auto& names = eng::SortingLayers::Names();
        if (p.drawable && p.layer >= 0 && p.layer < (int)names.size() && names[(size_t)p.layer] == "Front") ++r.front;
      }
      rows.push_back(r);
    }
    frame.push_back(Ms(t0, t1));
    step.push_back(Ms(t0, m[kRender0]));
    pre.push_back(Ms(m[kPre0], m[kPre1]));
    upd.push_back(Ms(m[kPre1], m[kUpd]));
    late.push_back(Ms(m[kUpd], m[kPhys0]));
    phys.push_back(Ms(m[kPhys0], m[kPhys1]));
    rest.push_back(Ms(m[kPhys1], m[kRender0]));
    canvas.push_back(Ms(m[kRender0], m[kRender1]));
    walk.push_back(Ms(m[kRender1], t1));
    renderWait.push_back(eng::RenderThreadWaitMs());
    calls.push_back((double)eng::Renderer::LastDrawCount());
    if (draw) AddPixels(pixels);
    if (polluteBytes > 0) {
      static std::vector<unsigned char> junk(polluteBytes);
      if (callgrind) CALLGRIND_TOGGLE_COLLECT;
      std::memset(junk.data(), f & 0xff, junk.size());
      if (callgrind) CALLGRIND_TOGGLE_COLLECT;
    }
  }
  const double cpuPerFrame = frames > 0 ? (ProcessCpuMs() - cpu0) / frames : 0;
  if (callgrind) {
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
  }
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / (double)v.size();
  };
  double stepMean = mean(step), frameMean = mean(frame);
  auto line = [&](const char* what, const std::vector<double>& v, double of) {
    std::printf("  %-56s %7.3f ms (%3.0f %%)\n", what, mean(v), of > 0 ? 100 * mean(v) / of : 0.0);
  };
  std::printf("frames: %d (%.1f s simulated), units at the end: %d, positions digest %016llx\n", frames,
              frames / 60.0, Units(), Digest());
  std::printf("simulation step: mean %.3f ms, p50 %.3f, p99 %.3f -> %.1f simulated s per wall s\n", stepMean,
              Pct(step, 0.5), Pct(step, 0.99), stepMean > 0 ? (1000.0 / 60.0) / stepMean : 0.0);
  line("ui pre-update (canvas refresh, input):", pre, stepMean);
  line("units' updates (AI, body machines, animators, skills):", upd, stepMean);
  line("late updates, timers, tweens, tasks:", late, stepMean);
  line("physics (sync, step, contact callbacks):", phys, stepMean);
  line("scene tick, end-of-frame destroys:", rest, stepMean);
  std::printf("whole frame%s: mean %.3f ms, p50 %.3f, p99 %.3f -> %.1f simulated s per wall s\n",
              draw ? " (drawn)" : " (headless renderer)", frameMean, Pct(frame, 0.5), Pct(frame, 0.99),
              frameMean > 0 ? (1000.0 / 60.0) / frameMean : 0.0);
  line("simulation step:", step, frameMean);
  line("canvas layout before drawing:", canvas, frameMean);
  line(draw ? "drawing:" : "draw-list walk:", walk, frameMean);
  std::printf("  drawing p99 %.3f ms\n", Pct(walk, 0.99));
  // With GL the frame is drawn on the render thread: the main thread records it, then hands it over
  // once the frame before is done.
  if (eng::RenderThreadRunning()) line("of it, waiting for the render thread:", renderWait, frameMean);
  PrintContacts();
  if (draw) std::printf("draw calls a frame: mean %.0f, p99 %.0f\n", mean(calls), Pct(calls, 0.99));
  if (draw) PrintPixels(pixels.tallies, frames, eng::Renderer::ScreenSize());
  std::printf("cpu a frame, all threads: %.1f ms\n", cpuPerFrame);
  if (!frameLog.empty()) {
    WriteFrameLog(frameLog, rows);
    PrintSlowFrames(rows);
  }
  eng::App::Shutdown();
  // Records still on their way to the disk would make the folder again after it is removed.
  GameScripts::AtomicFile::WaitForWrites();
  std::error_code ec;
  std::filesystem::remove_all(o.userDir, ec);
  return 0;
}
