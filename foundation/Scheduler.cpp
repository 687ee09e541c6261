/*
 * Supplies the timers' clock readings, from an installed function or else from the engine, and
 * logs refused keys. Override and Restore act on one process-wide pair, so they reach every
 * scheduler at once.
 */
#include "foundation/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace GameScripts {
namespace {
struct Clocks {
  std::function<float()> game, real;
};
Clocks& C() {
  static Clocks c;
  return c;
}
}  // namespace

float TimerClock::GameTime() { return C().game ? C().game() : eng::Time::time(); }
float TimerClock::RealTime() { return C().real ? C().real() : (float)eng::Time::realtimeSinceStartup(); }
// An empty function leaves that clock on the engine's time, so one can be replaced alone.
void TimerClock::Override(std::function<float()> game, std::function<float()> real) {
  C().game = std::move(game);
  C().real = std::move(real);
}
void TimerClock::Restore() { C() = Clocks{}; }

void LogTimerKeyInUse(std::string_view key) {
  eng::Log::Error(std::string("timer key already in use: ") + std::string(key));
}

}  // namespace GameScripts
