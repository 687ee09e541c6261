// RecordEvent<A...>: the change event of a stored record (a counter's onChanged, a squad's
// onArmyCountChanged). Handlers are identified by owner and operation (foundation Handler), so a
// screen unsubscribes with a newly built handler for the same owner and operation. Raising calls
// the handlers registered when it starts, in registration order; the same handler registered twice
// is called twice. Unlike an observable value, subscribing calls nothing. Handlers owned by a
// component or scene object are dropped once it is destroyed (Handler.h).
#pragma once
#include <vector>

#include "foundation/Handler.h"

namespace GameScripts::GameData {

template <class... A>
class RecordEvent {
 public:
  using Callback = Handler<A...>;
  void On(Callback h) {
    DropExpired(handlers_);
    handlers_.push_back(std::move(h));
  }
  // Removes the last registration equal to h.
  void Off(const Callback& h) {
    for (size_t i = handlers_.size(); i-- > 0;)
      if (handlers_[i] == h) {
        handlers_.erase(handlers_.begin() + (long)i);
        return;
      }
  }
  void Invoke(const A&... a) const {
    DropExpired(handlers_);
    auto list = handlers_;
    for (auto& h : list) h(a...);
  }
  int HandlerCount() const {
    DropExpired(handlers_);
    return (int)handlers_.size();
  }
  void Clear() { handlers_.clear(); }

 private:
  mutable std::vector<Callback> handlers_;
};

}  // namespace GameScripts::GameData
