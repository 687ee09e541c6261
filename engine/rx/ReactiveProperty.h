// A reactive value cell: subscribing delivers the current value at once and then every change.
// Writing a value equal to the current one notifies nothing (SetValueAndForceNotify does).
#pragma once
#include <algorithm>

#include "engine/rx/Observable.h"

namespace eng {

template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() : cell_(std::make_shared<Cell>()) {}
  explicit ReactiveProperty(T v) : cell_(std::make_shared<Cell>()) { cell_->value = std::move(v); }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;
  ~ReactiveProperty() { cell_->changes.Dispose(); }

  const T& Value() const { return cell_->value; }
  operator const T&() const { return cell_->value; }
  void SetValue(const T& v) {
    if (cell_->value == v) return;
    SetValueAndForceNotify(v);
  }
  void SetValueAndForceNotify(const T& v) {
    cell_->value = v;
    cell_->changes.OnNext(v);
  }
  ReactiveProperty& operator=(const T& v) {
    SetValue(v);
    return *this;
  }

  Observable<T> AsObservable() const {
    std::weak_ptr<Cell> w = cell_;
    return Observable<T>([w](typename Observable<T>::Observer o) {
      auto c = w.lock();
      if (!c) return Subscription::Make();
      Subscription s = c->changes.AsObservable().Subscribe(o);
      if (!s.IsDisposed()) o(c->value);
      return s;
    });
  }
  Subscription Subscribe(std::function<void(const T&)> f) const { return AsObservable().Subscribe(std::move(f)); }
  // Only later changes, without the current value.
  Observable<T> Changes() const { return cell_->changes.AsObservable(); }

 private:
  struct Cell {
    T value{};
    Subject<T> changes;
  };
  std::shared_ptr<Cell> cell_;
};

}  // namespace eng
