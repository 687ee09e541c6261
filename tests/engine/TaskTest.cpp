#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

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

// Counts the frames freed: a local of each coroutine below marks its frame's end.
struct FrameEnd {
  int& freed;
  ~FrameEnd() { ++freed; }
};
Task<void> HoldOn(Task<void> t, int& freed) {
  FrameEnd end{freed};
  co_await t;
}
Task<void> HoldOnTwice(Task<void> first, Task<void> then, int& freed) {
  FrameEnd end{freed};
  try {
    co_await first;
  } catch (const TaskCanceled&) {
  }
  co_await then;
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
// Waits until `go`, then logs its name; `cancel` (when set) is cancelled from inside the condition.
Task<void> WaitThenLog(std::vector<std::string>& log, std::string name, bool& go, Task<void>* cancel) {
  auto cond = [&go, cancel] {
    if (go && cancel) cancel->Cancel();
    return go;
  };
  co_await WaitUntil(cond);
  log.push_back(name);
}
Task<void> LogAfterFrames(std::vector<std::string>& log, std::string name, int frames) {
  co_await Frames(frames);
  log.push_back(name);
}
}  // namespace

// A condition may cancel other waiting tasks, ones looked at before it this frame and ones after:
// those never run on, and the waits around them still end in the order they were made.
TEST_F(Tasks, ConditionsMayCancelWaitingTasks) {
  std::vector<std::string> log;
  bool go = false, never = false;
  Task<void> before, stuck, after;
  auto early = LogAfterFrames(log, "early", 1);
  before = WaitThenLog(log, "before", go, nullptr);  // due this frame when it is cancelled
  stuck = WaitThenLog(log, "stuck", never, nullptr);  // still waiting when it is cancelled
  auto canceller = WaitThenLog(log, "canceller", go, &before);
  auto killer = WaitThenLog(log, "killer", go, &stuck);
  auto killer2 = WaitThenLog(log, "killer2", go, &after);
  after = WaitThenLog(log, "after", go, nullptr);  // not looked at yet when it is cancelled
  auto late = LogAfterFrames(log, "late", 3);
  App::Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  go = true;
  App::Step(1);
  EXPECT_TRUE(before.IsCanceled());
  EXPECT_TRUE(stuck.IsCanceled());
  EXPECT_TRUE(after.IsCanceled());
  EXPECT_EQ(log, (std::vector<std::string>{"early", "canceller", "killer", "killer2"}));
  EXPECT_EQ(PendingWaits(), 1u);  // only "late"
  App::Step(2);
  EXPECT_EQ(log.back(), "late");
  EXPECT_EQ(PendingWaits(), 0u);
}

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

// A waiting task bound to an object and bound again, while it waits, to another (or to the same)
// ends with the object it is bound to now, whichever was looked at in the frames before.
TEST_F(Tasks, AWaitingTaskRunsOnUntilTheObjectItIsBoundToNowIsGone) {
  struct Case {
    const char* what;
    int rebindTo;  // -1: never bound again; else the object it is bound to after the first frame
    int destroyed;
    bool cancelled;
  };
  const Case cases[] = {
      {"bound once, its object destroyed", -1, 0, true},
      {"bound once, another destroyed", -1, 1, false},
      {"bound again to another, the first destroyed", 1, 0, false},
      {"bound again to another, that one destroyed", 1, 1, true},
      {"bound again to the same, destroyed", 0, 0, true},
  };
  for (const Case& c : cases) {
    GameObject* objects[2] = {GameObject::Create("a"), GameObject::Create("b")};
    bool done = false;
    auto t = SetAfterGame(done, 5.f);
    t.BindTo(objects[0]);
    App::Step(1);  // the owner looked at once
    if (c.rebindTo >= 0) t.BindTo(objects[c.rebindTo]);
    App::Step(1);
    GameObject::Destroy(objects[c.destroyed]);
    App::Step(2);
    EXPECT_EQ(t.IsCanceled(), c.cancelled) << c.what;
    EXPECT_FALSE(done) << c.what;
    EXPECT_EQ(PendingWaits(), c.cancelled ? 0u : 1u) << c.what;
    ClearWaits();
    World::Clear();
  }
}

TEST_F(Tasks, AwaitersOfTasksThatNeverEndStayOpenUntilTheWaitsAreCleared) {
  int freed = 0;
  Task<void> lone, chain, twice;
  {
    // Sources that go without a result, like the one of a killed tween.
    CompletionSource<void> a, b, c, d;
    lone = HoldOn(a.task(), freed);
    chain = HoldOn(HoldOn(b.task(), freed), freed);
    twice = HoldOnTwice(c.task(), d.task(), freed);
  }
  App::Step(5);
  for (auto* t : {&lone, &chain, &twice}) EXPECT_FALSE(t->IsDone());
  EXPECT_EQ(freed, 0);
  // Shutdown and the end of a test free every frame, also one that waits again once cancelled.
  ClearWaits();
  for (auto* t : {&lone, &chain, &twice}) EXPECT_TRUE(t->IsCanceled());
  EXPECT_EQ(freed, 4);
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
