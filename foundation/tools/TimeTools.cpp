/*
 * Keeps one program-wide set of time-scale requests and passes the winning scale to the engine or
 * to an installed sink. Adding, removing and setting a scale all end in Apply, so the sink sees
 * whatever the engine would have received. The rest holds no state: clock readings, text and date
 * conversions, and a timing wrapper.
 */
#include "foundation/tools/TimeTools.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace GameScripts::Tools {
namespace {
// The map is ordered by key, so rbegin() is the highest priority. As a function-local static it is
// built on first use, whatever the initialisation order of other statics.
std::map<TimeScalePriority, float>& Scales() {
  static std::map<TimeScalePriority, float> s;
  return s;
}
std::function<void(float)>& Sink() {
  static std::function<void(float)> s;
  return s;
}
void Apply(float scale) {
  if (Sink()) Sink()(scale);
  else eng::Time::setTimeScale(scale);
}
}  // namespace

void TimeTools::AddTimeScale(float scale, TimeScalePriority priority) {
  auto& s = Scales();
  s.emplace(priority, scale);  // an existing entry keeps its scale
  // The entry must be stored before this test. With Skill at 0.5, adding SettingUI at 0 applies 0;
  // adding Skill while SettingUI is registered only stores it.
  if (s.rbegin()->first == priority) Apply(scale);
}

void TimeTools::RemoveTimeScale(TimeScalePriority priority) {
  auto& s = Scales();
  s.erase(priority);
  // This overwrites a scale set through SetTimeScale, since only the map is consulted.
  Apply(s.empty() ? 1.f : s.rbegin()->second);
}

void TimeTools::SetTimeScale(float scale) { Apply(scale); }
const std::map<TimeScalePriority, float>& TimeTools::TimeScales() { return Scales(); }
void TimeTools::ClearTimeScales() { Scales().clear(); }
// An empty function routes scales to the engine again. The current scale is not re-sent to the new
// target.
void TimeTools::SetScaleSink(std::function<void(float)> sink) { Sink() = std::move(sink); }

namespace {
eng::Task<void> WaitMs(int ms) { co_await eng::DelayMs(ms); }
}  // namespace

// A pure wait touches nothing when it ends, so it never counts as left over by a scene; whoever
// awaits it does.
eng::Task<void> TimeTools::Wait(int ms) {
  auto t = WaitMs(ms);
  // The mark goes on the task's shared state, which is why the coroutine is separate: Wait itself
  // stays a plain function that can reach the state before returning.
  if (auto st = t.state()) st->pureWait = true;
  return t;
}

int64_t TimeTools::GetNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
int64_t TimeTools::GetNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string TimeTools::FormatTime(int s) {
  char buf[48];
  if (s >= 3600) {
    // 3725 gives h = 1, m = 62 % 60 = 2 and 5 seconds: "01:02:05".
    int h = (int)std::floor((float)s / 3600.f);
    int m = (int)std::floor((float)s / 60.f) % 60;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s % 60);
  } else if (s >= 60) {
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "00:%02d", s);
  }
  return buf;
}

int32_t TimeTools::GetTimestamp(Date date) {
  using namespace std::chrono;
  constexpr int64_t kEpochAsFileTime = 116444736000000000LL;  // 1970-01-01 in 100 ns units since 1601
  int64_t ticks = duration_cast<nanoseconds>(date.time_since_epoch()).count() / 100 + kEpochAsFileTime;
  // The unsigned casts keep the low 32 bits. They wrap about every 429.5 seconds and can be
  // negative (the 1970 epoch gives -717324288), so the results have no time order.
  return (int32_t)(uint32_t)(uint64_t)ticks;
}

std::optional<TimeTools::Date> TimeTools::GetTime(const std::string& text) {
  if (text.empty() || text.size() > 11) return std::nullopt;  // beyond the year 5000 is not a save name
  int64_t seconds = 0;
  // Digits start after an optional minus; a lone "-" is refused, and so is a sign further on.
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    seconds = seconds * 10 + (text[i] - '0');
  }
  if (text[0] == '-') seconds = -seconds;
  return Date(std::chrono::seconds(seconds));
}

TimeTools::Date TimeTools::GetDate(int seconds) { return Date(std::chrono::seconds(seconds)); }

namespace {
std::tm LocalDay(TimeTools::Date d) {
  std::time_t t = std::chrono::system_clock::to_time_t(d);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}
}  // namespace

bool TimeTools::IsSameDay(Date a, Date b) {
  std::tm x = LocalDay(a), y = LocalDay(b);
  return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
}

int TimeTools::GetDayDelta(Date a, Date b) {
  using namespace std::chrono;
  // Counts elapsed time, not calendar days: 47 h 59 min becomes 47 hours, then 1 day, while 23:00
  // to 01:00 gives 0 although IsSameDay is false.
  return (int)duration_cast<hours>(a - b).count() / 24;  // integer division cuts toward zero
}

void TimeTools::LogDuration(const std::function<void()>& action, const std::string& what) {
  // The steady clock is unaffected by changes to the system time.
  auto t0 = std::chrono::steady_clock::now();
  action();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  eng::Log::Info(what + ": " + std::to_string(ms) + "ms");
}

}  // namespace GameScripts::Tools
