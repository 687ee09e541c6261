// Scheduler<T> and Timer<T>: a small timer list owned by one object and ticked by it once a frame.
//
// A timer calls its handler with a fixed argument when strictly more than its interval has passed
// since its last firing (or its creation). Loop count 0 fires once, n fires n + 1 times, -1 until
// removed. The next firing is measured from the frame in which it fired, so ticking twice in one
// frame fires nothing twice.
//
// Four sets: keyed and unkeyed timers on game time (scaled; stops at time scale 0) and on real time
// (unscaled, read afresh for every real-time timer). Update visits keyed game timers, keyed real
// timers, unkeyed game timers, unkeyed real timers, each set from the last added to the first.
// Timers added during a pass are first ticked in a later pass; a timer removed during a pass (also
// by its own handler, or by ClearTimer) is not ticked later in that pass. A keyed add under a key in
// use is refused with an error; re-arm by removing first.
// A handler that throws ends the pass; the exception reaches the owner and the failing timer, not
// advanced, is due again at the next pass.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameScripts {

// The clocks the timers read. By default the engine's; tests install their own.
class TimerClock {
 public:
  static float GameTime();  // scaled seconds of the current frame
  static float RealTime();  // unscaled seconds since start-up
  static void Override(std::function<float()> game, std::function<float()> real);
  static void Restore();
};

void LogTimerKeyInUse(std::string_view key);

template <class T>
class Timer {
 public:
  float lastUpdateTime = 0;
  int loopedCount = 0;
  int loopCount = 0;  // 0 once, n: n + 1 times, -1 endless
  float interval = 0;
  std::function<void(T)> call;
  T _args{};

  // One tick at time t; true when the timer has finished and must go.
  bool Tick(float t) {
    if (!(t - lastUpdateTime > interval)) return false;
    if (call) call(_args);
    if (loopedCount == loopCount) return true;
    ++loopedCount;
    lastUpdateTime = t;
    return false;
  }

  bool alive = true;  // false once removed from its scheduler
};

template <class T>
class Scheduler {
 public:
  using TimerPtr = std::shared_ptr<Timer<T>>;
  using Call = std::function<void(T)>;

  // Game-time timer; an empty key makes it unkeyed. False when the key is in use (refused).
  bool AddTimer(const std::string& key, float interval, int loopCount, Call call, T args = T{}) {
    return Add(_timers, _listTimers, TimerClock::GameTime(), key, interval, loopCount, std::move(call),
               std::move(args));
  }
  // Real-time timer; same rules.
  bool AddIgnoreTimer(const std::string& key, float interval, int loopCount, Call call, T args = T{}) {
    return Add(_ignoreTimers, _ignoreListTimers, TimerClock::RealTime(), key, interval, loopCount,
               std::move(call), std::move(args));
  }
  void RemoveTimer(const std::string& key) { RemoveKeyed(_timers, key); }
  void RemoveIgnoreTimer(const std::string& key) { RemoveKeyed(_ignoreTimers, key); }
  TimerPtr GetTimer(const std::string& key) const {
    for (auto& [k, t] : _timers)
      if (k == key) return t;
    return nullptr;
  }
  bool HasTimer(const std::string& key) const { return (bool)GetTimer(key); }
  bool HasIgnoreTimer(const std::string& key) const {
    for (auto& [k, t] : _ignoreTimers)
      if (k == key) return true;
    return false;
  }
  void ClearTimer() {
    for (auto* keyed : {&_timers, &_ignoreTimers}) {
      for (auto& kv : *keyed) kv.second->alive = false;
      keyed->clear();
    }
    for (auto* list : {&_listTimers, &_ignoreListTimers}) {
      for (auto& t : *list) t->alive = false;
      list->clear();
    }
  }
  int Count() const {
    return (int)(_timers.size() + _ignoreTimers.size() + _listTimers.size() + _ignoreListTimers.size());
  }

  void Update() {
    float g = TimerClock::GameTime();
    PassKeyed(_timers, [g] { return g; });
    PassKeyed(_ignoreTimers, [] { return TimerClock::RealTime(); });
    PassList(_listTimers, [g] { return g; });
    PassList(_ignoreListTimers, [] { return TimerClock::RealTime(); });
  }

 private:
  using Keyed = std::vector<std::pair<std::string, TimerPtr>>;  // in order of addition
  using List = std::vector<TimerPtr>;

  static bool Add(Keyed& keyed, List& list, float now, const std::string& key, float interval, int loopCount,
                  Call call, T args) {
    if (!key.empty()) {
      for (auto& kv : keyed)
        if (kv.first == key) {
          LogTimerKeyInUse(key);
          return false;
        }
    }
    auto t = std::make_shared<Timer<T>>();
    t->lastUpdateTime = now;
    t->interval = interval;
    t->loopCount = loopCount;
    t->call = std::move(call);
    t->_args = std::move(args);
    if (key.empty()) list.push_back(std::move(t));
    else keyed.emplace_back(key, std::move(t));
    return true;
  }
  static void RemoveKeyed(Keyed& keyed, const std::string& key) {
    for (size_t i = 0; i < keyed.size(); ++i)
      if (keyed[i].first == key) {
        keyed[i].second->alive = false;
        keyed.erase(keyed.begin() + (long)i);
        return;
      }
  }
  static void Drop(Keyed& keyed, const TimerPtr& t) {
    for (size_t i = 0; i < keyed.size(); ++i)
      if (keyed[i].second == t) {
        t->alive = false;
        keyed.erase(keyed.begin() + (long)i);
        return;
      }
  }
  static void Drop(List& list, const TimerPtr& t) {
    for (size_t i = list.size(); i-- > 0;)
      if (list[i] == t) {
        t->alive = false;
        list.erase(list.begin() + (long)i);
        return;
      }
  }
  template <class Now>
  static void PassKeyed(Keyed& keyed, Now now) {
    std::vector<TimerPtr> snapshot;
    snapshot.reserve(keyed.size());
    for (auto& kv : keyed) snapshot.push_back(kv.second);
    for (size_t i = snapshot.size(); i-- > 0;) {
      auto& t = snapshot[i];
      if (!t->alive) continue;
      if (t->Tick(now()) && t->alive) Drop(keyed, t);
    }
  }
  template <class Now>
  static void PassList(List& list, Now now) {
    List snapshot = list;
    for (size_t i = snapshot.size(); i-- > 0;) {
      auto& t = snapshot[i];
      if (!t->alive) continue;
      if (t->Tick(now()) && t->alive) Drop(list, t);
    }
  }

  Keyed _timers;
  List _listTimers;
  Keyed _ignoreTimers;
  List _ignoreListTimers;
};

}  // namespace GameScripts
