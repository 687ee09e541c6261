/*
 * Tracks whether a subscription may still deliver and runs its disposers once. AddTo stores weak
 * references to an owner across the upstream chain, and nothing here signals the owner's end:
 * Alive finds it when asked, and the caller then disposes.
 */
#include "engine/rx/Subscription.h"

#include "engine/core/Object.h"

namespace eng {

bool SubscriptionState::Alive() const {
  if (disposed) return false;
  if (bound) {
    auto g = owner.lock();
    if (!g || g->IsDestroyed()) return false;
  }
  if (boundComp) {
    auto c = ownerComp.lock();
    if (!c || c->IsDestroyed()) return false;
  }
  return true;
}

void SubscriptionState::Dispose() {
  if (disposed) return;
  disposed = true;
  // Moved out first, so a disposer that calls Dispose or OnDispose again cannot change the list
  // being run.
  auto d = std::move(disposers);
  disposers.clear();
  for (auto& f : d) f();
}

namespace {
template <class F>
void ForChain(SubscriptionState& s, const F& bind, int depth = 0) {
  bind(s);
  // Bounds the recursion should the upstream links form a loop.
  if (depth > 64) return;
  for (auto& w : s.upstreams)
    if (auto u = w.lock()) ForChain(*u, bind, depth + 1);
}
}  // namespace

Subscription& Subscription::AddTo(GameObject* go) {
  if (s_ && go) {
    auto owner = go->shared();
    ForChain(*s_, [&](SubscriptionState& st) {
      st.owner = owner;
      st.bound = true;
    });
  }
  return *this;
}
Subscription& Subscription::AddTo(Component* c) {
  if (s_ && c) {
    auto owner = c->shared();
    ForChain(*s_, [&](SubscriptionState& st) {
      st.ownerComp = owner;
      st.boundComp = true;
    });
  }
  return *this;
}
void Subscription::OnDispose(std::function<void()> f) const {
  if (!s_ || s_->disposed) {
    if (f) f();
    return;
  }
  s_->disposers.push_back(std::move(f));
}

}  // namespace eng
