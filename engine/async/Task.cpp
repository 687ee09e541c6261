#include "engine/async/Task.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace detail {
namespace {
// The waits, in the order they were made. Each sits in a slot that stays where it is while it waits
// (slots come in blocks that never move), so a scan that drops some only moves the slot numbers of
// the rest down. Freed slots are taken again by later waits.
struct Slot {
  Waiter w;
  // The owner of the waiting task (StateBase::owner) as last looked at: a copy of its weak pointer,
  // which tells whether the task is still bound to the same object, and the object itself. A
  // per-frame owner check then reads the owner's use count and its destroyed flag without taking
  // and releasing a strong reference.
  std::weak_ptr<GameObject> ownerSeen;
  GameObject* ownerRaw = nullptr;
};
struct Waits {
  static constexpr uint32_t kBlock = 256;
  std::vector<std::unique_ptr<Slot[]>> blocks;
  uint32_t made = 0;              // slots made so far (in the blocks, in order)
  std::vector<uint32_t> order;    // slot numbers of the waits, oldest first
  std::vector<uint32_t> free;
  std::vector<Waiter> spareDue;   // the buffer of due waits, kept between frames
  Slot& operator[](uint32_t i) { return blocks[i / kBlock][i % kBlock]; }
};
Waits& W() {
  static Waits w;
  return w;
}
uint32_t Take(Waiter&& w) {
  auto& ws = W();
  uint32_t i;
  if (!ws.free.empty()) {
    i = ws.free.back();
    ws.free.pop_back();
  } else {
    if (ws.made % Waits::kBlock == 0) ws.blocks.push_back(std::make_unique<Slot[]>(Waits::kBlock));
    i = ws.made++;
  }
  ws[i].w = std::move(w);
  return i;
}
void Free(uint32_t i) {
  auto& ws = W();
  auto& slot = ws[i];
  slot.w = Waiter{};
  slot.ownerSeen.reset();
  slot.ownerRaw = nullptr;
  ws.free.push_back(i);
}
// StateBase::OwnerGone, with the bound owner looked up through the slot's copy.
bool OwnerGone(Slot& slot) {
  const StateBase& st = *slot.w.state;
  if (st.bound) {
    if (st.owner.expired()) return true;
    if (st.owner.owner_before(slot.ownerSeen) || slot.ownerSeen.owner_before(st.owner)) {
      // Bound to another object since (or not looked at yet). The copy holds the owner's control
      // block, so no other object can come to share its address while it is kept.
      slot.ownerSeen = st.owner;
      slot.ownerRaw = st.owner.lock().get();
    }
    if (slot.ownerRaw->IsDestroyed()) return true;
  }
  return st.watch.bound() && !st.watch.Alive();
}
// Tasks that have suspended on another task (each once while it is listed); ended or freed ones are
// dropped whenever the list has doubled since it was last swept.
struct Suspended {
  std::vector<std::weak_ptr<StateBase>> states;
  size_t sweepAt = 64;
};
Suspended& SuspendedOnTasks() {
  static Suspended s;
  return s;
}
// Ends the listed tasks still suspended; returns whether any was.
bool CancelSuspended() {
  std::vector<std::shared_ptr<StateBase>> cancel;
  for (auto& w : std::exchange(SuspendedOnTasks().states, {}))
    if (auto s = w.lock()) {
      s->suspendedListed = false;
      if (!s->done() && s->frame) cancel.push_back(std::move(s));
    }
  for (auto& s : cancel) s->Cancel();
  return !cancel.empty();
}
// While TickTasks scans the waits, a cancelled task's waits are only marked (a null handle) and
// dropped by the scan: erasing them then would move the entries under it.
int g_scanning = 0;
bool g_marked = false;
}  // namespace
void AddWaiter(Waiter w) { W().order.push_back(Take(std::move(w))); }
void WatchSuspended(const std::shared_ptr<StateBase>& waiting) {
  if (waiting->suspendedListed) return;
  auto& l = SuspendedOnTasks();
  if (l.states.size() >= l.sweepAt) {
    std::erase_if(l.states, [](const std::weak_ptr<StateBase>& w) {
      auto s = w.lock();
      if (s && !s->done()) return false;
      if (s) s->suspendedListed = false;
      return true;
    });
    l.sweepAt = std::max<size_t>(64, 2 * l.states.size());
  }
  waiting->suspendedListed = true;
  l.states.push_back(waiting);
}
std::shared_ptr<StateBase>& CurrentState() {
  static std::shared_ptr<StateBase> s;
  return s;
}

void StateBase::Cancel() {
  if (done()) return;
  status = TaskStatus::Canceled;
  error = std::make_exception_ptr(TaskCanceled());
  auto f = frame;
  frame = nullptr;
  // Drop any wait of this task, then the coroutine frame itself.
  auto& ws = W();
  if (g_scanning > 0) {
    for (uint32_t i : ws.order)
      if (auto& w = ws[i].w; w.state.get() == this) {
        w.h = {};
        w.state.reset();
        g_marked = true;
      }
  } else {
    std::erase_if(ws.order, [&](uint32_t i) {
      if (ws[i].w.state.get() != this) return false;
      Free(i);
      return true;
    });
  }
  if (f) f.destroy();
  Finish();
}
}  // namespace detail

void ResumeChecked(std::coroutine_handle<> h, const std::shared_ptr<detail::StateBase>& st) {
  if (st) {
    if (st->done()) return;  // cancelled meanwhile
    if (st->OwnerGone()) {
      st->Cancel();
      return;
    }
    st->frame = nullptr;
  }
  h.resume();
}

void ForgetState(const std::shared_ptr<detail::StateBase>& s, const std::string& what) {
  if (!s) return;
  if (s->what.empty()) s->what = what;
  auto report = [w = std::weak_ptr<detail::StateBase>(s), what] {
    auto st = w.lock();
    if (!st || st->status != TaskStatus::Faulted) return;
    try {
      std::rethrow_exception(st->error);
    } catch (const std::exception& e) {
      Log::Error(Format("encounter exception:{0} message:{1}", {what, e.what()}));
    } catch (...) {
      Log::Error(Format("encounter exception:{0} message:{1}", {what, "unknown"}));
    }
  };
  if (s->done()) report();
  else {
    // Keep the state alive until it ends.
    s->continuations.push_back([s, report] { report(); });
  }
}

namespace {
detail::Waiter Make(detail::Waiter::Kind k) {
  detail::Waiter w;
  w.kind = k;
  return w;
}
}  // namespace
WaitAwaiter Delay(float s) {
  auto w = Make(detail::Waiter::Game);
  w.due = Time::time() + s;
  return {w};
}
WaitAwaiter DelayReal(float s) {
  auto w = Make(detail::Waiter::Real);
  w.due = Time::unscaledTime() + s;
  return {w};
}
WaitAwaiter DelayMs(int ms) { return DelayReal(ms / 1000.f); }
WaitAwaiter NextFrame() { return Frames(1); }
WaitAwaiter Frames(int n) {
  auto w = Make(detail::Waiter::Frame);
  w.frame = Time::frameCount() + std::max(1, n);
  return {w};
}
WaitAwaiter WaitUntil(std::function<bool()> pred) {
  auto w = Make(detail::Waiter::Until);
  w.pred = std::move(pred);
  return {w};
}

void TickTasks() {
  auto& ws = detail::W();
  // Collect the due waits first (in the order they were made), then resume them;
  // waits made while resuming are looked at next frame. The waits left keep their order: their slot
  // numbers are moved down over the taken ones in one pass.
  std::vector<detail::Waiter> due = std::move(ws.spareDue);
  due.clear();
  std::vector<std::shared_ptr<detail::StateBase>> orphaned;
  std::vector<uint32_t> dropped;
  const double now = Time::time(), nowReal = Time::unscaledTime();
  const long frame = Time::frameCount();
  size_t keep = 0;
  ++detail::g_scanning;
  for (size_t i = 0; i < ws.order.size(); ++i) {
    const uint32_t slotNo = ws.order[i];
    detail::Slot& slot = ws[slotNo];  // stays in place while a condition adds waits
    detail::Waiter& w = slot.w;
    if (!w.h) {  // its task was cancelled during this scan
      dropped.push_back(slotNo);
      continue;
    }
    if (w.state && detail::OwnerGone(slot)) {
      // Its owner is gone: the task ends here, before its condition could touch the owner.
      orphaned.push_back(w.state);
      dropped.push_back(slotNo);
      continue;
    }
    bool ready = false;
    switch (w.kind) {
      case detail::Waiter::Game: ready = now + 1e-6 >= w.due; break;
      case detail::Waiter::Real: ready = nowReal + 1e-6 >= w.due; break;
      case detail::Waiter::Frame: ready = frame >= w.frame; break;
      case detail::Waiter::Until: {
        try {
          ready = w.pred();
        } catch (...) {
          // The waiting task faults with the predicate's exception where it waits.
          ready = true;
          if (w.state) w.state->waitError = std::current_exception();
          else Log::Error("a WaitUntil condition threw outside a task");
        }
        if (!w.h) {  // the condition cancelled its own task
          dropped.push_back(slotNo);
          continue;
        }
        break;
      }
    }
    if (ready) {
      due.push_back(std::move(w));
      dropped.push_back(slotNo);
    } else {
      ws.order[keep++] = slotNo;
    }
  }
  --detail::g_scanning;
  ws.order.resize(keep);
  if (detail::g_marked && detail::g_scanning == 0) {
    detail::g_marked = false;
    std::erase_if(ws.order, [&](uint32_t i) {
      if (ws[i].w.h) return false;
      dropped.push_back(i);
      return true;
    });
  }
  for (uint32_t i : dropped) detail::Free(i);
  for (auto& st : orphaned) st->Cancel();
  for (auto& w : due) ResumeChecked(w.h, w.state);
  due.clear();
  if (due.capacity() > ws.spareDue.capacity()) ws.spareDue = std::move(due);
}
size_t PendingWaits() { return detail::W().order.size(); }

std::vector<std::string> TasksOutlivingScenes() {
  const int now = CurrentSceneEpoch();
  // Tied to a live owner means the owner outlived the scene too (a persistent object): not a leak.
  auto stray = [now](const detail::StateBase& st) {
    if (st.done() || st.pureWait || st.sceneEpoch >= now || st.OwnerGone()) return false;
    return !st.bound && !st.watch.bound();
  };
  auto name = [](const detail::StateBase& st) {
    return (st.what.empty() ? std::string("unnamed task") : st.what) + " (scene " + std::to_string(st.sceneEpoch) + ")";
  };
  static const char* kinds[] = {"game time", "real time", "frames", "a condition"};
  std::vector<std::string> out;
  std::vector<const detail::StateBase*> seen;
  for (uint32_t i : detail::W().order)
    if (auto& w = detail::W()[i].w; w.state && stray(*w.state)) {
      seen.push_back(w.state.get());
      out.push_back(name(*w.state) + ": waits on " + kinds[w.kind]);
    }
  for (auto& wk : detail::SuspendedOnTasks().states)
    if (auto st = wk.lock(); st && st->frame && stray(*st) && std::find(seen.begin(), seen.end(), st.get()) == seen.end())
      out.push_back(name(*st) + ": waits on a task");
  return out;
}
void ClearWaits() {
  // Ending a task resumes its awaiters, which may wait again: repeat until nothing is left waiting.
  for (int pass = 0; pass < 16; ++pass) {
    auto& all = detail::W();
    std::vector<detail::Waiter> ws;
    ws.reserve(all.order.size());
    for (uint32_t i : all.order) ws.push_back(std::move(all[i].w));
    all.order.clear();
    all.blocks.clear();
    all.made = 0;
    all.free.clear();
    for (auto& w : ws)
      if (w.state) w.state->Cancel();
    const bool ended = detail::CancelSuspended();
    if (ws.empty() && !ended) break;
  }
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

Task<int> WhenAny(std::vector<Task<void>> tasks) {
  CompletionSource<int> src;
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i].IsDone()) {
      src.SetResult((int)i);
      break;
    }
  }
  if (!src.done())
    for (size_t i = 0; i < tasks.size(); ++i) tasks[i].OnDone([src, i]() mutable { src.SetResult((int)i); });
  if (tasks.empty()) src.SetResult(-1);
  int r = co_await src.task();
  co_return r;
}

}  // namespace eng
