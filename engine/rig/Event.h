// Event<A...>: a small multicast event of the kit's parts. Add returns a token; Remove(token) takes
// that handler out. Raising calls a snapshot, so handlers may add or remove handlers while it runs.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace LayeredSprite {

template <class... A>
class Event {
 public:
  using Fn = std::function<void(A...)>;
  int Add(Fn f) {
    handlers_.emplace_back(next_, std::move(f));
    return next_++;
  }
  void Remove(int token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == token) {
        handlers_.erase(it);
        return;
      }
  }
  // Replaces every handler with this one (a projectile's single hit handler).
  int Set(Fn f) {
    handlers_.clear();
    return Add(std::move(f));
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  void Invoke(A... a) const {
    auto copy = handlers_;
    for (auto& [id, f] : copy) f(a...);
  }

 private:
  std::vector<std::pair<int, Fn>> handlers_;
  int next_ = 1;
};

}  // namespace LayeredSprite
