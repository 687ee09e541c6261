/*
 * Keeps event handlers in one table by name, with a single signature per name at a time.
 * Registering adds to a name or replaces its handlers, and callers that raise an event take a
 * snapshot, so the table may change while they run it. Handlers of dead owners are dropped on a
 * later lookup, not at the moment the owner dies. The table has no lock, so calls from several
 * threads must not overlap.
 */
#include "foundation/EventBus.h"

#include <map>

namespace GameScripts {
namespace {
struct Entry {
  std::type_index signature = typeid(void);
  std::vector<std::shared_ptr<detail::HandlerSlotBase>> handlers;
};
// Created on first use and never cleared; entries go only through Off and RemoveEventHandles.
std::map<std::string, Entry, std::less<>>& Events() {
  // std::less<> lets find take a string_view without building a string.
  static std::map<std::string, Entry, std::less<>> events;
  return events;
}

// Drops the handlers of dead owners; true when the entry is left empty.
bool Prune(Entry& e) {
  std::erase_if(e.handlers, [](const auto& s) { return s->expired(); });
  return e.handlers.empty();
}
}  // namespace

void EventBus::OnRaw(std::string_view name, std::type_index sig, std::shared_ptr<detail::HandlerSlotBase> slot) {
  auto& events = Events();
  auto it = events.find(name);
  if (it != events.end() && Prune(it->second)) {
    events.erase(it);
    it = events.end();
  }
  if (it == events.end()) {
    Entry e;
    e.signature = sig;
    e.handlers.push_back(std::move(slot));
    events.emplace(std::string(name), std::move(e));
    return;
  }
  if (it->second.signature == sig) {
    it->second.handlers.push_back(std::move(slot));
    return;
  }
  // Another signature replaces the name's earlier handlers.
  it->second.signature = sig;
  it->second.handlers.clear();
  it->second.handlers.push_back(std::move(slot));
}

void EventBus::OffRaw(std::string_view name, std::type_index sig, const HandlerId& id) {
  auto& events = Events();
  auto it = events.find(name);
  if (it == events.end()) return;
  if (it->second.signature != sig) {
    events.erase(it);
    return;
  }
  auto& list = it->second.handlers;
  // Searches from the back and removes one match: a handler registered twice needs two calls, and
  // the later registration goes first.
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i]->id == id) {
      list.erase(list.begin() + (long)i);
      break;
    }
  }
  if (list.empty()) events.erase(it);
}

bool EventBus::Snapshot(std::string_view name, std::type_index sig,
                        std::vector<std::shared_ptr<detail::HandlerSlotBase>>& out) {
  auto& events = Events();
  auto it = events.find(name);
  // An unknown name and a different signature look the same to the caller: false, with out
  // untouched.
  if (it == events.end() || it->second.signature != sig) return false;
  if (Prune(it->second)) {
    events.erase(it);
    return false;
  }
  // Copying the shared pointers keeps the slots alive even if they are unregistered during the
  // calls.
  out = it->second.handlers;
  return true;
}

void EventBus::RemoveEventHandles(std::string_view name) {
  auto& events = Events();
  auto it = events.find(name);
  if (it != events.end()) events.erase(it);
}

bool EventBus::Has(std::string_view name) { return HandlerCount(name) > 0; }

int EventBus::HandlerCount(std::string_view name) {
  auto& events = Events();
  auto it = events.find(name);
  if (it == events.end()) return 0;
  // Even this query can erase an entry, so iterators into the table must not be held across it.
  if (Prune(it->second)) {
    events.erase(it);
    return 0;
  }
  return (int)it->second.handlers.size();
}

}  // namespace GameScripts
