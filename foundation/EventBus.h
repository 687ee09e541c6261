// EventBus: the process-wide, string-keyed event hub.
//
// Strict about types: an emission reaches only the handlers registered for exactly the emitted
// argument types (decayed; a string literal counts as std::string). One name holds one signature at
// a time:
//   - On with the name's signature appends (the same handler twice is called twice);
//   - On with another signature replaces every earlier handler of the name;
//   - Off with the name's signature removes the last registration equal to the handler (same owner
//     and operation) and drops the name when its list is empty;
//   - Off with another signature drops the name altogether.
// Emit calls the list in force when it starts, in registration order. A handler that throws ends the
// emission and the exception reaches the raiser; the bus itself stays as it was.
// Owner-aware: a handler whose owner is a component or scene object (Handler.h) is dropped once the
// owner is destroyed, as if it had called Off; a name left without handlers goes with it.
//
// The game's events have typed keys below; prefer them, they fix the argument types:
//   EventBus::On(EventBus::onRoleGenerated, Handler<int>(this, &GameController::OnRoleGenerated));
//   EventBus::Emit(EventBus::onRoleGenerated, camp);
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Handler.h"

namespace GameScripts::Game::GameUnit {
class Role;
}

namespace GameScripts {

// A named event with fixed argument types.
template <class... A>
struct EventKey {
  const char* name;  // no implicit conversion: a key's types are never bypassed by accident
};

namespace detail {
template <class T>
struct EventArg {
  using type = std::decay_t<T>;
};
template <>
struct EventArg<const char*> {
  using type = std::string;
};
template <>
struct EventArg<char*> {
  using type = std::string;
};
template <class T>
using EventArgT = typename EventArg<std::decay_t<T>>::type;

template <class... A>
struct Signature {};

struct HandlerSlotBase {
  virtual ~HandlerSlotBase() = default;
  virtual bool expired() const = 0;
  HandlerId id;
};
template <class... A>
struct HandlerSlot : HandlerSlotBase {
  Handler<A...> handler;
  bool expired() const override { return handler.expired(); }
};
}  // namespace detail

class EventBus {
 public:
  // The game's events (value = name) and their argument types.
  static constexpr EventKey<Game::GameUnit::Role*> onRoleDead{"onRoleDead"};
  static constexpr EventKey<int> onRoleGenerated{"onRoleGenerated"};        // camp of the dropped unit
  static constexpr EventKey<int> onRoleSlaved{"onRoleSlaved"};              // camp of the captor
  static constexpr EventKey<int, int, int> onTreasureItemCollected{"onTreasureItemCollected"};  // gold, recruits, equips
  static constexpr EventKey<eng::Vec3> onRoleUpgradeQuality{"onRoleUpgradeQuality"};  // card world position
  static constexpr EventKey<bool> onTalentUpgradeStateChanged{"onTalentUpgradeStateChanged"};  // countdown > 0
  static constexpr EventKey<std::string> onRoleEditorCharacterChanged{"onRoleEditorCharacterChanged"};  // file text

  template <class... A>
  static void On(std::string_view name, Handler<A...> h) {
    auto slot = std::make_shared<detail::HandlerSlot<A...>>();
    slot->id = h.id();
    slot->handler = std::move(h);
    OnRaw(name, typeid(detail::Signature<A...>), std::move(slot));
  }
  template <class... A>
  static void Off(std::string_view name, const Handler<A...>& h) {
    OffRaw(name, typeid(detail::Signature<A...>), h.id());
  }
  template <class... A>
  static void On(EventKey<A...> key, Handler<A...> h) {
    On<A...>(std::string_view(key.name), std::move(h));
  }
  template <class... A>
  static void Off(EventKey<A...> key, const Handler<A...>& h) {
    Off<A...>(std::string_view(key.name), h);
  }

  // Emits with the static types of the values.
  template <class... V>
  static void Emit(std::string_view name, const V&... values) {
    Emitter<detail::EventArgT<V>...>::Run(name, values...);
  }
  // Emits with the key's argument types (values convert to them).
  template <class... A, class... V>
  static void Emit(EventKey<A...> key, const V&... values) {
    static_assert(sizeof...(A) == sizeof...(V), "wrong number of event arguments");
    Emitter<A...>::Run(std::string_view(key.name), values...);
  }

  static void RemoveEventHandles(std::string_view name);

  // Inspection (tests, debugging).
  static bool Has(std::string_view name);
  static int HandlerCount(std::string_view name);

 private:
  template <class... A>
  struct Emitter {
    // Values convert to the signature's types once, before any handler runs.
    static void Run(std::string_view name, const A&... values) {
      std::vector<std::shared_ptr<detail::HandlerSlotBase>> list;
      if (!Snapshot(name, typeid(detail::Signature<A...>), list)) return;
      for (auto& s : list) {
        auto* slot = static_cast<detail::HandlerSlot<A...>*>(s.get());
        if (slot->handler) slot->handler(values...);
      }
    }
  };
  static void OnRaw(std::string_view name, std::type_index sig, std::shared_ptr<detail::HandlerSlotBase> slot);
  static void OffRaw(std::string_view name, std::type_index sig, const HandlerId& id);
  static bool Snapshot(std::string_view name, std::type_index sig,
                       std::vector<std::shared_ptr<detail::HandlerSlotBase>>& out);
};

}  // namespace GameScripts
