#include "foundation/tools/TimeTools.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace GameScripts::Tools {
namespace {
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
  if (s.rbegin()->first == priority) Apply(scale);
}

void TimeTools::RemoveTimeScale(TimeScalePriority priority) {
  auto& s = Scales();
  s.erase(priority);
  Apply(s.empty() ? 1.f : s.rbegin()->second);
}

void TimeTools::SetTimeScale(float scale) { Apply(scale); }
const std::map<TimeScalePriority, float>& TimeTools::TimeScales() { return Scales(); }
void TimeTools::ClearTimeScales() { Scales().clear(); }
void TimeTools::SetScaleSink(std::function<void(float)> sink) { Sink() = std::move(sink); }

eng::Task<void> TimeTools::Wait(int ms) { co_await eng::DelayMs(ms); }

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

void TimeTools::LogDuration(const std::function<void()>& action, const std::string& what) {
  auto t0 = std::chrono::steady_clock::now();
  action();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  eng::Log::Info(what + ": " + std::to_string(ms) + "ms");
}

}  // namespace GameScripts::Tools
