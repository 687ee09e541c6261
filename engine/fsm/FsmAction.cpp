/*
 * Gives an action access to the machine that runs it: a parameter is looked up by name in the
 * action's definition, then turned into a value through the machine at the moment of the call. The
 * accessors dereference fsm_ and def_ unchecked, and both start as null, so they must be set
 * before a hook uses them. The registries at the end map names to action factories and to callable
 * methods.
 */
#include "engine/fsm/FsmAction.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/fsm/Fsm.h"

namespace eng {

GameObject* FsmAction::owner() const { return fsm_->gameObject(); }
const std::string& FsmAction::stateName() const { return fsm_->graph()->states[stateIndex_].name; }
void FsmAction::SendEvent(const std::string& name) { fsm_->SendEvent(name); }

bool FsmAction::HasParam(const std::string& name) const { return def_->params.count(name) > 0; }

// A missing parameter gives a value of type None here, while the typed readers below return the
// caller's default.
FsmValue FsmAction::Param(const std::string& name) const {
  auto it = def_->params.find(name);
  if (it == def_->params.end()) return {};
  return fsm_->Resolve(it->second);
}

// The result refers either to storage behind Peek or to `tmp`, so `tmp` must outlive it and the
// reference should not be kept after the call.
const FsmValue& FsmAction::Read(const FsmParam& p, FsmValue& tmp) const {
  if (const FsmValue* v = fsm_->Peek(p)) return *v;
  tmp = fsm_->Resolve(p);
  return tmp;
}

// The typed readers run every frame in some actions: one look-up of the parameter, and no copy of
// the value when it is a literal or a bound variable.
#define FSM_READ(expr, def)                          \
  auto it = def_->params.find(n);                    \
  if (it == def_->params.end()) return def;          \
  FsmValue tmp;                                      \
  const FsmValue& v = Read(it->second, tmp);         \
  return expr;

// The default stands in only for a missing parameter. One that is present but cannot be converted
// gives the conversion's own fallback: Int("n", 5) on the string "7" returns 0, not 5.
bool FsmAction::Bool(const std::string& n, bool def) const { FSM_READ(v.AsBool(), def) }
int FsmAction::Int(const std::string& n, int def) const { FSM_READ(v.AsInt(), def) }
float FsmAction::Float(const std::string& n, float def) const { FSM_READ(v.AsFloat(), def) }
std::string FsmAction::String(const std::string& n, const std::string& def) const { FSM_READ(v.AsString(), def) }
Vec2 FsmAction::Vector2(const std::string& n, Vec2 def) const { FSM_READ(v.AsVec2(), def) }
Vec3 FsmAction::Vector3(const std::string& n, Vec3 def) const { FSM_READ(v.AsVec3(), def) }
GameObject* FsmAction::Object(const std::string& n) const { FSM_READ(v.AsObject(), nullptr) }
std::string FsmAction::EventName(const std::string& n) const { FSM_READ(v.AsString(), std::string()) }
#undef FSM_READ
const FsmParam* FsmAction::FindParam(const std::string& n) const {
  auto it = def_->params.find(n);
  return it == def_->params.end() ? nullptr : &it->second;
}
float FsmAction::Float(const FsmParam& p) const {
  FsmValue tmp;
  return Read(p, tmp).AsFloat();
}
// A single value comes back as a list of one and a missing or None value as an empty list, so
// callers can loop without checking the form used in the graph.
std::vector<FsmValue> FsmAction::List(const std::string& n) const {
  FsmValue v = Param(n);
  if (v.type == FsmType::Array) return v.items;
  if (v.type == FsmType::None) return {};
  return {v};
}
FsmVariable* FsmAction::BoundVariable(const std::string& n) const {
  auto it = def_->params.find(n);
  if (it == def_->params.end() || it->second.kind != FsmParam::Kind::Variable) return nullptr;
  return fsm_->Variable(it->second.name);
}

// ------------------------------------------------------------------ registries
namespace {
// Built on first use, so registering works even from another file's static initialiser, whatever
// order those run in.
std::map<std::string, FsmActions::Factory>& Factories() {
  static std::map<std::string, FsmActions::Factory> m;
  return m;
}
std::map<std::string, FsmMethods::Method>& Methods() {
  static std::map<std::string, FsmMethods::Method> m;
  return m;
}
}  // namespace

// Registering a name again replaces the earlier factory.
void FsmActions::Register(const std::string& type, Factory f) { Factories()[type] = std::move(f); }
bool FsmActions::Has(const std::string& type) { return Factories().count(type) > 0; }
std::unique_ptr<FsmAction> FsmActions::Create(const std::string& type) {
  auto it = Factories().find(type);
  return it == Factories().end() ? nullptr : it->second();
}
std::vector<std::string> FsmActions::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Factories()) out.push_back(k);
  return out;
}

void FsmMethods::Register(const std::string& name, Method m) { Methods()[name] = std::move(m); }
void FsmMethods::Unregister(const std::string& name) { Methods().erase(name); }
bool FsmMethods::Call(const std::string& name, FsmAction& caller) {
  auto it = Methods().find(name);
  if (it == Methods().end()) return false;
  auto m = it->second;  // the method may unregister itself
  m(caller);
  return true;
}

}  // namespace eng
