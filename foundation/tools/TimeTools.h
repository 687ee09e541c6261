// TimeTools: the time-scale stack, real-time waits, epoch clocks and the battle-time format.
//
// Time-scale stack: requests are kept by priority; the highest registered priority sets the engine
// scale, 1 when none is left. AddTimeScale keeps an already registered priority's old scale but, when
// that priority is the highest, still applies the new argument; RemoveTimeScale always re-applies the
// highest remaining scale (even when nothing was removed). SetTimeScale bypasses the stack.
#pragma once
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/async/Task.h"

namespace GameScripts {

enum class TimeScalePriority : int {
  Min = INT_MIN,
  Skill = 2147483645,
  SettingUI = 2147483646,
  Max = INT_MAX,
};

namespace Tools {

class TimeTools {
 public:
  static void AddTimeScale(float scale, TimeScalePriority priority);
  static void RemoveTimeScale(TimeScalePriority priority);
  static void SetTimeScale(float scale);
  // The registered requests, lowest priority first (tests, debugging).
  static const std::map<TimeScalePriority, float>& TimeScales();
  static void ClearTimeScales();  // tests only; leaves the engine scale alone

  // Where scales go; the engine's global time scale unless a test installs its own sink.
  static void SetScaleSink(std::function<void(float)> sink);

  // Completes after ms milliseconds of real time.
  static eng::Task<void> Wait(int ms);

  static int64_t GetNow();    // whole seconds since 1970-01-01 00:00 UTC
  static int64_t GetNowMs();  // whole milliseconds since 1970-01-01 00:00 UTC

  // "hh:mm:ss" from an hour up, "mm:ss" from a minute, else "00:ss"; two digits at least.
  static std::string FormatTime(int seconds);

  // ---- dates (a point on the system clock; days are counted in local time)
  using Date = std::chrono::system_clock::time_point;
  // The date's file time (100-nanosecond units since 1601-01-01 UTC), its low 32 bits.
  static int32_t GetTimestamp(Date date);
  // The epoch plus a decimal count of seconds; nothing when the text is not one (or overflows).
  static std::optional<Date> GetTime(const std::string& secondsSinceEpoch);
  static Date GetDate(int secondsSinceEpoch);
  static bool IsSameDay(Date a, Date b);
  // Whole days of a minus b, cut toward zero.
  static int GetDayDelta(Date a, Date b);

  // Runs the action and logs how many milliseconds it took.
  static void LogDuration(const std::function<void()>& action, const std::string& what = "duration");
};

}  // namespace Tools
}  // namespace GameScripts
