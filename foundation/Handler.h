// Handler<A...>: a callable bound to an owner and one of its operations.
//
// Two handlers are equal when they have the same owner and the same operation, whatever object
// holds them, so a subscriber removes its handler by building a new one for the same owner and
// operation:
//
//   EventBus::On("onRoleDead", Handler<Role*>(this, &BattleScene::OnRoleDead));
//   EventBus::Off("onRoleDead", Handler<Role*>(this, &BattleScene::OnRoleDead));
//
// For a lambda, name the operation yourself (any text unique within the owner):
//
//   Handler<int>(this, "redrawGold", [this](int v) { ... });
//
// The argument types are the decayed parameter types (int, std::string, Role*...); a handler is
// called with const references to the values.
//
// Owner-aware: when the owner is a component or a scene object (or the handler is bound with
// BindTo), the handler holds a watch on it. Once the owner is destroyed the handler does nothing,
// and every notifier (EventBus, Observerable, RecordEvent, PropertyController) drops it at its next
// raise, so a forgotten Off never calls into a dead screen or unit. Owners that are neither (plain
// records, managers) keep the old contract: Off before they go, or BindTo a shared_ptr lifetime.
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace GameScripts {

// Identity of a handler: owner address plus an operation tag.
struct HandlerId {
  const void* owner = nullptr;
  std::string op;
  bool operator==(const HandlerId&) const = default;
};

namespace detail {
// Operation tag of a member function pointer: its type name plus its bytes.
template <class M>
std::string MemberOpTag(M m) {
  std::string tag = typeid(M).name();
  tag.push_back('#');
  unsigned char bytes[sizeof(M)];
  std::memcpy(bytes, &m, sizeof(M));
  static const char* hex = "0123456789abcdef";
  for (unsigned char b : bytes) {
    tag.push_back(hex[b >> 4]);
    tag.push_back(hex[b & 15]);
  }
  return tag;
}
}  // namespace detail

// Where a handler came from, shared by its copies: the scene it was made in, what it calls and the
// owner it watches. The leak probe "handlers" lists those of unloaded scenes still held somewhere.
struct HandlerTrace {
  int sceneEpoch = 0;
  const char* type = nullptr;  // mangled type of the member operation, or null
  std::string op;              // the operation name of a callable
  eng::OwnerWatch watch;
};
std::shared_ptr<HandlerTrace> TraceHandler(const char* type, std::string_view op);
// One line per handler made while an earlier scene was current that is still held (in a notifier's
// list) and either watches an owner that is gone or watches no owner at all.
std::vector<std::string> HandlersOutlivingScenes();

namespace detail {
template <class T>
concept EngineOwner = std::is_base_of_v<eng::Component, T> || std::is_base_of_v<eng::GameObject, T>;
template <class T>
eng::OwnerWatch WatchOf(const T* owner) {
  if constexpr (EngineOwner<T>) {
    if constexpr (std::is_base_of_v<eng::Component, T>) return eng::OwnerWatch(static_cast<const eng::Component*>(owner));
    else return eng::OwnerWatch(static_cast<const eng::GameObject*>(owner));
  } else {
    return {};
  }
}
}  // namespace detail

template <class... A>
class Handler {
 public:
  using Fn = std::function<void(const A&...)>;

  Handler() = default;

  // Member operation of an owner.
  template <class T, class R, class... P>
  Handler(T* owner, R (T::*method)(P...))
      : id_{owner, detail::MemberOpTag(method)},
        fn_([owner, method](const A&... a) { (owner->*method)(a...); }),
        watch_(detail::WatchOf<T>(owner)),
        trace_(Trace(typeid(method).name(), {})) {
    static_assert(sizeof...(P) == sizeof...(A), "handler arity differs from the signature");
  }
  template <class T, class R, class... P>
  Handler(const T* owner, R (T::*method)(P...) const)
      : id_{owner, detail::MemberOpTag(method)},
        fn_([owner, method](const A&... a) { (owner->*method)(a...); }),
        watch_(detail::WatchOf<T>(owner)),
        trace_(Trace(typeid(method).name(), {})) {
    static_assert(sizeof...(P) == sizeof...(A), "handler arity differs from the signature");
  }

  // Any callable, identified by the owner and an operation name.
  template <class F>
  Handler(const void* owner, std::string_view op, F&& fn)
      : id_{owner, std::string(op)}, fn_(std::forward<F>(fn)), trace_(Trace(nullptr, op)) {}
  // The same with a component or scene object as the owner: the handler watches it.
  template <class O, class F>
    requires detail::EngineOwner<O>
  Handler(const O* owner, std::string_view op, F&& fn)
      : id_{static_cast<const void*>(owner), std::string(op)},
        fn_(std::forward<F>(fn)),
        watch_(detail::WatchOf<O>(owner)),
        trace_(Trace(nullptr, op)) {}

  // Ties the handler to a lifetime other than its owner's (keeps its identity).
  Handler& BindTo(const eng::Component* c) {
    watch_ = eng::OwnerWatch(c);
    Retrace();
    return *this;
  }
  Handler& BindTo(const eng::GameObject* g) {
    watch_ = eng::OwnerWatch(g);
    Retrace();
    return *this;
  }
  Handler& BindTo(std::weak_ptr<const void> life) {
    watch_ = eng::OwnerWatch(std::move(life));
    Retrace();
    return *this;
  }

  const HandlerId& id() const { return id_; }
  bool operator==(const Handler& o) const { return id_ == o.id_; }
  explicit operator bool() const { return (bool)fn_; }
  // True once the watched owner is gone; such a handler is never called again.
  bool expired() const { return !watch_.Alive(); }
  void operator()(const A&... a) const {
    if (fn_ && watch_.Alive()) fn_(a...);
  }

 private:
  std::shared_ptr<HandlerTrace> Trace(const char* type, std::string_view op) {
    auto t = TraceHandler(type, op);
    t->watch = watch_;
    return t;
  }
  void Retrace() {
    if (trace_) trace_->watch = watch_;
  }
  HandlerId id_;
  Fn fn_;
  eng::OwnerWatch watch_;
  std::shared_ptr<HandlerTrace> trace_;
};

// Drops the handlers whose owner is gone (notifiers call it before they raise or count).
template <class H>
void DropExpired(std::vector<H>& list) {
  std::erase_if(list, [](const H& h) { return h.expired(); });
}

}  // namespace GameScripts
