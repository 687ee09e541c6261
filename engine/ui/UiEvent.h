// A list of listeners for widget events (button clicks, value changes...).
//
//   int id = button->onClick.AddListener([] { ... });
//   button->onClick.RemoveListener(id);
//   button->onClick.RemoveAllListeners();
//   button->onClick.AddListener(this, [this] { ... });  // dropped once the component `this` is gone
//
// Listeners run in the order they were added. A listener may add or remove listeners (also itself)
// while the event runs: the running call sees the list as it was when Invoke started, and a listener
// removed during the call is not called afterwards.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng::ui {

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;
  int AddListener(Fn f) { return Add(std::move(f), {}); }
  // A listener owned by a component or an object: never called once the owner is destroyed.
  int AddListener(const Component* owner, Fn f) { return Add(std::move(f), OwnerWatch(owner)); }
  int AddListener(const GameObject* owner, Fn f) { return Add(std::move(f), OwnerWatch(owner)); }
  void RemoveListener(int id) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        list_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& e : list_) e->removed = true;
    list_.clear();
  }
  int Count() const {
    DropDead();
    return (int)list_.size();
  }
  bool Empty() const { return Count() == 0; }
  void Invoke(Args... args) const {
    DropDead();
    auto copy = list_;
    for (auto& e : copy)
      if (!e->removed && e->fn && e->watch.Alive()) e->fn(args...);
  }

 private:
  struct Entry {
    int id = 0;
    Fn fn;
    bool removed = false;
    OwnerWatch watch;
  };
  int Add(Fn f, OwnerWatch w) {
    auto e = std::make_shared<Entry>();
    e->id = next_++;
    e->fn = std::move(f);
    e->watch = std::move(w);
    list_.push_back(e);
    return e->id;
  }
  void DropDead() const {
    std::erase_if(list_, [](const auto& e) { return !e->watch.Alive(); });
  }
  mutable std::vector<std::shared_ptr<Entry>> list_;
  int next_ = 1;
};

}  // namespace eng::ui
