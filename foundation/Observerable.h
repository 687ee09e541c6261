// Observerable<T>: a value that calls its handlers with (new, previous) on every assignment.
//
// There is no equality test: assigning the value it already holds still calls every handler.
// Registering a handler appends it and then calls the whole list, earlier handlers included, with
// (value, value), so a new subscriber draws the current state at once. Handlers are identified by
// owner and operation (see Handler.h); Off removes the last registration equal to the handler.
// An assignment or registration calls the list in force when it starts. Handlers owned by a
// component or scene object are dropped once it is destroyed (Handler.h).
#pragma once
#include <utility>
#include <vector>

#include "foundation/Handler.h"

namespace GameScripts {

template <class T>
class Observerable {
 public:
  using Callback = Handler<T, T>;  // (new value, previous value)

  Observerable() = default;
  explicit Observerable(T initial) : value_(std::move(initial)) {}

  const T& Value() const { return value_; }
  void Value(T v) {
    T previous = std::move(value_);
    value_ = std::move(v);
    T current = value_;
    DropExpired(events_);
    auto list = events_;
    for (auto& h : list) h(current, previous);
  }
  Observerable& operator=(T v) {
    Value(std::move(v));
    return *this;
  }

  void On(Callback h) {
    DropExpired(events_);
    events_.push_back(std::move(h));
    T current = value_;
    auto list = events_;
    for (auto& e : list) e(current, current);
  }
  void Off(const Callback& h) {
    for (size_t i = events_.size(); i-- > 0;) {
      if (events_[i] == h) {
        events_.erase(events_.begin() + (long)i);
        return;
      }
    }
  }
  int HandlerCount() const {
    DropExpired(events_);
    return (int)events_.size();
  }

 private:
  T value_{};
  mutable std::vector<Callback> events_;
};

}  // namespace GameScripts
