/*
 * Runs a state graph by calling hooks on the current state's actions. SetGraph fills the
 * variables, StartMachine builds the actions and enters the start state, and then Update and
 * LateUpdate drive that state. An event from outside a hook is handled at once; one sent inside a
 * hook waits in pending_ until TakePending looks at it. Either way Target picks the next state and
 * SwitchTo runs Exit, then Enter. Since a switch can happen under any hook, the loops check after
 * each one that the machine still runs in the same state.
 */
#include "engine/fsm/Fsm.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr int kMaxChain = 64;
const std::string kFinished = "FINISHED";
// ActiveStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kEmpty;
}  // namespace

Fsm::Fsm() = default;
Fsm::~Fsm() = default;

bool Fsm::SetGraph(std::shared_ptr<const FsmGraph> g) {
  if (!g) return false;
  if (machineStarted_) {
    Log::Warn("state machine " + fsmName + ": a graph cannot be replaced after the start");
    return false;
  }
  graph_ = std::move(g);
  if (fsmName.empty()) fsmName = graph_->name;
  // Values written before this call are lost, so game code has to fill variables after setting the
  // graph.
  vars_.clear();
  for (auto& d : graph_->variables) {
    FsmVariable v;
    v.name = d.name;
    // A default that is not a literal leaves the value empty but typed, because Set converts later
    // writes to the type held here. Object paths are looked up in Build.
    v.value = d.value.kind == FsmParam::Kind::Literal ? d.value.literal : FsmValue{};
    if (d.value.kind != FsmParam::Kind::Literal) v.value.type = d.type;
    if (v.value.type == FsmType::None) v.value.type = d.type;
    vars_.push_back(std::move(v));
  }
  if (Component::started() && isActiveAndEnabled()) StartMachine();  // past its Start already
  return true;
}

bool Fsm::Load(const std::string& assetPath) { return SetGraph(FsmGraph::Load(assetPath)); }

bool Fsm::LoadJson(const std::string& json) {
  std::string err;
  auto g = FsmGraph::Parse(json, &err);
  if (!g) {
    Log::Error("state machine " + fsmName + ": " + err);
    return false;
  }
  return SetGraph(g);
}

const std::string& Fsm::ActiveStateName() const {
  return current_ >= 0 && graph_ ? graph_->states[current_].name : kEmpty;
}

void Fsm::Build() {
  if (built_) return;
  built_ = true;
  // Object variables given by path find their objects now.
  for (size_t i = 0; i < graph_->variables.size() && i < vars_.size(); ++i) {
    auto& d = graph_->variables[i];
    // An object that game code has already put in the variable takes precedence over the path.
    if (d.value.kind == FsmParam::Kind::ObjectPath && !vars_[i].value.AsObject()) {
      vars_[i].value = FsmValue::Object(ResolvePath(d.value.name));
      if (!vars_[i].value.AsObject())
        Log::Warn("state machine " + fsmName + ": variable '" + d.name + "' finds no object at '" + d.value.name + "'");
    }
  }
  actions_.clear();
  actions_.resize(graph_->states.size());
  for (size_t s = 0; s < graph_->states.size(); ++s)
    for (auto& ad : graph_->states[s].actions) {
      auto a = FsmActions::Create(ad.type);
      if (!a) {
        Log::Error("state machine " + fsmName + ": unknown action '" + ad.type + "' in state '" +
                   graph_->states[s].name + "'");
        // The other actions of the state still run, so positions in actions_ may differ from those
        // in the graph; def_ ties each action to its own definition.
        continue;
      }
      a->fsm_ = this;
      // Points into the graph, which graph_ keeps alive and SetGraph refuses to replace once the
      // machine has started.
      a->def_ = &ad;
      a->stateIndex_ = (int)s;
      a->enabled = ad.enabled;
      actions_[s].push_back(std::move(a));
    }
  // Raised so that events sent from OnAwake are queued rather than handled while there is no
  // current state.
  ++inHook_;
  for (auto& st : actions_)
    for (auto& a : st) {
      try {
        a->OnAwake();
      } catch (const std::exception& e) {
        Log::Error("state machine " + fsmName + ": " + a->typeName() + " set-up failed: " + e.what());
      }
    }
  --inHook_;
  pending_.clear();  // events of set-up have no state to leave
}

void Fsm::StartMachine() {
  if (machineStarted_ || !graph_ || IsDestroyed()) return;
  // Set before Build, so an OnAwake that sends an event or calls StartMachine cannot start the
  // machine a second time.
  machineStarted_ = true;
  Build();
  if (inHook_ == 0) chain_ = 0;
  Enter(graph_->StateIndex(graph_->start));
}

void Fsm::Start() {
  if (!graph_) return;
  StartMachine();
}

void Fsm::SendEvent(const std::string& name) {
  if (!graph_ || IsDestroyed()) return;
  if (!machineStarted_) {
    if (!isActiveAndEnabled()) return;
    // The start may already have moved past the start state, for example on FINISHED; the event is
    // then matched against whatever state is current.
    StartMachine();
  }
  if (!Running()) return;
  // During an exit the next state is already chosen, so a further event has nothing to decide.
  if (inExit_) return;
  if (inHook_ > 0) {
    pending_.push_back({name});
    return;
  }
  chain_ = 0;
  Handle(name);
}

int Fsm::Target(const std::string& event) const {
  if (current_ < 0) return -1;
  auto& st = graph_->states[current_];
  // A local transition hides a global one of the same name; its result is returned without trying
  // the global.
  if (auto it = st.transitions.find(event); it != st.transitions.end()) return graph_->StateIndex(it->second);
  if (auto it = graph_->globalTransitions.find(event); it != graph_->globalTransitions.end())
    return graph_->StateIndex(it->second);
  return -1;
}

void Fsm::Handle(const std::string& event) {
  int t = Target(event);
  if (t >= 0) SwitchTo(t, event);
}

void Fsm::SwitchTo(int state, const std::string& event) {
  // The 64th switch of a chain still goes through and the 65th is refused, which leaves the
  // machine in its current state without running Exit. This also bounds the recursion from Enter
  // through FINISHED back to here.
  if (++chain_ > kMaxChain) {
    Log::Error("state machine " + fsmName + ": more than 64 switches in a row at '" + ActiveStateName() + "' on '" +
               event + "' (a loop?); stopped");
    pending_.clear();
    return;
  }
  std::string from = ActiveStateName();
  Exit();
  if (!Running()) return;  // an exit hook disabled or destroyed the machine
  current_ = state;
  // Called with current_ already moved, so ActiveStateName gives the new state, but before any of
  // its OnEnter hooks.
  if (onStateChanged) onStateChanged(from, graph_->states[state].name, event);
  Enter(state);
}

void Fsm::Exit() {
  if (current_ < 0) return;
  inExit_ = true;
  ++inHook_;
  for (auto& a : actions_[current_]) {
    // Skips actions that an early switch kept from entering. Clearing the flag before the call
    // means a throwing OnExit is not run again for the same entry.
    if (!a->entered_) continue;
    a->entered_ = false;
    try {
      a->OnExit();
    } catch (const std::exception& e) {
      Log::Error("state machine " + fsmName + ": " + a->typeName() + " exit failed: " + e.what());
    }
  }
  --inHook_;
  inExit_ = false;
}

void Fsm::Enter(int state) {
  current_ = state;
  finishedSent_ = false;
  auto& list = actions_[state];
  // Every action is reset before the first OnEnter, so one action may disable a later one and have
  // it skipped below. Such changes last until the next entry, which restores the graph's setting.
  for (auto& a : list) {
    a->finished_ = false;
    a->entered_ = false;
    a->enabled = a->def_->enabled;
  }
  pending_.clear();
  for (auto& a : list) {
    if (!a->enabled) continue;
    // Set before the hook, so an action whose OnEnter throws or causes a switch still gets its
    // OnExit.
    a->entered_ = true;
    ++inHook_;
    try {
      a->OnEnter();
    } catch (const std::exception& e) {
      Log::Error("state machine " + fsmName + ": " + a->typeName() + " enter failed: " + e.what());
    }
    --inHook_;
    // The hook may have disabled the machine or changed the state; the remaining actions must then
    // not be entered.
    if (!Running() || current_ != state) return;
    if (TakePending()) return;
  }
  SendFinishedOnce(list);
}

bool Fsm::TakePending() {
  if (pending_.empty()) return false;
  std::vector<Pending> events;
  // Taken out of pending_ first, because a switch below clears that queue in Enter and new hooks
  // may add to it while this list is walked.
  events.swap(pending_);
  // The queue's storage goes back to it once these are handled (unless events were queued
  // meanwhile): most hooks queue one event, and the next one would allocate again.
  struct GiveBack {
    std::vector<Pending>& events;
    std::vector<Pending>& queue;
    ~GiveBack() {
      if (!queue.empty() || queue.capacity() != 0) return;
      events.clear();
      queue.swap(events);
    }
  } giveBack{events, pending_};
  if (inHook_ > 0) return false;
  for (auto& p : events) {
    int t = Target(p.event);
    if (t >= 0) {
      SwitchTo(t, p.event);
      return true;
    }
  }
  return false;
}

void Fsm::RunPhase(int phase) {
  if (!Running() || current_ < 0) return;
  // Each phase starts a new count, so a machine that switches once every frame never reaches the
  // limit.
  chain_ = 0;
  int state = current_;
  // actions_ is not resized after Build, so this reference holds even when a hook switches the
  // state.
  auto& list = actions_[state];
  // Whether an action looked at after the last hook returned (so as it is now) is still going:
  // then FINISHED is not due, and the check at the end would find as much.
  bool going = false;
  for (size_t i = 0; i < list.size(); ++i) {
    FsmAction* a = list[i].get();
    if (!a->enabled || a->finished_) continue;
    going = true;
    // An empty hook switches nothing and queues nothing: the checks after it would find all as it was.
    if (!a->entered_ || (phase == 0 ? a->noUpdate_ : a->noLateUpdate_)) continue;
    ++inHook_;
    try {
      if (phase == 0) a->OnUpdate();
      else a->OnLateUpdate();
    } catch (const std::exception& e) {
      Log::Error("state machine " + fsmName + ": " + a->typeName() + " update failed: " + e.what());
    }
    --inHook_;
    if (!Running() || current_ != state) return;
    if (!pending_.empty() && TakePending()) return;
    // False is only a hint. If one action is still running and a later one finishes in its hook,
    // this ends up false, and SendFinishedOnce then checks the whole list before sending.
    going = a->enabled && !a->finished_;
  }
  if (!going && !list.empty()) SendFinishedOnce(list);
}

void Fsm::SendFinishedOnce(const std::vector<std::unique_ptr<FsmAction>>& list) {
  if (finishedSent_) return;
  // Disabled actions do not hold the state back, and an empty list counts as finished.
  for (auto& a : list)
    if (a->enabled && !a->finished_) return;
  // Set before Handle, which may enter another state and reset the flag for it; set afterwards, it
  // would suppress the new state's own FINISHED.
  finishedSent_ = true;
  Handle(kFinished);
}

void Fsm::Update() { RunPhase(0); }
void Fsm::LateUpdate() {
  // Late hooks are rare: when none is due, only the finish check of the phase is left to do.
  if (!Running() || current_ < 0) return;
  const auto& list = actions_[current_];
  bool going = false;  // as in RunPhase: an action still going leaves FINISHED not due
  for (const auto& a : list) {
    if (!a->enabled || a->finished_) continue;
    // RunPhase starts again from the first action and makes its own finish check, so nothing is
    // left to do here.
    if (a->entered_ && !a->noLateUpdate_) return RunPhase(1);
    going = true;
  }
  chain_ = 0;
  if (!going && !list.empty()) SendFinishedOnce(list);
}
// Events queued before the pause must not fire when the machine is enabled again.
void Fsm::OnDisable() { pending_.clear(); }

// ------------------------------------------------------------------ variables
FsmVariable* Fsm::Variable(const std::string& name) {
  for (auto& v : vars_)
    if (v.name == name) return &v;
  return nullptr;
}
const FsmVariable* Fsm::Variable(const std::string& name) const {
  for (auto& v : vars_)
    if (v.name == name) return &v;
  return nullptr;
}

void Fsm::Set(const std::string& name, const FsmValue& val) {
  FsmVariable* v = Variable(name);
  if (!v) {
    Log::Warn("state machine " + fsmName + ": variable '" + name + "' was not declared; added");
    vars_.push_back({name, val});
    return;
  }
  // The variable keeps its type and the new value is converted: a Vec3 of (1, 2, 5) written to a
  // Vec2 variable is stored as (1, 2, 0). Where no conversion fits, the old value stays and a
  // warning is logged.
  FsmType t = v->value.type;
  if (t == val.type || t == FsmType::None) v->value = val;
  else if (t == FsmType::Float) v->value = FsmValue::Float(val.AsFloat());
  else if (t == FsmType::Int) v->value = FsmValue::Int(val.AsInt());
  else if (t == FsmType::Bool) v->value = FsmValue::Bool(val.AsBool());
  else if ((t == FsmType::Vec2 || t == FsmType::Vec3) && (val.type == FsmType::Vec2 || val.type == FsmType::Vec3)) {
    v->value.v = val.v;
    if (t == FsmType::Vec2) v->value.v.z = 0;
  } else {
    Log::Warn("state machine " + fsmName + ": variable '" + name + "' is " + FsmTypeName(t) + ", not " +
              FsmTypeName(val.type));
  }
}

// These getters give false, zero, empty or null for an unknown name without logging, unlike Peek.
bool Fsm::GetBool(const std::string& n) const { auto* v = Variable(n); return v && v->value.AsBool(); }
int Fsm::GetInt(const std::string& n) const { auto* v = Variable(n); return v ? v->value.AsInt() : 0; }
float Fsm::GetFloat(const std::string& n) const { auto* v = Variable(n); return v ? v->value.AsFloat() : 0; }
std::string Fsm::GetString(const std::string& n) const { auto* v = Variable(n); return v ? v->value.AsString() : ""; }
Vec2 Fsm::GetVec2(const std::string& n) const { auto* v = Variable(n); return v ? v->value.AsVec2() : Vec2{}; }
Vec3 Fsm::GetVec3(const std::string& n) const { auto* v = Variable(n); return v ? v->value.AsVec3() : Vec3{}; }
GameObject* Fsm::GetObject(const std::string& n) const { auto* v = Variable(n); return v ? v->value.AsObject() : nullptr; }

const FsmValue* Fsm::Peek(const FsmParam& p) const {
  // Static, because the caller receives a pointer to it.
  static const FsmValue kNone;
  switch (p.kind) {
    case FsmParam::Kind::Literal: return &p.literal;
    case FsmParam::Kind::Variable: {
      if (auto* v = Variable(p.name)) return &v->value;
      if (missingWarned_.insert(p.name).second)  // once per name, not every frame
        Log::Warn("state machine " + fsmName + ": no variable '" + p.name + "'");
      return &kNone;
    }
    default: return nullptr;
  }
}

FsmValue Fsm::Resolve(const FsmParam& p) const {
  if (const FsmValue* v = Peek(p)) return *v;
  switch (p.kind) {
    case FsmParam::Kind::Event: return FsmValue::String(p.name);
    case FsmParam::Kind::ObjectPath: return FsmValue::Object(ResolvePath(p.name));
    case FsmParam::Kind::Array: {
      FsmValue v;
      v.type = FsmType::Array;
      // Items are resolved one by one, so an array can mix literals, variables and nested arrays,
      // each read as it is now.
      for (auto& it : p.items) v.items.push_back(Resolve(it));
      return v;
    }
    default: break;  // read in place above
  }
  return {};
}

GameObject* Fsm::ResolvePath(const std::string& path) const {
  GameObject* self = gameObject();
  if (path.empty() || path == "self") return self;
  // A child of this object wins over a scene root of the same name; a leading slash skips the
  // children.
  if (path[0] != '/' && self)
    if (auto* g = self->FindChild(path)) return g;
  // From the scene roots, inactive objects included (a machine may switch them on).
  std::string rest = path[0] == '/' ? path.substr(1) : path;
  // For "Arena/Door" the root to look for is "Arena" and the path below it is "Door".
  size_t cut = rest.find('/');
  std::string first = rest.substr(0, cut);
  for (auto& r : World::Roots()) {
    if (r->IsDestroyed() || r->name != first) continue;
    if (cut == std::string::npos) return r.get();
    // Roots may share a name, so one without the wanted child does not end the search.
    if (auto* g = r->FindChild(rest.substr(cut + 1))) return g;
  }
  return GameObject::Find(rest);
}

Fsm* Fsm::Find(GameObject* go, const std::string& name) {
  if (!go) return nullptr;
  for (auto* f : go->GetComponents<Fsm>())
    if (name.empty() || f->fsmName == name) return f;
  return nullptr;
}

}  // namespace eng
