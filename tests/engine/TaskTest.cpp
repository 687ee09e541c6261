#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
class Tasks : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.1f);
    World::Clear();
    ClearWaits();
  }
  void TearDown() override {
    ClearWaits();
    World::Clear();
    Time::setTimeScale(1);
  }
};

Task<int> AddLater(std::vector<std::string>& log, std::string id, float s, int v) {
  log.push_back(id + " start");
  co_await Delay(s);
  log.push_back(id + " end");
  co_return v;
}

// Coroutines take their state as parameters: a capturing lambda would die before its frame.
Task<void> SetAfterGame(bool& flag, float s) {
  co_await Delay(s);
  flag = true;
}
Task<void> SetAfterReal(bool& flag, float s) {
  co_await DelayReal(s);
  flag = true;
}
Task<void> CountFrames(int& steps) {
  for (;;) {
    co_await NextFrame();
    ++steps;
  }
}
Task<int> AwaitOrMinusOne(Task<void> t) {
  try {
    co_await t;
  } catch (const TaskCanceled&) {
    co_return -1;
  }
  co_return 1;
}

Task<void> Boom() {
  co_await NextFrame();
  throw std::runtime_error("kaboom");
}
Task<int> CatchBoom() {
  try {
    co_await Boom();
  } catch (const std::runtime_error&) {
    co_return 7;
  }
  co_return 0;
}
}  // namespace

TEST_F(Tasks, StartsEagerlyAndResumesInTimeOrder) {
  std::vector<std::string> log;
  auto a = AddLater(log, "a", 0.35f, 1);
  auto b = AddLater(log, "b", 0.15f, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start"}));
  App::Step(2);  // t = 0.2
  EXPECT_EQ(log.back(), "b end");
  EXPECT_FALSE(a.IsDone());
  App::Step(2);  // t = 0.4
  EXPECT_EQ(a.Result(), 1);
  EXPECT_EQ(b.Result(), 2);
}

TEST_F(Tasks, GameDelaysStopAtTimeScaleZeroRealDelaysDoNot) {
  bool game = false, real = false;
  auto g = SetAfterGame(game, 0.2f);
  auto r = SetAfterReal(real, 0.2f);
  Time::setTimeScale(0);
  App::Step(5);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::setTimeScale(1);
  App::Step(3);
  EXPECT_TRUE(game);
}

TEST_F(Tasks, WhenAnyReportsFirstAndWhenAllWaitsForAll) {
  CompletionSource<void> s1, s2;
  auto any = WhenAny({s1.task(), s2.task()});
  auto all = WhenAll(std::vector<Task<void>>{s1.task(), s2.task()});
  s2.SetResult();
  EXPECT_TRUE(any.IsDone());
  EXPECT_EQ(any.Result(), 1);
  EXPECT_FALSE(all.IsDone());
  s1.SetResult();
  EXPECT_TRUE(all.IsDone());
  EXPECT_FALSE(all.IsFaulted());
}

TEST_F(Tasks, FaultsPropagateToAwaitersAndForgottenFaultsAreLogged) {
  auto outer = CatchBoom();
  auto lone = Boom();
  lone.Forget("lone");
  App::Step(2);
  EXPECT_EQ(outer.Result(), 7);
  EXPECT_TRUE(lone.IsFaulted());
  EXPECT_TRUE(Log::Contains("encounter exception:lone message:kaboom"));
}

TEST_F(Tasks, CancelAndLifetimeBinding) {
  CompletionSource<int> src;
  auto t = src.task();
  src.SetCanceled();
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_THROW(t.Result(), TaskCanceled);

  int steps = 0;
  auto* owner = GameObject::Create("owner");
  auto bound = CountFrames(steps);
  bound.BindTo(owner);
  App::Step(3);
  int before = steps;
  EXPECT_GE(before, 2);
  GameObject::Destroy(owner);
  App::Step(3);
  EXPECT_LE(steps, before + 1);
  EXPECT_TRUE(bound.IsCanceled());

  // An awaiter of a cancelled task sees the cancellation.
  CompletionSource<void> never;
  auto waiting = AwaitOrMinusOne(never.task());
  never.SetCanceled();
  EXPECT_EQ(waiting.Result(), -1);
}

TEST_F(Tasks, FixedStepAdvancesBothClocksByTheStep) {
  float t0 = Time::time(), r0 = Time::unscaledTime();
  Time::setTimeScale(0.5f);
  App::Step(10);
  EXPECT_NEAR(Time::unscaledTime() - r0, 1.0f, 1e-4);
  EXPECT_NEAR(Time::time() - t0, 0.5f, 1e-4);
  EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
}

// ---- tasks that nobody would ever resume
namespace {
// Counts the frames freed: a local of the coroutine, destroyed with its frame.
struct FrameMark {
  int* freed;
  ~FrameMark() { ++*freed; }
};
Task<int> AwaitMarked(Task<void> t, int* freed) {
  FrameMark mark{freed};
  try {
    co_await t;
  } catch (const TaskCanceled&) {
    co_return -1;
  }
  co_return 1;
}
Task<int> AwaitTwiceMarked(Task<void> t, int* freed) {
  FrameMark mark{freed};
  co_return co_await AwaitMarked(t, freed);
}

// A window that plays an effect (a tween whose end a callback reports) and then goes on; the
// effect's routine is a member, so it is bound to the window, and so is the routine awaiting it.
class EffectWindow : public Component {
 public:
  Task<void> Effect(GameObject* fx, int* freed, bool sourceInFrame) {
    FrameMark mark{freed};
    auto tween = DoMove(fx, {0, 1, 0}, 0.5f);
    if (sourceInFrame) {
      CompletionSource<void> done;
      tween->OnComplete([done]() mutable { done.SetResult(); });
      co_await done.task();
    } else {
      co_await EndOf(tween);
    }
  }
  Task<void> Run(GameObject* fx, int* freed, bool sourceInFrame) {
    FrameMark mark{freed};
    co_await Effect(fx, freed, sourceInFrame);
    ++*freed;  // not reached: the window is gone
  }
  // The callback holds the only copy of the source.
  static Task<void> EndOf(const TweenPtr& tween) {
    CompletionSource<void> done;
    tween->OnComplete([done]() mutable { done.SetResult(); });
    return done.task();
  }
};
}  // namespace

TEST_F(Tasks, AwaitersOfASourceThatGoesUnfinishedSeeItCancelledAndAreFreed) {
  // How the last copy of the source goes.
  enum class Drop { CallbackCleared, SourceOverwritten, HolderDestroyed };
  for (Drop how : {Drop::CallbackCleared, Drop::SourceOverwritten, Drop::HolderDestroyed}) {
    SCOPED_TRACE((int)how);
    int freed = 0;
    std::function<void()> callback;
    auto holder = std::make_unique<CompletionSource<void>>();
    Task<int> outer;
    {
      CompletionSource<void> src;
      outer = AwaitTwiceMarked(src.task(), &freed);
      if (how == Drop::CallbackCleared) callback = [src]() mutable { src.SetResult(); };
      else *holder = src;
    }
    App::Step(2);
    EXPECT_FALSE(outer.IsDone()) << "a copy of the source is still held";
    if (how == Drop::CallbackCleared) callback = nullptr;
    if (how == Drop::SourceOverwritten) *holder = CompletionSource<void>();
    if (how == Drop::HolderDestroyed) holder.reset();
    EXPECT_FALSE(outer.IsDone()) << "no awaiter runs inside the destructor of what held the source";
    App::Step(1);
    ASSERT_TRUE(outer.IsDone());
    EXPECT_EQ(outer.Result(), -1);
    EXPECT_EQ(freed, 2);
  }
  // A source finished before it goes cancels nothing.
  Task<int> kept;
  int keptFreed = 0;
  {
    CompletionSource<void> src;
    kept = AwaitMarked(src.task(), &keptFreed);
    src.SetResult();
  }
  App::Step(1);
  EXPECT_EQ(kept.Result(), 1);
  EXPECT_EQ(keptFreed, 1);
}

TEST_F(Tasks, BoundTaskAwaitingATaskThatNeverEndsIsCancelledWhenItsOwnerGoes) {
  int freed = 0;
  CompletionSource<void> never;  // kept, not finished yet
  auto* owner = GameObject::Create("owner");
  auto bound = AwaitTwiceMarked(never.task(), &freed);
  bound.BindTo(owner);
  App::Step(2);
  EXPECT_EQ(freed, 0);
  GameObject::Destroy(owner);
  App::Step(2);
  EXPECT_TRUE(bound.IsCanceled());
  // Its frame is freed; the inner task (not bound) still waits on the source, which may yet end.
  EXPECT_EQ(freed, 1);
  never.SetResult();
  EXPECT_EQ(freed, 2);
  EXPECT_TRUE(bound.IsCanceled());
}

TEST_F(Tasks, WindowClosedDuringAnEffectEndsTheRoutinesAwaitingIt) {
  for (bool sourceInFrame : {false, true}) {
    SCOPED_TRACE(sourceInFrame ? "source in the effect's frame" : "source only in the callback");
    int freed = 0;
    auto* window = GameObject::Create("window");
    auto* fx = GameObject::Create("fx", window);
    auto routine = window->AddComponent<EffectWindow>()->Run(fx, &freed, sourceInFrame);
    App::Step(2);  // mid-flight
    EXPECT_FALSE(routine.IsDone());
    GameObject::Destroy(window);  // the tween dies silently with its target: its callback never runs
    App::Step(3);
    EXPECT_TRUE(routine.IsCanceled());
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
}
