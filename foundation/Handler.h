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
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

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

template <class... A>
class Handler {
 public:
  using Fn = std::function<void(const A&...)>;

  Handler() = default;

  // Member operation of an owner.
  template <class T, class R, class... P>
  Handler(T* owner, R (T::*method)(P...))
      : id_{owner, detail::MemberOpTag(method)},
        fn_([owner, method](const A&... a) { (owner->*method)(a...); }) {
    static_assert(sizeof...(P) == sizeof...(A), "handler arity differs from the signature");
  }
  template <class T, class R, class... P>
  Handler(const T* owner, R (T::*method)(P...) const)
      : id_{owner, detail::MemberOpTag(method)},
        fn_([owner, method](const A&... a) { (owner->*method)(a...); }) {
    static_assert(sizeof...(P) == sizeof...(A), "handler arity differs from the signature");
  }

  // Any callable, identified by the owner and an operation name.
  template <class F>
  Handler(const void* owner, std::string_view op, F&& fn) : id_{owner, std::string(op)}, fn_(std::forward<F>(fn)) {}

  const HandlerId& id() const { return id_; }
  bool operator==(const Handler& o) const { return id_ == o.id_; }
  explicit operator bool() const { return (bool)fn_; }
  void operator()(const A&... a) const { fn_(a...); }

 private:
  HandlerId id_;
  Fn fn_;
};

}  // namespace GameScripts
