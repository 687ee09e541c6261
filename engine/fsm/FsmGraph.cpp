/*
 * Turns the JSON text of a state machine into an FsmGraph and rejects one whose states do not fit
 * together. Parse reads variables, states, global transitions and the start state in that order,
 * and checks transition targets only afterwards, so a state may lead to one defined later.
 * Variables and object paths in parameters are stored by name, not looked up here, which lets one
 * parsed graph be shared. Load hands out graphs from a single cache.
 */
#include "engine/fsm/FsmGraph.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/DataCache.h"
#include "engine/core/Log.h"

namespace eng {

using nlohmann::json;

namespace {

// Recursive for arrays. JSON null matches no branch and leaves a literal of type None. Wrong
// shapes throw, and Parse turns the exception into its error text.
FsmParam ParseParam(const json& j) {
  FsmParam p;
  // Integers must be tested before numbers in general, because is_number is true for both: 2
  // becomes an Int and 2.0 a Float.
  if (j.is_boolean()) p.literal = FsmValue::Bool(j.get<bool>());
  else if (j.is_number_integer()) p.literal = FsmValue::Int(j.get<int>());
  else if (j.is_number()) p.literal = FsmValue::Float(j.get<float>());
  else if (j.is_string()) p.literal = FsmValue::String(j.get<std::string>());
  else if (j.is_array()) {
    p.kind = FsmParam::Kind::Array;
    for (auto& e : j) p.items.push_back(ParseParam(e));
  } else if (j.is_object()) {
    // The first matching key decides, so an object with both "var" and "event" is read as a
    // variable.
    if (j.contains("var")) {
      p.kind = FsmParam::Kind::Variable;
      p.name = j["var"].get<std::string>();
    } else if (j.contains("object")) {
      p.kind = FsmParam::Kind::ObjectPath;
      p.name = j["object"].is_null() ? "" : j["object"].get<std::string>();
      // A null reference becomes a literal null object, because an empty path would mean the
      // machine's own object.
      if (j["object"].is_null()) p.literal = FsmValue::Object(nullptr), p.kind = FsmParam::Kind::Literal;
    } else if (j.contains("event")) {
      p.kind = FsmParam::Kind::Event;
      p.name = j["event"].get<std::string>();
    } else if (j.contains("r") && j.contains("g") && j.contains("b")) {
      p.literal = FsmValue::Colour({j["r"].get<float>(), j["g"].get<float>(), j["b"].get<float>(), j.value("a", 1.f)});
    } else if (j.contains("x") && j.contains("y")) {
      Vec3 v{j["x"].get<float>(), j["y"].get<float>(), j.value("z", 0.f)};
      // The presence of "z" picks the type, not its value: {"x":1,"y":2,"z":0} is a Vector3.
      p.literal = j.contains("z") ? FsmValue::Vector3(v) : FsmValue::Vector2(v.xy());
    } else {
      throw std::runtime_error("unknown parameter form " + j.dump());
    }
  }
  return p;
}

// Gives a literal the variable's declared type (a variable "float" written as 2 stays a float).
void Coerce(FsmParam& p, FsmType t) {
  // Variables, paths, events and arrays carry no literal to convert and pass through unchanged.
  if (p.kind != FsmParam::Kind::Literal) return;
  FsmValue& v = p.literal;
  switch (t) {
    // These four cases go through the As conversions, so a literal with no conversion turns into
    // the fallback: the string "2.5" for a float variable gives 0.
    case FsmType::Float: v = FsmValue::Float(v.AsFloat()); break;
    case FsmType::Int: v = FsmValue::Int(v.AsInt()); break;
    case FsmType::Bool: v = FsmValue::Bool(v.AsBool()); break;
    case FsmType::String: v = FsmValue::String(v.AsString()); break;
    case FsmType::Vec3:
      // Both vector types keep their numbers in the same field, so changing the tag is enough; a
      // Vec2 already has z = 0.
      if (v.type == FsmType::Vec2 || v.type == FsmType::None) v.type = FsmType::Vec3;
      break;
    case FsmType::Vec2:
      if (v.type == FsmType::Vec3 || v.type == FsmType::None) v.type = FsmType::Vec2;
      break;
    case FsmType::Object:
      // Only the path is recorded, since there is no scene object to look up while parsing.
      if (v.type == FsmType::String) {  // "value": "path/to/object"
        p.kind = FsmParam::Kind::ObjectPath;
        p.name = v.s;
      } else if (v.type == FsmType::None) {
        v = FsmValue::Object(nullptr);
      }
      break;
    case FsmType::Color:
      if (v.type == FsmType::None) v = FsmValue::Colour(Color::White());
      break;
    default: break;
  }
}

// Anything but a JSON object gives no transitions; a target that is not a string throws.
std::map<std::string, std::string> ParseTransitions(const json& j) {
  std::map<std::string, std::string> m;
  if (j.is_object())
    for (auto& [k, v] : j.items()) m[k] = v.get<std::string>();
  return m;
}

}  // namespace

// Returns the position in `states`, which is what actions keep as their state index. Parse refuses
// duplicate names, so the first match is the only one in a parsed graph.
int FsmGraph::StateIndex(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return (int)i;
  return -1;
}

std::shared_ptr<FsmGraph> FsmGraph::Parse(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<FsmGraph> {
    if (error) *error = why;
    return nullptr;
  };
  json j;
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    return fail(std::string("bad JSON: ") + e.what());
  }
  if (!j.is_object()) return fail("the graph is not a JSON object");
  auto g = std::make_shared<FsmGraph>();
  try {
    g->name = j.value("name", "");
    if (j.contains("variables")) {
      for (auto& v : j["variables"]) {
        FsmVariableDef d;
        d.name = v.at("name").get<std::string>();
        d.type = FsmTypeFromName(v.value("type", ""));
        if (d.type == FsmType::None) return fail("variable '" + d.name + "' has an unknown type");
        // A variable without a value starts as a None literal, which Coerce turns into its type's
        // default: 0 for a float, white for a color. An array variable stays None.
        d.value = v.contains("value") ? ParseParam(v["value"]) : FsmParam{};
        Coerce(d.value, d.type);
        g->variables.push_back(std::move(d));
      }
    }
    for (auto& s : j.at("states")) {
      FsmStateDef st;
      st.name = s.at("name").get<std::string>();
      // Checked before the state is added, otherwise it would find itself.
      if (g->StateIndex(st.name) >= 0) return fail("state '" + st.name + "' is defined twice");
      if (s.contains("actions"))
        for (auto& a : s["actions"]) {
          FsmActionDef ad;
          ad.type = a.at("type").get<std::string>();
          ad.enabled = a.value("enabled", true);
          if (a.contains("params"))
            for (auto& [k, v] : a["params"].items()) ad.params[k] = ParseParam(v);
          st.actions.push_back(std::move(ad));
        }
      if (s.contains("transitions")) st.transitions = ParseTransitions(s["transitions"]);
      g->states.push_back(std::move(st));
    }
    if (j.contains("globalTransitions")) g->globalTransitions = ParseTransitions(j["globalTransitions"]);
    // The first state is the default start. The test for an empty list guards states[0]; the error
    // for it is reported after the try block.
    g->start = j.value("start", g->states.empty() ? "" : g->states[0].name);
  } catch (const std::exception& e) {
    return fail(std::string("bad graph: ") + e.what());
  }
  if (g->states.empty()) return fail("the graph has no states");
  if (g->StateIndex(g->start) < 0) return fail("the start state '" + g->start + "' does not exist");
  for (auto& st : g->states)
    for (auto& [ev, to] : st.transitions)
      if (g->StateIndex(to) < 0) return fail("state '" + st.name + "' goes on '" + ev + "' to unknown state '" + to + "'");
  for (auto& [ev, to] : g->globalTransitions)
    if (g->StateIndex(to) < 0) return fail("global transition '" + ev + "' goes to unknown state '" + to + "'");
  return g;
}

namespace {
DataCache<FsmGraph>& Cache() {
  static DataCache<FsmGraph> c("state machine graph");
  return c;
}
}  // namespace

std::shared_ptr<const FsmGraph> FsmGraph::Load(const std::string& path) { return Cache().Load(path, path); }

// Graphs are handed out as shared pointers, so a holder keeps its graph alive after the cache is
// emptied.
void FsmGraph::ClearCache() { Cache().Clear(); }

}  // namespace eng
