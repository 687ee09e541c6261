// The state-machine runner: a component that runs one graph (FsmGraph) with its variables and the
// actions made from the registry.
//
// Semantics:
// - Start. SetGraph/Load/LoadJson set the graph and the variables (so game code can fill them), but
//   the machine is built (every action made, OnAwake called once per action, object paths resolved)
//   and its start state entered only when it starts: at the component's Start (the first frame its
//   object is active; a graph set after that starts at once while active), at an explicit
//   StartMachine(), or when an event reaches a machine that is active but has not started yet (the
//   event is then handled right after the start).
// - Entering a state resets its actions (not finished, enabled as in the graph) and calls OnEnter on
//   each in order. OnUpdate / OnLateUpdate run every frame on each entered, enabled, unfinished
//   action. Leaving calls OnExit on each action that was entered.
// - SendEvent(name) from outside any hook switches at once. Sent from inside a hook (of this
//   machine), it is queued and the switch happens right after that hook returns, never in the middle
//   of it; the rest of the state's actions then get no further hooks in that pass. When several
//   events are queued in one hook, the first that leads somewhere wins and the others are dropped.
//   Events sent from OnExit are dropped.
// - An event leads to the current state's transition of that name, else to the global transition of
//   that name (which fires from any state, the current one included: it re-enters). An event with no
//   transition is ignored silently.
// - FINISHED: sent by actions like any event; the runner also sends it once per entry when every
//   action of the state is finished (at once for a state without actions).
// - Disabling the component (or its object) pauses the machine: no hooks, events ignored. Enabling it
//   again resumes the current state where it was (no new OnEnter).
// - A chain of more than 64 switches without a frame between them is taken as a loop: logged as an
//   error and cut.
// - Variables are read and written by name; writing an undeclared variable declares it (with a
//   warning), numbers convert between int and float.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/fsm/FsmAction.h"

namespace eng {

class Fsm : public Component {
 public:
  Fsm();
  ~Fsm() override;
  std::string fsmName;  // shown in logs; the graph's name by default

  bool SetGraph(std::shared_ptr<const FsmGraph> g);
  bool Load(const std::string& assetPath);
  bool LoadJson(const std::string& json);
  const FsmGraph* graph() const { return graph_.get(); }

  void StartMachine();
  bool started() const { return machineStarted_; }
  void SendEvent(const std::string& name);
  // Empty before the start.
  const std::string& ActiveStateName() const;
  // Called after each switch with (previous state, new state, event).
  std::function<void(const std::string&, const std::string&, const std::string&)> onStateChanged;

  // Variables.
  FsmVariable* Variable(const std::string& name);
  const FsmVariable* Variable(const std::string& name) const;
  bool HasVariable(const std::string& name) const { return Variable(name) != nullptr; }
  const std::vector<FsmVariable>& variables() const { return vars_; }
  void Set(const std::string& name, const FsmValue& v);
  void SetBool(const std::string& n, bool v) { Set(n, FsmValue::Bool(v)); }
  void SetInt(const std::string& n, int v) { Set(n, FsmValue::Int(v)); }
  void SetFloat(const std::string& n, float v) { Set(n, FsmValue::Float(v)); }
  void SetString(const std::string& n, const std::string& v) { Set(n, FsmValue::String(v)); }
  void SetVec2(const std::string& n, Vec2 v) { Set(n, FsmValue::Vector2(v)); }
  void SetVec3(const std::string& n, Vec3 v) { Set(n, FsmValue::Vector3(v)); }
  void SetObject(const std::string& n, GameObject* g) { Set(n, FsmValue::Object(g)); }
  void SetComponent(const std::string& n, Component* c) { Set(n, FsmValue::FromComponent(c)); }
  bool GetBool(const std::string& n) const;
  int GetInt(const std::string& n) const;
  float GetFloat(const std::string& n) const;
  std::string GetString(const std::string& n) const;
  Vec2 GetVec2(const std::string& n) const;
  Vec3 GetVec3(const std::string& n) const;
  GameObject* GetObject(const std::string& n) const;

  // Object paths as in graph files, from this machine's object.
  GameObject* ResolvePath(const std::string& path) const;
  // Machines on an object (optionally by name).
  static Fsm* Find(GameObject* go, const std::string& name = "");

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  friend class FsmAction;
  struct Pending {
    std::string event;
  };
  void Build();
  void Enter(int state);
  void Exit();
  void RunPhase(int phase);  // 0 update, 1 late
  bool TakePending();        // processes the queued events; true when it switched
  void Handle(const std::string& event);
  // "FINISHED" for the state once all its enabled actions have finished.
  void SendFinishedOnce(const std::vector<std::unique_ptr<FsmAction>>& list);
  int Target(const std::string& event) const;
  void SwitchTo(int state, const std::string& event);
  bool Running() const { return machineStarted_ && isActiveAndEnabled() && !IsDestroyed(); }
  FsmValue Resolve(const FsmParam& p) const;
  // The value of a literal or a bound variable in place (as Resolve gives it); null for the
  // kinds that must be made (object paths, events, arrays).
  const FsmValue* Peek(const FsmParam& p) const;

  std::shared_ptr<const FsmGraph> graph_;
  std::vector<FsmVariable> vars_;
  std::vector<std::vector<std::unique_ptr<FsmAction>>> actions_;  // per state
  int current_ = -1;
  bool machineStarted_ = false, built_ = false;
  int inHook_ = 0;
  bool inExit_ = false;
  bool finishedSent_ = false;
  int chain_ = 0;
  std::vector<Pending> pending_;
  mutable std::set<std::string> missingWarned_;
};

}  // namespace eng
