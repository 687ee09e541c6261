// Per-frame cost of the motion layers: N concurrent tweens on live objects, N animators with a
// two-state controller (keyed position, rotation, colour; an event per pass), and both together
// as a frame of the main loop would run them. Headless, no renderer.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
// Measures tweens alone, animators alone, and both under App::Step. Each benchmark calls Init to
// empty the global tween list and world, builds its load with StartTweens or StartAnimators, and
// then advances it by 1/60 s per pass. The first two tick their own system directly, which leaves
// the rest of the main loop out of the figure.
void Init() {
  static bool once = [] {
    App::InitForTests(false, 1.f / 60.f);
    return true;
  }();
  (void)once;
  // The benchmark library may call a function several times while it settles on an iteration
  // count, so leftovers are removed on each call. Tweens go before the objects they animate.
  Tweens::KillEverything();
  World::Clear();
}

void StartTweens(int n) {
  for (int i = 0; i < n; ++i) {
    auto* go = GameObject::Create("t" + std::to_string(i));
    auto* sr = go->AddComponent<SpriteRenderer>();
    // Splits the load evenly over four kinds of tween, 500 of each for n = 2000. The loop count of
    // -1 repeats them without end, so the load does not run out during a long measurement.
    switch (i % 4) {
      case 0: DoLocalMove(go, {5, 3, 0}, 2)->SetLoops(-1, LoopType::Yoyo); break;
      case 1: DoScale(go, 2.f, 1.5f)->SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
      case 2: DoLocalRotate(go, 180, 1)->SetLoops(-1); break;
      case 3: DoFade(sr, 0, 0.7f)->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
    }
  }
}

// Swallows animation events like a look component would.
class Sink : public Component {
 public:
  long n = 0;
  // Counts first and compares after, so the first message already gives 1 > 0 and returns true.
  bool OnMessage(const std::string&, const std::any&) override { return ++n > 0; }
};

std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("attack", AnimParamType::Trigger);
  auto idle = std::make_shared<AnimClip>();
  idle->Track(AnimProperty::PosY, {{0, 0}, {0.5f, 0.2f}, {1, 0}});
  idle->Track(AnimProperty::ScaleY, {{0, 1}, {0.5f, 1.05f}, {1, 1}});
  auto attack = std::make_shared<AnimClip>();
  // Lasts 0.5 s, about 30 steps of 1/60 s. Triggers come 60 steps apart, so an attack has time to
  // play out before the next one is requested.
  attack->length = 0.5f;
  attack->loop = false;
  attack->Track(AnimProperty::PosX, {{0, 0}, {0.2f, 0.5f}, {0.5f, 0}});
  attack->Track(AnimProperty::Rotation, {{0, 0}, {0.2f, -20}, {0.5f, 0}});
  attack->Track(AnimProperty::ColorA, {{0, 1}, {0.25f, 0.6f}, {0.5f, 1}});
  attack->AddEvent(0.2f, "Hit").AddEvent(0.5f, "Finished");
  auto& l = c->AddLayer("Base");
  l.AddState("Idle", idle);
  l.AddState("Attack", attack);
  l.AddTransition("Idle", "Attack").When("attack", AnimCondition::If);
  l.AddTransition("Attack", "Idle").ExitTime(1);
  return c;
}

std::vector<Animator*> StartAnimators(int n) {
  // The animators share this one controller, so its clips and states are built once however large
  // n is.
  auto c = Controller();
  std::vector<Animator*> out;
  for (int i = 0; i < n; ++i) {
    auto* go = GameObject::Create("a" + std::to_string(i));
    go->AddComponent<SpriteRenderer>();
    go->AddComponent<Sink>();
    auto* an = go->AddComponent<Animator>();
    an->controller = c;
    // Offsets run from 0 to 49 * 0.013 = 0.637 s and start again at every fiftieth animator.
    // Without them all animators would sit at the same point of the idle clip.
    an->Tick(0.013f * (i % 50));  // spread the phases
    out.push_back(an);
  }
  return out;
}

void BM_Tweens(benchmark::State& st) {
  Init();
  StartTweens((int)st.range(0));
  for (auto _ : st) Tweens::Tick(1.f / 60.f, 1.f / 60.f);
  st.counters["tweens"] = Tweens::ActiveCount();
  Tweens::KillEverything();
  World::Clear();
}
BENCHMARK(BM_Tweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_Animators(benchmark::State& st) {
  Init();
  auto anims = StartAnimators((int)st.range(0));
  long frame = 0;
  for (auto _ : st) {
    // The counter is raised first, so the first attacks come on pass 60 and not on pass 1. Every
    // third animator takes part, which is 167 of 500 (indices 0 to 498).
    if (++frame % 60 == 0)
      for (size_t i = 0; i < anims.size(); i += 3) anims[i]->SetTrigger("attack");
    for (auto* a : anims) a->Tick(1.f / 60.f);
  }
  World::Clear();
}
BENCHMARK(BM_Animators)->Arg(500)->Unit(benchmark::kMicrosecond);

// A whole main-loop frame (components, hooks, tweens, timers) with both loads at once.
void BM_FrameWithBoth(benchmark::State& st) {
  Init();
  StartTweens(2000);
  auto anims = StartAnimators(500);
  long frame = 0;
  for (auto _ : st) {
    if (++frame % 60 == 0)
      for (size_t i = 0; i < anims.size(); i += 3) anims[i]->SetTrigger("attack");
    // The animators are not ticked by hand here, since the step already runs components and
    // tweens; doing both would advance them twice.
    App::Step(1);
  }
  Tweens::KillEverything();
  World::Clear();
}
BENCHMARK(BM_FrameWithBoth)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
