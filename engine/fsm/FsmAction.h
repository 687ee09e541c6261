// State actions: the base class game code derives from, and the registry that makes actions by the
// type names used in graph files.
//
//   class Idle : public eng::FsmAction {
//     void OnEnter() override { if (...) SendEvent("Move"); }
//   };
//   // in the module's Register function:
//   eng::FsmActions::Register("Role.Idle", [] { return std::make_unique<Idle>(); });
//
// Hooks: OnAwake once when the machine is built (at its start), OnEnter when the state becomes active,
// OnUpdate and OnLateUpdate every frame while it is active (and the action is enabled and not
// finished), OnExit when the state is left. See Fsm.h for when events switch states.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/FsmGraph.h"

namespace eng {

class Fsm;

class FsmAction {
 public:
  virtual ~FsmAction() = default;
  virtual void OnAwake() {}
  virtual void OnEnter() {}
  // The empty per-frame hooks note that they are empty, and the runner calls them no more: an
  // action that overrides one and calls this base version from it would be taken for one without.
  virtual void OnUpdate() { noUpdate_ = true; }
  virtual void OnLateUpdate() { noLateUpdate_ = true; }
  virtual void OnExit() {}

  Fsm& fsm() const { return *fsm_; }
  GameObject* owner() const;
  const std::string& typeName() const { return def_->type; }
  const std::string& stateName() const;

  // The action's own switch: a disabled action gets no per-frame hooks until its state is entered
  // again (entering resets it to the graph's value).
  bool enabled = true;
  // Marks the action done: no more per-frame hooks. When every action of the state is done the
  // machine receives FINISHED.
  void Finish() { finished_ = true; }
  bool finished() const { return finished_; }
  void SendEvent(const std::string& name);

  // Parameters, read when asked, so bound variables give their current values.
  bool HasParam(const std::string& name) const;
  FsmValue Param(const std::string& name) const;
  bool Bool(const std::string& name, bool def = false) const;
  int Int(const std::string& name, int def = 0) const;
  float Float(const std::string& name, float def = 0) const;
  std::string String(const std::string& name, const std::string& def = "") const;
  Vec2 Vector2(const std::string& name, Vec2 def = {}) const;
  Vec3 Vector3(const std::string& name, Vec3 def = {}) const;
  GameObject* Object(const std::string& name) const;
  template <class T>
  T* ObjectAs(const std::string& name) const {
    return Param(name).As<T>();
  }
  // An event parameter (a plain string or {"event": ...}); empty when not set.
  std::string EventName(const std::string& name) const;
  std::vector<FsmValue> List(const std::string& name) const;
  // The machine variable a parameter is bound to ({"var": ...}), for writing; null when literal.
  FsmVariable* BoundVariable(const std::string& name) const;
  // For an action that reads a parameter every frame: found once by name (null when not set; it
  // stays put while the graph lives), then read as the named readers do.
  const FsmParam* FindParam(const std::string& name) const;
  float Float(const FsmParam& p) const;

  // For the runner only.
  Fsm* fsm_ = nullptr;
  const FsmActionDef* def_ = nullptr;
  int stateIndex_ = 0;
  bool finished_ = false, entered_ = false;
  bool noUpdate_ = false, noLateUpdate_ = false;  // the hook is the empty base one

 private:
  // The parameter's value read in place (a literal or a bound variable), else resolved into `tmp`.
  const FsmValue& Read(const FsmParam& p, FsmValue& tmp) const;
};

class FsmActions {
 public:
  using Factory = std::function<std::unique_ptr<FsmAction>()>;
  static void Register(const std::string& type, Factory f);
  static bool Has(const std::string& type);
  static std::unique_ptr<FsmAction> Create(const std::string& type);
  static std::vector<std::string> Names();
};

// Methods that the generic "CallMethod" action calls by name.
class FsmMethods {
 public:
  using Method = std::function<void(FsmAction& caller)>;
  static void Register(const std::string& name, Method m);
  static bool Call(const std::string& name, FsmAction& caller);  // false when unknown
  static void Unregister(const std::string& name);
};

}  // namespace eng
