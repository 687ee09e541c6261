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
      for (auto& kv : *keyed) Retire(std::move(kv.second));
      keyed->clear();
    }
    for (auto* list : {&_listTimers, &_ignoreListTimers}) {
      for (auto& t : *list) Retire(std::move(t));
      list->clear();
    }
  }
  int Count() const {
    return (int)(_timers.size() + _ignoreTimers.size() + _listTimers.size() + _ignoreListTimers.size());
  }

  void Update() {
    float g = TimerClock::GameTime();
    ++_passing;
    try {
      PassKeyed(_timers, [g] { return g; });
      PassKeyed(_ignoreTimers, [] { return TimerClock::RealTime(); });
      PassList(_listTimers, [g] { return g; });
      PassList(_ignoreListTimers, [] { return TimerClock::RealTime(); });
    } catch (...) {
      EndPass();
      throw;
    }
    EndPass();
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
  // A timer taken out of its set. While a pass runs it is kept until the pass ends: the pass holds
  // plain pointers to the timers it found.
  void Retire(TimerPtr t) {
    t->alive = false;
    if (_passing > 0) _retired.push_back(std::move(t));
  }
  void EndPass() {
    if (--_passing == 0) _retired.clear();
  }
  void RemoveKeyed(Keyed& keyed, const std::string& key) {
    for (size_t i = 0; i < keyed.size(); ++i)
      if (keyed[i].first == key) {
        Retire(std::move(keyed[i].second));
        keyed.erase(keyed.begin() + (long)i);
        return;
      }
  }
  void Drop(Keyed& keyed, const Timer<T>* t) {
    for (size_t i = 0; i < keyed.size(); ++i)
      if (keyed[i].second.get() == t) {
        Retire(std::move(keyed[i].second));
        keyed.erase(keyed.begin() + (long)i);
        return;
      }
  }
  void Drop(List& list, const Timer<T>* t) {
    for (size_t i = list.size(); i-- > 0;)
      if (list[i].get() == t) {
        Retire(std::move(list[i]));
        list.erase(list.begin() + (long)i);
        return;
      }
  }
  // The timers of a set as the pass found them, visited from the last added to the first. The
  // outermost pass reuses one buffer; a pass started by a handler inside it takes its own.
  template <class Set, class Get, class Now>
  void Pass(Set& set, Get get, Now now) {
    std::vector<Timer<T>*> own;
    auto& found = _passing == 1 ? _found : own;
    found.clear();
    for (auto& e : set) found.push_back(get(e));
    for (size_t i = found.size(); i-- > 0;) {
      Timer<T>* t = found[i];
      if (!t->alive) continue;
      if (t->Tick(now()) && t->alive) Drop(set, t);
    }
  }
  template <class Now>
  void PassKeyed(Keyed& keyed, Now now) {
    Pass(keyed, [](auto& kv) { return kv.second.get(); }, now);
  }
  template <class Now>
  void PassList(List& list, Now now) {
    Pass(list, [](auto& t) { return t.get(); }, now);
  }

  Keyed _timers;
  List _listTimers;
  Keyed _ignoreTimers;
  List _ignoreListTimers;
  int _passing = 0;                 // Update calls under way (a handler may tick its own scheduler)
  std::vector<TimerPtr> _retired;   // timers taken out while a pass ran
  std::vector<Timer<T>*> _found;    // the outermost pass's buffer
};

}  // namespace GameScripts
