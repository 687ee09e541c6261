// Subscriptions of reactive streams: disposing one stops its deliveries at once. AddTo(object)
// binds it to an object's (or component's) lifetime: once the owner is gone, nothing more is
// delivered and the subscription disposes itself the next time its stream runs.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class GameObject;
class Component;
int CurrentSceneEpoch();  // engine/core/SceneManager.cpp

struct SubscriptionState {
  bool disposed = false;
  int sceneEpoch = CurrentSceneEpoch();  // the scene it was made in (leak probe "streams")
  bool bound = false, boundComp = false;
  std::weak_ptr<GameObject> owner;
  std::weak_ptr<Component> ownerComp;
  std::vector<std::function<void()>> disposers;
  // The subscriptions this one made upstream (each only for it): AddTo binds them too, so a stream
  // stops ticking the frame its owner goes rather than at its next value.
  std::vector<std::weak_ptr<SubscriptionState>> upstreams;
  // Not disposed and its owner (if any) still there.
  bool Alive() const;
  void Dispose();
};

class Subscription {
 public:
  Subscription() = default;
  static Subscription Make() { return Subscription(std::make_shared<SubscriptionState>()); }
  explicit Subscription(std::shared_ptr<SubscriptionState> s) : s_(std::move(s)) {}
  void Dispose() const {
    if (s_) s_->Dispose();
  }
  bool IsDisposed() const { return !s_ || s_->disposed; }
  bool Alive() const { return s_ && s_->Alive(); }
  // Binds to a lifetime; returns itself for chaining.
  Subscription& AddTo(GameObject* go);
  Subscription& AddTo(Component* c);
  const std::shared_ptr<SubscriptionState>& state() const { return s_; }
  // Runs f when this subscription is disposed (at once if it already is).
  void OnDispose(std::function<void()> f) const;

 private:
  std::shared_ptr<SubscriptionState> s_;
};

// A bag of subscriptions disposed together (and when the bag is destroyed).
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() { Dispose(); }
  void Add(Subscription s) { items_.push_back(std::move(s)); }
  void Dispose() {
    auto v = std::move(items_);
    items_.clear();
    for (auto& s : v) s.Dispose();
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
};

}  // namespace eng
