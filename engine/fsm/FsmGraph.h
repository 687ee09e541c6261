// A state-machine graph as loaded from a JSON file of the data folder:
//
// {
//   "name": "body",
//   "variables": [ {"name": "speed", "type": "float", "value": 2.5},
//                  {"name": "target", "type": "object", "value": "Units/Hero"} ],
//   "start": "Idle",
//   "states": [
//     { "name": "Idle",
//       "actions": [ {"type": "Wait", "params": {"time": 1.5, "finishEvent": "GoMove"}} ],
//       "transitions": {"GoMove": "Move"} },
//     { "name": "Move", "actions": [], "transitions": {"FINISHED": "Idle"} } ],
//   "globalTransitions": {"Die": "Dead"}
// }
//
// Variable types: bool, int, float, string, vec2, vec3, color, object, array.
// Parameter values: a literal (number, bool, string, array, {"x","y"[,"z"]}, {"r","g","b"[,"a"]}),
// {"var": "name"} bound to a machine variable, {"object": "path"} an object reference by path,
// {"event": "name"} an event name. Arrays may hold any of these.
// Object paths: "self" (or "") is the machine's own object, "/A/B" is searched from the scene roots,
// anything else first below the machine's object, then from the roots.
// An action may carry "enabled": false (it then gets no hooks).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/FsmValue.h"

namespace eng {

struct FsmParam {
  enum class Kind { Literal, Variable, ObjectPath, Event, Array } kind = Kind::Literal;
  FsmValue literal;
  std::string name;             // variable name, object path or event name
  std::vector<FsmParam> items;  // for arrays
};

struct FsmActionDef {
  std::string type;
  std::map<std::string, FsmParam> params;
  bool enabled = true;
};

struct FsmStateDef {
  std::string name;
  std::vector<FsmActionDef> actions;
  std::map<std::string, std::string> transitions;  // event -> state
};

struct FsmVariableDef {
  std::string name;
  FsmType type = FsmType::None;
  FsmParam value;
};

struct FsmGraph {
  std::string name;
  std::vector<FsmVariableDef> variables;
  std::string start;
  std::vector<FsmStateDef> states;
  std::map<std::string, std::string> globalTransitions;

  int StateIndex(const std::string& name) const;  // -1 when unknown
  // Parses a graph; on failure returns null and says why in `error`.
  static std::shared_ptr<FsmGraph> Parse(const std::string& json, std::string* error = nullptr);
  // Loads (and caches) a graph file of the data folder; logs an error and returns null on failure.
  static std::shared_ptr<const FsmGraph> Load(const std::string& assetPath);
  static void ClearCache();
};

}  // namespace eng
