// The reactive value cells the stored records use (a squad's train cost, an equipment stack's
// counts and unlock state, a history's unlock flag, a talent's level and countdown).
// TEMPORARY stand-in until engine/rx lands; replaced by an alias to it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace GameScripts::GameData {

template <class T>
class Reactive {
 public:
  Reactive() = default;
  explicit Reactive(T v) : value_(std::move(v)) {}
  const T& Value() const { return value_; }
  void Value(T v) {
    if (v == value_) return;
    value_ = std::move(v);
    auto list = subs_;
    for (auto& s : list) (*s)(value_);
  }
  // Calls f with the current value at once, then with every change.
  std::shared_ptr<void> Subscribe(std::function<void(const T&)> f) {
    auto s = std::make_shared<std::function<void(const T&)>>(std::move(f));
    subs_.push_back(s);
    (*s)(value_);
    return s;
  }
  int SubscriberCount() const { return (int)subs_.size(); }

 private:
  T value_{};
  std::vector<std::shared_ptr<std::function<void(const T&)>>> subs_;
};

using ReactiveInt = Reactive<int>;
using ReactiveBool = Reactive<bool>;

}  // namespace GameScripts::GameData
