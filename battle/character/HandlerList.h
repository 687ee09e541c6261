// HandlerList<A...>: a multicast event of the looks (the add/remove events of a look). Handlers are
// GameScripts::Handler values, so a subscriber removes its handler by building an equal one for the
// same owner and operation. Adding a handler already present adds it again (called twice); removing
// takes the last equal one out. Raising calls a snapshot, so handlers may add or remove handlers
// (also themselves) while it runs.
#pragma once
#include <algorithm>
#include <vector>

#include "foundation/Handler.h"

namespace GameScripts::Game::Character {

template <class... A>
class HandlerList {
 public:
  void Add(const Handler<A...>& h) {
    if (h) handlers_.push_back(h);
  }
  void Remove(const Handler<A...>& h) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (*it == h) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }
  void Invoke(const A&... a) const {
    auto copy = handlers_;
    for (auto& h : copy) h(a...);
  }

 private:
  std::vector<Handler<A...>> handlers_;
};

}  // namespace GameScripts::Game::Character
