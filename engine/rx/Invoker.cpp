/*
 * Schedules named messages to components on Rx timers and remembers each subscription in a table
 * keyed by component, so calls can be cancelled or queried by name. Ended calls are not removed
 * when they finish; they are pruned the next time Start, CancelInvoke or IsInvoking runs.
 */
#include "engine/rx/Invoker.h"

#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rx/Rx.h"

namespace eng {
namespace {
struct Pending {
  std::string method;
  Subscription sub;
};
std::map<const Component*, std::vector<Pending>>& Table() {
  static std::map<const Component*, std::vector<Pending>> t;
  return t;
}
void Prune(const Component* c) {
  auto it = Table().find(c);
  if (it == Table().end()) return;
  auto& v = it->second;
  v.erase(std::remove_if(v.begin(), v.end(), [](const Pending& p) { return !p.sub.Alive(); }), v.end());
  if (v.empty()) Table().erase(it);
}
void Start(Component* c, const std::string& method, float delay, float rate) {
  if (!c || c->IsDestroyed()) return;
  for (auto it = Table().begin(); it != Table().end();) {  // forget ended calls of any component
    // Taken before Prune, which may erase the current map node and invalidate its iterator.
    auto next = std::next(it);
    Prune(it->first);
    it = next;
  }
  Ref<Component> ref(c);
  Subscription s = Rx::Timer(std::max(0.f, delay), rate).Subscribe([ref, method](const long&) {
    if (Component* cc = ref.get()) cc->OnMessage(method, {});
  });
  s.AddTo(c);
  Table()[c].push_back({method, s});
}
}  // namespace

void Invoker::Invoke(Component* c, const std::string& m, float delay) { Start(c, m, delay, 0); }
void Invoker::InvokeRepeating(Component* c, const std::string& m, float delay, float rate) {
  // Start treats a rate of 0 as a single call, so zero or negative rates are raised to 0.0001 to
  // keep repeating.
  Start(c, m, delay, std::max(0.0001f, rate));
}
void Invoker::CancelInvoke(Component* c, const std::string& m) {
  auto it = Table().find(c);
  if (it == Table().end()) return;
  for (auto& p : it->second)
    if (m.empty() || p.method == m) p.sub.Dispose();
  // Pruning waits until the loop is over because it erases from the vector being walked.
  Prune(c);
}
bool Invoker::IsInvoking(Component* c, const std::string& m) {
  Prune(c);
  auto it = Table().find(c);
  if (it == Table().end()) return false;
  for (auto& p : it->second)
    if (m.empty() || p.method == m) return true;
  return false;
}

}  // namespace eng
