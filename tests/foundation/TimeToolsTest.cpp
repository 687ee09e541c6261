/*
 * Covers the time-scale stack, time formatting, epoch clocks, the real-time wait and the date
 * helpers of TimeTools. Time-scale requests are kept by priority and the highest one sets the
 * engine's scale, so the stack tests read eng::Time after each operation. That state is static and
 * shared, which is why the fixture clears it on both sides of a test. The wait test steps engine
 * time itself, while the epoch test compares against the system clock.
 */
#include "foundation/tools/TimeTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/Time.h"

using namespace GameScripts;
using GameScripts::Tools::TimeTools;
using P = TimeScalePriority;

namespace {
// Clearing the stack and setting the engine's scale are separate steps, so both are done before
// and after each test.
struct TimeScaleStack : ::testing::Test {
  void SetUp() override {
    TimeTools::ClearTimeScales();
    eng::Time::setTimeScale(1);
  }
  void TearDown() override {
    TimeTools::ClearTimeScales();
    eng::Time::setTimeScale(1);
  }
};
}  // namespace

TEST_F(TimeScaleStack, Sequences) {
  // One step and the engine scale expected right after it. Removal goes by priority alone, so
  // scale is ignored when add is false.
  struct Op {
    bool add;
    float scale;
    P priority;
    float engineAfter;
  };
  struct Case {
    const char* name;
    std::vector<Op> ops;
  };
  // In the third case Skill is registered at 0.00001 and added again with 0.5. The engine takes
  // 0.5 at once, but the entry keeps 0.00001, and that is what returns when SettingUI is removed.
  std::vector<Case> cases = {
      {"setting menu over a skill pause",
       {{true, 0.00001f, P::Skill, 0.00001f},
        {true, 0, P::SettingUI, 0},
        {false, 0, P::SettingUI, 0.00001f},
        {false, 0, P::Skill, 1}}},
      {"a weaker request waits under a stronger one",
       {{true, 0, P::SettingUI, 0}, {true, 0.00001f, P::Skill, 0}, {false, 0, P::SettingUI, 0.00001f}}},
      {"re-adding the highest applies the argument but keeps the registered scale",
       {{true, 0.00001f, P::Skill, 0.00001f},
        {true, 0.5f, P::Skill, 0.5f},
        {true, 0, P::SettingUI, 0},
        {false, 0, P::SettingUI, 0.00001f}}},
      {"removing an absent priority re-applies the highest, or 1",
       {{true, 0.25f, P::Skill, 0.25f}, {false, 0, P::SettingUI, 0.25f}, {false, 0, P::Skill, 1},
        {false, 0, P::Skill, 1}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimeTools::ClearTimeScales();
    eng::Time::setTimeScale(1);
    for (auto& op : c.ops) {
      if (op.add) TimeTools::AddTimeScale(op.scale, op.priority);
      else TimeTools::RemoveTimeScale(op.priority);
      EXPECT_FLOAT_EQ(eng::Time::timeScale(), op.engineAfter);
    }
  }
}

TEST_F(TimeScaleStack, SetTimeScaleLeavesTheStackAlone) {
  TimeTools::AddTimeScale(0, P::SettingUI);
  // This writes the engine's scale only. The SettingUI entry of 0 stays registered, so the next
  // removal, even of an absent priority, works out the highest entry again and brings 0 back.
  TimeTools::SetTimeScale(1);  // a scene switch
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(TimeTools::TimeScales().size(), 1u);
  TimeTools::RemoveTimeScale(P::Skill);  // the old entry takes effect again
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
  // SettingUI lies one below the largest int and Skill two below, so a settings menu outranks a
  // skill.
  EXPECT_EQ((int)P::Skill, 2147483645);
  EXPECT_EQ((int)P::SettingUI, 2147483646);
}

TEST(TimeToolsTest, FormatTime) {
  struct Case {
    int seconds;
    const char* text;
  };
  // The hours field appears from 3600 seconds on and does not wrap at a day: 3725 is 1 h 2 min 5
  // s, and 360000 is 100 hours.
  for (auto c : std::vector<Case>{{0, "00:00"}, {7, "00:07"}, {59, "00:59"}, {60, "01:00"}, {3599, "59:59"},
                                  {3600, "01:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}}) {
    EXPECT_EQ(TimeTools::FormatTime(c.seconds), c.text) << c.seconds;
  }
}

TEST(TimeToolsTest, EpochClocks) {
  using namespace std::chrono;
  int64_t sys = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  // The two clocks are read at different moments, so a second may tick over in between; hence the
  // tolerance of 1.
  EXPECT_LE(std::llabs(TimeTools::GetNow() - sys), 1);
  int64_t ms = TimeTools::GetNowMs();
  EXPECT_LE(std::llabs(ms / 1000 - TimeTools::GetNow()), 1);
  EXPECT_GT(ms, 1'600'000'000'000LL);  // 64-bit milliseconds
}

namespace {
// A coroutine takes its state as a parameter: a capturing lambda would be gone before its frame.
eng::Task<void> WaitThenSet(bool& done) {
  // The argument is in milliseconds.
  co_await TimeTools::Wait(100);
  done = true;
}
}  // namespace

// Five frames of 16 ms make 80 ms, short of the 100 ms wait. The seventh frame reaches 112 ms, and
// the second loop allows up to ten more so that a wait that never ends fails the test instead of
// hanging it.
TEST(TimeToolsTest, WaitRunsOnRealTime) {
  eng::Time::Reset();
  eng::Time::setTimeScale(0);  // game time stopped: a real-time wait still ends
  bool done = false;
  auto t = WaitThenSet(done);
  for (int i = 0; i < 5; ++i) {
    eng::Time::BeginFrame(0.016f);
    eng::TickTasks();
  }
  EXPECT_FALSE(done);
  for (int i = 0; i < 10 && !done; ++i) {
    eng::Time::BeginFrame(0.016f);
    eng::TickTasks();
  }
  EXPECT_TRUE(done);
  // This test has no fixture, so it puts back the time scale and drops leftover waits itself.
  eng::Time::setTimeScale(1);
  eng::ClearWaits();
}

TEST(TimeToolsTest, DateHelpers) {
  using namespace std::chrono;
  // 2020-01-01 00:00:00 UTC is file time 132223104000000000; its low 32 bits as a signed int.
  auto d = TimeTools::GetDate(1577836800);
  // File time counts 100 ns units from 1601, so the full value needs 64 bits and the timestamp
  // keeps only the low half.
  EXPECT_EQ(TimeTools::GetTimestamp(d), (int32_t)(uint32_t)(132223104000000000ULL & 0xffffffffULL));
  // The save-name form: decimal seconds since the epoch.
  ASSERT_TRUE(TimeTools::GetTime("1577836800"));
  EXPECT_EQ(*TimeTools::GetTime("1577836800"), d);
  // Covers no digits, a sign alone, trailing letters, an exponent and a number too large for 64
  // bits; the whole text must be a decimal integer.
  for (const char* bad : {"", "-", "12a", "1e9", "999999999999999999999"}) EXPECT_FALSE(TimeTools::GetTime(bad)) << bad;
  // Days: cut toward zero, both ways; the same day by the local calendar.
  auto later = d + hours(47);
  // 47 hours is 1.96 days, which is cut to 1. The reverse gives -1, where rounding down would give
  // -2.
  EXPECT_EQ(TimeTools::GetDayDelta(later, d), 1);
  EXPECT_EQ(TimeTools::GetDayDelta(d, later), -1);
  EXPECT_TRUE(TimeTools::IsSameDay(d, d + seconds(1)));
  EXPECT_FALSE(TimeTools::IsSameDay(d, d + hours(24)));
}
