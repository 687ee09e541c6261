// Reactive streams: Observable<T> (a recipe that delivers values to each subscriber), Subject<T>
// (values pushed by hand) and a few operators: Where, Select, Take, Throttle, ThrottleFirst, Buffer.
//
// Everything runs on the main thread. A subscriber is called only while its subscription is alive:
// disposed subscriptions and subscriptions whose AddTo owner is gone are never called again.
//
//   auto taps = clicks.AsObservable();
//   taps.Buffer(taps.Throttle(0.25f)).Where([](auto& v) { return v.size() >= 2; })
//       .Subscribe([](auto&) { Log::Info("double tap"); }).AddTo(gameObject());
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Subscription.h"

namespace eng {

namespace rxdetail {
enum class TickPhase { Update, LateUpdate, Timers };
// Calls f(gameDt, realDt) every frame in the phase while st is alive (from the next tick on).
void AddTick(std::shared_ptr<SubscriptionState> st, TickPhase p, std::function<void(float, float)> f);
}  // namespace rxdetail

template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T&)>;
  using SubscribeFn = std::function<Subscription(Observer)>;
  Observable() = default;
  explicit Observable(SubscribeFn f) : fn_(std::make_shared<SubscribeFn>(std::move(f))) {}
  bool valid() const { return (bool)fn_; }

  Subscription Subscribe(std::function<void(const T&)> onNext) const {
    Subscription s = Subscription::Make();
    if (!fn_ || !onNext) return s;
    std::weak_ptr<SubscriptionState> w = s.state();
    auto st = s.state();
    Subscription up = (*fn_)([st, onNext = std::move(onNext)](const T& v) {
      if (st->Alive()) onNext(v);
      else st->Dispose();
    });
    // Disposing downstream disposes upstream; an upstream that ends by itself ends downstream too.
    if (up.state()) st->upstreams.push_back(up.state());
    s.OnDispose([up] { up.Dispose(); });
    up.OnDispose([w] {
      if (auto p = w.lock()) p->Dispose();
    });
    return s;
  }

  Observable<T> Where(std::function<bool(const T&)> pred) const {
    auto src = *this;
    return Observable<T>([src, pred](Observer o) { return src.Subscribe([o, pred](const T& v) { if (pred(v)) o(v); }); });
  }
  template <class F, class U = std::decay_t<std::invoke_result_t<F, const T&>>>
  Observable<U> Select(F f) const {
    auto src = *this;
    return Observable<U>([src, f](typename Observable<U>::Observer o) {
      return src.Subscribe([o, f](const T& v) { o(f(v)); });
    });
  }
  // The first n values, then the subscription ends.
  Observable<T> Take(int n) const {
    auto src = *this;
    return Observable<T>([src, n](Observer o) {
      auto count = std::make_shared<int>(0);
      auto self = std::make_shared<Subscription>();
      *self = src.Subscribe([o, n, count, self](const T& v) {
        if (*count >= n) return;
        ++*count;
        o(v);
        if (*count >= n) self->Dispose();
      });
      if (n <= 0) self->Dispose();
      Subscription out = *self;
      out.OnDispose([self] { *self = Subscription(); });
      return out;
    });
  }
  // Delivers a value once no newer value came for `seconds` (the last of a burst).
  Observable<T> Throttle(float seconds, bool realTime = false) const {
    auto src = *this;
    return Observable<T>([src, seconds, realTime](Observer o) {
      struct St {
        bool has = false;
        T last{};
        double quiet = 0;
      };
      auto s = std::make_shared<St>();
      Subscription up = src.Subscribe([s](const T& v) {
        s->has = true;
        s->last = v;
        s->quiet = 0;
      });
      rxdetail::AddTick(up.state(), rxdetail::TickPhase::Timers, [s, o, seconds, realTime](float g, float r) {
        if (!s->has) return;
        s->quiet += realTime ? r : g;
        if (s->quiet + 1e-6 >= seconds) {
          s->has = false;
          o(s->last);
        }
      });
      return up;
    });
  }
  // Delivers a value, then ignores values for `seconds`.
  Observable<T> ThrottleFirst(float seconds, bool realTime = false) const {
    auto src = *this;
    return Observable<T>([src, seconds, realTime](Observer o) {
      auto wait = std::make_shared<double>(0);
      Subscription up = src.Subscribe([o, wait, seconds](const T& v) {
        if (*wait > 0) return;
        *wait = seconds;
        o(v);
      });
      rxdetail::AddTick(up.state(), rxdetail::TickPhase::Timers,
                        [wait, realTime](float g, float r) { *wait -= realTime ? r : g; });
      return up;
    });
  }
  // Collects values and delivers them as a list each time `boundary` delivers.
  template <class U>
  Observable<std::vector<T>> Buffer(Observable<U> boundary) const {
    auto src = *this;
    return Observable<std::vector<T>>([src, boundary](typename Observable<std::vector<T>>::Observer o) {
      auto buf = std::make_shared<std::vector<T>>();
      Subscription a = src.Subscribe([buf](const T& v) { buf->push_back(v); });
      Subscription b = boundary.Subscribe([buf, o](const U&) {
        auto v = std::move(*buf);
        buf->clear();
        o(v);
      });
      a.OnDispose([b] { b.Dispose(); });
      return a;
    });
  }
  // Lists of `count` values.
  Observable<std::vector<T>> Buffer(int count) const {
    auto src = *this;
    return Observable<std::vector<T>>([src, count](typename Observable<std::vector<T>>::Observer o) {
      auto buf = std::make_shared<std::vector<T>>();
      return src.Subscribe([buf, o, count](const T& v) {
        buf->push_back(v);
        if ((int)buf->size() >= count) {
          auto out = std::move(*buf);
          buf->clear();
          o(out);
        }
      });
    });
  }

 private:
  std::shared_ptr<SubscribeFn> fn_;
};

// Values pushed by hand to every live subscriber, in subscription order.
template <class T>
class Subject {
 public:
  Subject() : entries_(std::make_shared<std::vector<Entry>>()) {}
  void OnNext(const T& v) {
    auto copy = *entries_;
    for (auto& e : copy)
      if (!e.st->disposed) e.fn(v);
    Prune();
  }
  Observable<T> AsObservable() const {
    std::weak_ptr<std::vector<Entry>> w = entries_;
    return Observable<T>([w](typename Observable<T>::Observer o) {
      Subscription s = Subscription::Make();
      if (auto e = w.lock()) e->push_back({s.state(), std::move(o)});
      return s;
    });
  }
  Subscription Subscribe(std::function<void(const T&)> f) const { return AsObservable().Subscribe(std::move(f)); }
  bool HasObservers() {
    Prune();
    return !entries_->empty();
  }
  // Ends every subscription.
  void Dispose() {
    auto copy = std::move(*entries_);
    entries_->clear();
    for (auto& e : copy) e.st->Dispose();
  }

 private:
  struct Entry {
    std::shared_ptr<SubscriptionState> st;
    typename Observable<T>::Observer fn;
  };
  void Prune() {
    auto& v = *entries_;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.st->disposed; }), v.end());
  }
  std::shared_ptr<std::vector<Entry>> entries_;
};

}  // namespace eng
