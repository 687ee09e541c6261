/*
 * Keeps three lists of callbacks, one per tick phase, and runs them from hooks on the main loop.
 * Subscribing to a frame or timer stream makes a Subscription and passes its state with a callback
 * to AddTick, which queues the pair in pending. RunPhase moves it to the live list, calls it while
 * its state is alive and erases it once disposed. All streams share one Ticker, whose hooks are
 * installed with the first entry.
 */
#include "engine/rx/Rx.h"

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
struct Entry {
  std::shared_ptr<SubscriptionState> st;
  std::function<void(float, float)> fn;
};
struct Ticker {
  std::vector<Entry> lists[3], pending[3];
  bool ticking[3] = {false, false, false};
  bool hooked = false;
};
Ticker& T() {
  static Ticker t;
  return t;
}

void RunPhase(int p) {
  auto& t = T();
  for (auto& e : t.pending[p]) t.lists[p].push_back(std::move(e));
  t.pending[p].clear();
  t.ticking[p] = true;
  float g = Time::deltaTime(), r = Time::unscaledDeltaTime();
  auto& v = t.lists[p];
  // Callbacks may add ticks or call DisposeAll. Additions go to pending, so v does not grow during
  // the loop, and a cleared v ends it because size() is read again each turn.
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].st->Alive()) {
      // When the owner is gone this runs the disposers and marks the entry for the erase below.
      v[i].st->Dispose();
      continue;
    }
    auto fn = v[i].fn;  // the entry may be dropped while it runs
    fn(g, r);
  }
  v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.st->disposed; }), v.end());
  t.ticking[p] = false;
}

void EnsureHooked() {
  auto& t = T();
  if (t.hooked) return;
  t.hooked = true;
  App::AddHook(Phase::Update, [] { RunPhase(0); }, -100);
  App::AddHook(Phase::LateUpdate, [] { RunPhase(1); }, -100);
  App::AddHook(Phase::LateUpdate, [] { RunPhase(2); }, 50);
}

Observable<long> FrameStream(rxdetail::TickPhase p) {
  return Observable<long>([p](Observable<long>::Observer o) {
    Subscription s = Subscription::Make();
    rxdetail::AddTick(s.state(), p, [o](float, float) { o(Time::frameCount()); });
    return s;
  });
}
}  // namespace

namespace rxdetail {
void AddTick(std::shared_ptr<SubscriptionState> st, TickPhase p, std::function<void(float, float)> f) {
  if (!st || st->disposed) return;
  EnsureHooked();
  // Always queued: an entry added during a tick runs from the next frame.
  T().pending[(int)p].push_back({std::move(st), std::move(f)});
}
}  // namespace rxdetail

std::vector<std::string> Rx::OutlivingScenes() {
  std::vector<std::string> out;
  const int now = CurrentSceneEpoch();
  static const char* kinds[] = {"update stream", "late-update stream", "timer stream"};
  // A bound entry is left out even when its owner is gone, since its next tick disposes it.
  for (int p = 0; p < 3; ++p)
    for (auto* l : {&T().lists[p], &T().pending[p]})
      for (auto& e : *l)
        if (e.st && !e.st->disposed && !e.st->bound && !e.st->boundComp && e.st->sceneEpoch < now)
          out.push_back(std::string(kinds[p]) + " (scene " + std::to_string(e.st->sceneEpoch) + ", bound to nothing)");
  return out;
}

Observable<long> Rx::EveryUpdate() { return FrameStream(rxdetail::TickPhase::Update); }
Observable<long> Rx::EveryLateUpdate() { return FrameStream(rxdetail::TickPhase::LateUpdate); }

Observable<long> Rx::Interval(float seconds, bool realTime) { return Timer(seconds, seconds, realTime); }
Observable<long> Rx::Timer(float due, bool realTime) { return Timer(due, 0, realTime); }

Observable<long> Rx::Timer(float due, float period, bool realTime) {
  return Observable<long>([due, period, realTime](Observable<long>::Observer o) {
    Subscription s = Subscription::Make();
    struct St {
      double elapsed = 0, next;
      long count = 0;
    };
    auto st = std::make_shared<St>();
    st->next = std::max(0.f, due);
    std::weak_ptr<SubscriptionState> w = s.state();
    rxdetail::AddTick(s.state(), rxdetail::TickPhase::Timers, [st, o, period, realTime, w](float g, float r) {
      st->elapsed += realTime ? r : g;
      // At most one delivery a frame; a late timer catches up over the next frames.
      if (st->elapsed + 1e-6 < st->next) return;
      o(st->count++);
      // The due time advances by the period, not from the current time, so lateness does not add
      // up. With period 0.1 and one frame of 0.35, that frame delivers 0 and the next two deliver
      // 1 and 2. Without a positive period the timer ends after one value.
      if (period > 0) st->next += period;
      else if (auto p = w.lock()) p->Dispose();
    });
    return s;
  });
}

Subscription Rx::NextFrame(std::function<void()> f, GameObject* link) {
  Subscription s = Subscription::Make();
  if (link) s.AddTo(link);
  std::weak_ptr<SubscriptionState> w = s.state();
  rxdetail::AddTick(s.state(), rxdetail::TickPhase::Update, [f = std::move(f), w](float, float) {
    // Disposing first makes this a single call: f already sees the subscription as disposed, and
    // the entry is erased after the pass.
    auto p = w.lock();
    if (p) p->Dispose();
    if (f) f();
  });
  return s;
}

size_t Rx::ActiveTicks() {
  size_t n = 0;
  for (int p = 0; p < 3; ++p)
    for (auto* v : {&T().lists[p], &T().pending[p]})
      for (auto& e : *v) n += e.st->Alive();
  return n;
}

void Rx::DisposeAll() {
  for (int p = 0; p < 3; ++p) {
    // Both lists are emptied before their disposers run, as a disposer may itself add ticks or
    // call back in here.
    auto a = std::move(T().lists[p]);
    auto b = std::move(T().pending[p]);
    T().lists[p].clear();
    T().pending[p].clear();
    for (auto& e : a) e.st->Dispose();
    for (auto& e : b) e.st->Dispose();
  }
}

}  // namespace eng
