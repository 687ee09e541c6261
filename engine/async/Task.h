// Task<T>: single-threaded C++20 coroutines resumed by the main loop.
//
// A task starts running at once (like an async method) and runs until its first wait.
// Waits: Delay (game seconds), DelayReal (real seconds), NextFrame, Frames(n), WaitUntil(pred).
// Awaiting a finished task continues at once; awaiting a running one continues when it ends.
// A faulted task rethrows in the awaiter; a fire-and-forget task (Forget) writes its fault to the log.
// BindTo(object) or BindTo(component) ties a task to that lifetime: once the owner is destroyed the
// task never runs again; at its next resumption point (or the next frame, for a task waiting on
// time, frames or a condition) it is cancelled: its frame destroyed, awaiters see TaskCanceled.
// A component's member coroutines (and coroutines whose first parameter is a component reference)
// are bound to that component by themselves, so they never resume into a destroyed `this`.
// A WaitUntil predicate that throws faults the waiting task with its exception (logged by Forget like
// any other fault); the predicate of a task whose owner is gone is never called.
// A task awaiting one that never ends (a killed tween's, a dropped completion source's) stays open;
// ClearWaits, at shutdown and between tests, ends it with the waits so its frame is freed.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

struct TaskCanceled : std::runtime_error {
  TaskCanceled() : std::runtime_error("task canceled") {}
};

enum class TaskStatus { Running, Done, Faulted, Canceled };

// The scene epoch (SceneManager::LoadCount) now; a task remembers the one it started in.
int CurrentSceneEpoch();

namespace detail {

struct StateBase {
  TaskStatus status = TaskStatus::Running;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;
  std::weak_ptr<GameObject> owner;
  bool bound = false;
  bool observed = false;
  OwnerWatch watch;              // the owner of BindTo(component) or of a member coroutine
  std::exception_ptr waitError;  // a WaitUntil predicate's fault, rethrown where the task waits
  std::coroutine_handle<> frame;  // live coroutine frame while suspended
  bool suspendedListed = false;   // among the tasks that have waited on another task
  int sceneEpoch = CurrentSceneEpoch();  // the scene it started in
  std::string what;                      // the name given to Forget, for reports
  bool pureWait = false;                 // only waits and ends: never reported as left over
  bool done() const { return status != TaskStatus::Running; }
  bool OwnerGone() const { return (bound && (owner.expired() || owner.lock()->IsDestroyed())) || !watch.Alive(); }
  void Finish() {
    frame = nullptr;
    auto c = std::move(continuations);
    continuations.clear();
    for (auto& f : c) f();
  }
  void Cancel();
};

template <class T>
struct State : StateBase {
  std::optional<T> value;
};
template <>
struct State<void> : StateBase {};

// The scheduler of waits (implemented in Task.cpp).
struct Waiter {
  enum Kind { Game, Real, Frame, Until } kind;
  double due = 0;
  long frame = 0;
  std::function<bool()> pred;
  std::coroutine_handle<> h;
  std::shared_ptr<StateBase> state;  // the waiting task's state (for lifetime binding)
};
void AddWaiter(Waiter w);
std::shared_ptr<StateBase>& CurrentState();
// A task now suspended on another task: ClearWaits ends it if it is still waiting then.
void WatchSuspended(const std::shared_ptr<StateBase>& waiting);

// Suspends `h` (a coroutine of any promise) until `awaited` ends.
template <class P>
void SuspendOn(StateBase& awaited, std::coroutine_handle<P> h);

}  // namespace detail

// Resumes a suspended coroutine unless its task's owner is gone (then the task is cancelled).
void ResumeChecked(std::coroutine_handle<> h, const std::shared_ptr<detail::StateBase>& st);

template <class P>
void detail::SuspendOn(StateBase& awaited, std::coroutine_handle<P> h) {
  std::shared_ptr<StateBase> waiting;
  if constexpr (requires { h.promise().state; }) waiting = h.promise().state;
  if (waiting) {
    waiting->frame = h;
    WatchSuspended(waiting);
  }
  awaited.continuations.push_back([h, waiting] { ResumeChecked(h, waiting); });
}

template <class T = void>
class Task;

namespace detail {
// Pointer convertibility, not is_base_of: the first argument of a coroutine lambda is its closure,
// still incomplete while its body is compiled.
template <class T>
concept ComponentSelf = std::is_convertible_v<std::remove_cvref_t<T>*, const Component*>;

template <class T, class Derived>
struct PromiseBase {
  std::shared_ptr<State<T>> state = std::make_shared<State<T>>();
  PromiseBase() = default;
  // A member coroutine of a component (its first argument is the component): bound to it.
  template <class Self, class... Args>
    requires ComponentSelf<Self>
  PromiseBase(Self& self, Args&...) {
    state->watch = OwnerWatch(static_cast<const Component*>(&self));
  }
  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
      auto st = h.promise().state;  // keep alive past frame destruction
      h.destroy();
      st->Finish();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() {
    try {
      throw;
    } catch (const TaskCanceled&) {
      state->status = TaskStatus::Canceled;
      state->error = std::current_exception();
    } catch (...) {
      state->status = TaskStatus::Faulted;
      state->error = std::current_exception();
    }
  }
};
}  // namespace detail

template <class T>
class Task {
 public:
  struct promise_type : detail::PromiseBase<T, promise_type> {
    using detail::PromiseBase<T, promise_type>::PromiseBase;
    Task get_return_object() { return Task(this->state); }
    template <class U>
    void return_value(U&& v) {
      this->state->value = std::forward<U>(v);
      this->state->status = TaskStatus::Done;
    }
  };
  Task() = default;
  explicit Task(std::shared_ptr<detail::State<T>> s) : s_(std::move(s)) {}
  static Task FromResult(T v) {
    auto s = std::make_shared<detail::State<T>>();
    s->value = std::move(v);
    s->status = TaskStatus::Done;
    return Task(s);
  }
  bool valid() const { return (bool)s_; }
  bool IsDone() const { return !s_ || s_->done(); }
  bool IsFaulted() const { return s_ && s_->status == TaskStatus::Faulted; }
  bool IsCanceled() const { return s_ && s_->status == TaskStatus::Canceled; }
  TaskStatus status() const { return s_ ? s_->status : TaskStatus::Done; }
  // The result; throws the fault of a faulted task, TaskCanceled for a cancelled one.
  T Result() const {
    s_->observed = true;
    if (s_->error) std::rethrow_exception(s_->error);
    if (!s_->value) throw std::logic_error("task not finished");
    return *s_->value;
  }
  Task& BindTo(GameObject* go) {
    if (s_ && go) {
      s_->owner = go->shared();
      s_->bound = true;
    }
    return *this;
  }
  Task& BindTo(Component* c) {
    if (s_ && c) s_->watch = OwnerWatch(c);
    return *this;
  }
  void Forget(const std::string& what = "task");
  void OnDone(std::function<void()> f) {
    if (s_->done()) f();
    else s_->continuations.push_back(std::move(f));
  }
  void Cancel() {
    if (s_) s_->Cancel();
  }
  bool await_ready() const { return !s_ || s_->done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::SuspendOn(*s_, h);
  }
  T await_resume() { return Result(); }
  std::shared_ptr<detail::State<T>> state() const { return s_; }

 private:
  std::shared_ptr<detail::State<T>> s_;
};

template <>
class Task<void> {
 public:
  struct promise_type : detail::PromiseBase<void, promise_type> {
    using detail::PromiseBase<void, promise_type>::PromiseBase;
    Task get_return_object() { return Task(this->state); }
    void return_void() { this->state->status = TaskStatus::Done; }
  };
  Task() = default;
  explicit Task(std::shared_ptr<detail::State<void>> s) : s_(std::move(s)) {}
  static Task Completed() {
    auto s = std::make_shared<detail::State<void>>();
    s->status = TaskStatus::Done;
    return Task(s);
  }
  bool valid() const { return (bool)s_; }
  bool IsDone() const { return !s_ || s_->done(); }
  bool IsFaulted() const { return s_ && s_->status == TaskStatus::Faulted; }
  bool IsCanceled() const { return s_ && s_->status == TaskStatus::Canceled; }
  TaskStatus status() const { return s_ ? s_->status : TaskStatus::Done; }
  void Result() const {
    if (!s_) return;
    s_->observed = true;
    if (s_->error) std::rethrow_exception(s_->error);
  }
  Task& BindTo(GameObject* go) {
    if (s_ && go) {
      s_->owner = go->shared();
      s_->bound = true;
    }
    return *this;
  }
  Task& BindTo(Component* c) {
    if (s_ && c) s_->watch = OwnerWatch(c);
    return *this;
  }
  void Forget(const std::string& what = "task");
  void OnDone(std::function<void()> f) {
    if (!s_ || s_->done()) f();
    else s_->continuations.push_back(std::move(f));
  }
  void Cancel() {
    if (s_) s_->Cancel();
  }
  bool await_ready() const { return !s_ || s_->done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::SuspendOn(*s_, h);
  }
  void await_resume() { Result(); }
  std::shared_ptr<detail::State<void>> state() const { return s_; }

 private:
  std::shared_ptr<detail::State<void>> s_;
};

void ForgetState(const std::shared_ptr<detail::StateBase>& s, const std::string& what);
template <class T>
void Task<T>::Forget(const std::string& what) {
  ForgetState(s_, what);
}
inline void Task<void>::Forget(const std::string& what) { ForgetState(s_, what); }

// ---- waits
struct WaitAwaiter {
  detail::Waiter w;
  bool await_ready() const { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    w.h = h;
    if constexpr (requires { h.promise().state; }) {
      w.state = h.promise().state;
      w.state->frame = h;
      waiting = w.state;
    }
    detail::AddWaiter(std::move(w));
  }
  void await_resume() const {
    if (waiting && waiting->waitError) std::rethrow_exception(std::exchange(waiting->waitError, nullptr));
  }
  std::shared_ptr<detail::StateBase> waiting;
};
WaitAwaiter Delay(float gameSeconds);
WaitAwaiter DelayReal(float realSeconds);
WaitAwaiter DelayMs(int realMs);  // real time, milliseconds
WaitAwaiter NextFrame();
WaitAwaiter Frames(int n);
WaitAwaiter WaitUntil(std::function<bool()> pred);

// Runs due waits; called by the main loop once a frame (tests call it after advancing time).
void TickTasks();
size_t PendingWaits();
// Tasks still waiting (on time, frames, a condition or another task) that began in an earlier scene
// and are tied to no live owner: what a scene left running. One line each ("name: waits on ...").
std::vector<std::string> TasksOutlivingScenes();
// Drops every pending wait and ends every task still suspended on another task (shutdown, tests).
void ClearWaits();

// ---- completion sources
template <class T = void>
class CompletionSource {
 public:
  CompletionSource() : s_(std::make_shared<detail::State<T>>()) {}
  Task<T> task() const { return Task<T>(s_); }
  bool done() const { return s_->done(); }
  template <class U = T>
  bool SetResult(U&& v)
    requires(!std::is_void_v<T>)
  {
    if (s_->done()) return false;
    s_->value = std::forward<U>(v);
    s_->status = TaskStatus::Done;
    s_->Finish();
    return true;
  }
  bool SetResult()
    requires std::is_void_v<T>
  {
    if (s_->done()) return false;
    s_->status = TaskStatus::Done;
    s_->Finish();
    return true;
  }
  bool SetException(std::exception_ptr e) {
    if (s_->done()) return false;
    s_->error = e;
    s_->status = TaskStatus::Faulted;
    s_->Finish();
    return true;
  }
  bool SetCanceled() {
    if (s_->done()) return false;
    s_->error = std::make_exception_ptr(TaskCanceled());
    s_->status = TaskStatus::Canceled;
    s_->Finish();
    return true;
  }

 private:
  std::shared_ptr<detail::State<T>> s_;
};

// ---- combinators
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> out;
  for (auto& t : tasks) out.push_back(co_await t);
  co_return out;
}
// Completes with the index of the first task to end (faulted or cancelled ones count too).
Task<int> WhenAny(std::vector<Task<void>> tasks);

}  // namespace eng
