/*
 * Drives Scheduler by hand through two fake clocks, game and real, and checks when timers fire, in
 * what order, and what handlers may do to the scheduler while it is running. A test sets the clock
 * fields, calls Update and compares what the handlers recorded. Because the clocks move only by
 * assignment, each firing is exact and no test sleeps. Several cases rely on the visiting order,
 * which has a test of its own.
 */
#include "foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

using namespace GameScripts;

namespace {
// Hand-driven clocks for the scheduler.
struct Clocks : ::testing::Test {
  // The overrides read these fields through the captured this, so assigning one moves the
  // scheduler's time at once. TearDown has to restore the clock, or TimerClock would keep lambdas
  // that point into a destroyed fixture.
  float game = 0, real = 0;
  void SetUp() override {
    TimerClock::Override([this] { return game; }, [this] { return real; });
    eng::Log::SetQuiet(true);
  }
  void TearDown() override { TimerClock::Restore(); }
};
}  // namespace

using SchedulerTest = Clocks;

// Pins the due rule: a timer fires only when the clock is strictly past start plus interval, and
// loopCount counts the repeats after the first firing. Started at 10 with interval 1, it is silent
// at 11.0 and fires at 11.02. Loop 2 therefore gives 3 calls, and -1 never runs out.
TEST_F(SchedulerTest, FiringBoundariesAndLoopCounts) {
  struct Case {
    const char* name;
    float interval;
    int loopCount;
    std::vector<float> frames;  // game times of the frames
    int expectedCalls;
    bool remains;
  };
  // In the fourth case the timer fires at 11.5, so the next firing is due after 12.5, not 12.0:
  // the frame at 12.4 stays silent and 12.6 gives the second call.
  std::vector<Case> cases = {
      {"exactly the interval is not due", 1.f, 0, {10.5f, 11.0f}, 0, true},
      {"first frame after the interval fires once", 1.f, 0, {11.0f, 11.02f, 13.f, 20.f}, 1, false},
      {"loop 2 fires three times", 1.f, 2, {11.1f, 12.2f, 13.3f, 14.4f, 15.5f}, 3, false},
      {"next firing counts from the firing frame", 1.f, 5, {11.5f, 12.4f, 12.6f}, 2, true},
      {"endless", 1.f, -1, {11.1f, 12.2f, 13.3f, 14.4f, 15.5f, 16.6f}, 6, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    game = 10.f;
    Scheduler<int> s;
    int calls = 0;
    s.AddTimer("t", c.interval, c.loopCount, [&](int) { ++calls; });
    for (float t : c.frames) {
      game = t;
      s.Update();
      s.Update();  // a second tick in the same frame fires nothing new
    }
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(s.HasTimer("t"), c.remains);
  }
}

TEST_F(SchedulerTest, RealTimeTimersIgnoreAStoppedGameClock) {
  Scheduler<int> s;
  std::vector<std::string> fired;
  s.AddTimer("game", 0.5f, -1, [&](int) { fired.push_back("game"); });
  s.AddIgnoreTimer("real", 0.5f, 0, [&](int) { fired.push_back("real"); });
  // An empty key makes an unkeyed timer, and the trailing 7 is the value handed to the handler.
  s.AddIgnoreTimer("", 0.5f, 0, [&](int v) { fired.push_back("unkeyed" + std::to_string(v)); }, 7);
  for (int i = 1; i <= 10; ++i) {  // time scale 0: game time stands still
    // The sixth step is the first one past 0.5, since at i = 5 the clock only reaches the
    // interval. Both real timers fire in that step, the keyed one first.
    real = i * 0.1f;
    s.Update();
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"real", "unkeyed7"}));
  EXPECT_FALSE(s.HasIgnoreTimer("real"));
  EXPECT_TRUE(s.HasTimer("game"));
}

TEST_F(SchedulerTest, DuplicateKeyIsRefusedAndFirstKeepsRunning) {
  Scheduler<int> s;
  std::vector<int> fired;
  EXPECT_TRUE(s.AddTimer("GameScene", 1.f, -1, [&](int v) { fired.push_back(v); }, 1));
  // Had the second timer been accepted, its 0.1 interval would be over by 1.5 and a 2 would show
  // up in fired.
  EXPECT_FALSE(s.AddTimer("GameScene", 0.1f, -1, [&](int v) { fired.push_back(v); }, 2));
  EXPECT_TRUE(eng::Log::Contains("GameScene"));
  game = 1.5f;
  s.Update();
  EXPECT_EQ(fired, (std::vector<int>{1}));
  // Re-arming: remove, then add.
  s.RemoveTimer("GameScene");
  EXPECT_TRUE(s.AddTimer("GameScene", 0.1f, 0, [&](int v) { fired.push_back(v); }, 3));
}

TEST_F(SchedulerTest, VisitOrderIsLastAddedFirstAcrossTheFourSets) {
  Scheduler<std::string> s;
  std::vector<std::string> order;
  auto rec = [&](std::string v) { order.push_back(v); };
  s.AddTimer("k1", 0, 0, rec, "k1");
  s.AddTimer("k2", 0, 0, rec, "k2");
  s.AddIgnoreTimer("r1", 0, 0, rec, "r1");
  s.AddIgnoreTimer("r2", 0, 0, rec, "r2");
  s.AddTimer("", 0, 0, rec, "l1");
  s.AddTimer("", 0, 0, rec, "l2");
  s.AddIgnoreTimer("", 0, 0, rec, "i1");
  s.AddIgnoreTimer("", 0, 0, rec, "i2");
  // Even an interval of 0 needs the clock to move, because a timer is due only strictly after its
  // start. Both clocks go from 0 to 1 so that all eight are due in one pass.
  game = real = 1;
  s.Update();
  // The sets are visited as keyed game, keyed real, unkeyed game, unkeyed real, and each one runs
  // from the newest timer to the oldest.
  EXPECT_EQ(order, (std::vector<std::string>{"k2", "k1", "r2", "r1", "l2", "l1", "i2", "i1"}));
  EXPECT_EQ(s.Count(), 0);
}

TEST_F(SchedulerTest, RemovalInsideHandlers) {
  {
    SCOPED_TRACE("a handler removes its own timer");
    Scheduler<int> s;
    int calls = 0;
    s.AddTimer("GameScene", 0.5f, -1, [&](int) {
      ++calls;
      s.RemoveTimer("GameScene");
    });
    game = 1;
    s.Update();
    game = 2;
    s.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.Count(), 0);
  }
  {
    SCOPED_TRACE("removing a keyed timer still waiting in the pass prevents its firing");
    game = real = 0;
    Scheduler<int> s;
    std::vector<std::string> fired;
    s.AddTimer("waiting", 0.5f, 0, [&](int) { fired.push_back("waiting"); });
    // Added last, so it is visited first and "waiting" is still pending when it is removed,
    // although it is already due.
    s.AddTimer("remover", 0.5f, 0, [&](int) {
      fired.push_back("remover");
      s.RemoveTimer("waiting");
    });
    game = 1;
    s.Update();
    EXPECT_EQ(fired, (std::vector<std::string>{"remover"}));
  }
  {
    SCOPED_TRACE("ClearTimer from a handler stops every other timer of the pass");
    game = real = 0;
    Scheduler<int> s;
    int others = 0;
    s.AddTimer("", 0.5f, 0, [&](int) { ++others; });
    s.AddIgnoreTimer("other", 0.5f, 0, [&](int) { ++others; });
    // As a keyed game timer this one runs before the other two, which sit in the unkeyed game and
    // keyed real sets. The clear thus reaches them before their turn.
    s.AddTimer("clear", 0.5f, 0, [&](int) { s.ClearTimer(); });
    game = real = 1;
    s.Update();
    EXPECT_EQ(others, 0);
    EXPECT_EQ(s.Count(), 0);
  }
  {
    SCOPED_TRACE("timers added during a step are first ticked in a later step or pass");
    game = real = 0;
    Scheduler<int> s;
    std::vector<std::string> fired;
    s.AddTimer("first", 0.5f, 0, [&](int) {
      // An interval of -1 puts the due time in the past, so the timer is due without moving the
      // clock. What holds it back is only whether its set's step has already begun.
      s.AddTimer("", -1.f, 0, [&](int) {
        fired.push_back("unkeyed");
        s.AddTimer("", -1.f, 0, [&](int) { fired.push_back("nested"); });
      });
      s.AddTimer("added", -1.f, 0, [&](int) { fired.push_back("keyed"); });
    });
    game = 1;
    s.Update();  // the unkeyed timer is ticked in the later unkeyed step, the keyed one is not
    EXPECT_EQ(fired, (std::vector<std::string>{"unkeyed"}));
    s.Update();
    EXPECT_EQ(fired, (std::vector<std::string>{"unkeyed", "keyed", "nested"}));
  }
  {
    SCOPED_TRACE("a handler may tick its own scheduler: the inner pass sees the timers as they stand");
    game = real = 0;
    Scheduler<int> s;
    std::vector<std::string> fired;
    bool inner = false;
    s.AddTimer("a", 0.5f, 0, [&](int) { fired.push_back("a"); });
    // The outer pass calls "b", which drops "a", adds the unkeyed timer and starts the inner pass.
    // There "b" is still due, fires once more, returns early through the exchange and is used up,
    // then the unkeyed timer fires. The outer pass finds nothing left to run.
    s.AddTimer("b", 0.5f, 0, [&](int) {
      fired.push_back("b");
      if (std::exchange(inner, true)) return;
      s.RemoveTimer("a");
      s.AddTimer("", -1.f, 0, [&](int) { fired.push_back("unkeyed"); });
      s.Update();  // "b" is not advanced yet: it fires again in there, and goes
    });
    game = 1;
    s.Update();
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "b", "unkeyed"}));
    EXPECT_EQ(s.Count(), 0);
  }
}

TEST_F(SchedulerTest, ThrowingHandlerIsDueAgainAtTheNextPass) {
  Scheduler<int> s;
  int attempts = 0, after = 0;
  s.AddTimer("", 0.5f, 0, [&](int) { ++after; });
  // Keyed, so it runs before the unkeyed timer. A timer is advanced only after its handler
  // returns, so the throw leaves it due with its count unspent, and the second pass runs both.
  s.AddTimer("boom", 0.5f, 0, [&](int) {
    if (++attempts == 1) throw std::runtime_error("fail");
  });
  game = 1;
  EXPECT_THROW(s.Update(), std::runtime_error);
  EXPECT_EQ(after, 0);  // the pass ended at the failure
  s.Update();
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(s.Count(), 0);
}
