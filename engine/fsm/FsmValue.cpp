/*
 * Builds and converts tagged values: each factory sets the type and the field that goes with it,
 * and the As functions switch on the type and fall back to zero, false, empty or null when there
 * is no conversion. AsObject is the exception, as it looks at the held references whatever the
 * type says.
 */
#include "engine/fsm/FsmValue.h"

#include <cmath>

namespace eng {

namespace {
// Indexed by the FsmType number, so the order must match the enum, and the bound in
// FsmTypeFromName must grow with it.
const char* kNames[] = {"none", "bool", "int", "float", "string", "vec2", "vec3", "color", "object", "array"};
}

const char* FsmTypeName(FsmType t) { return kNames[(int)t]; }
FsmType FsmTypeFromName(const std::string& n) {
  for (int i = 1; i < 10; ++i)
    if (n == kNames[i]) return (FsmType)i;
  // Longer spellings are accepted on reading only: "vector2" is written back as "vec2".
  if (n == "vector2") return FsmType::Vec2;
  if (n == "vector3") return FsmType::Vec3;
  if (n == "gameobject") return FsmType::Object;
  return FsmType::None;
}

FsmValue FsmValue::Bool(bool x) {
  FsmValue v;
  v.type = FsmType::Bool;
  v.b = x;
  return v;
}
FsmValue FsmValue::Int(int x) {
  FsmValue v;
  v.type = FsmType::Int;
  v.i = x;
  return v;
}
FsmValue FsmValue::Float(float x) {
  FsmValue v;
  v.type = FsmType::Float;
  v.f = x;
  return v;
}
FsmValue FsmValue::String(std::string x) {
  FsmValue v;
  v.type = FsmType::String;
  v.s = std::move(x);
  return v;
}
FsmValue FsmValue::Vector2(Vec2 x) {
  FsmValue v;
  v.type = FsmType::Vec2;
  v.v = {x.x, x.y, 0};
  return v;
}
FsmValue FsmValue::Vector3(Vec3 x) {
  FsmValue v;
  v.type = FsmType::Vec3;
  v.v = x;
  return v;
}
FsmValue FsmValue::Colour(Color x) {
  FsmValue v;
  v.type = FsmType::Color;
  v.color = x;
  return v;
}
FsmValue FsmValue::Object(GameObject* g) {
  FsmValue v;
  v.type = FsmType::Object;
  // A null pointer still gives type Object, so the value is an empty reference rather than None.
  if (g) v.go = Ref<GameObject>(g);
  return v;
}
FsmValue FsmValue::FromComponent(Component* c) {
  FsmValue v;
  v.type = FsmType::Object;
  if (c) {
    v.component = Ref<Component>(c);
    if (c->gameObject()) v.go = Ref<GameObject>(c->gameObject());
  }
  return v;
}
// Holds no scene object, so AsObject gives null and AsBool false, yet IsNull is false while
// `thing` has a value.
FsmValue FsmValue::Thing(std::any a) {
  FsmValue v;
  v.type = FsmType::Object;
  v.thing = std::move(a);
  return v;
}

bool FsmValue::AsBool() const {
  switch (type) {
    case FsmType::Bool: return b;
    case FsmType::Int: return i != 0;
    case FsmType::Float: return f != 0;
    // Only these exact spellings count; "True" and "yes" are false.
    case FsmType::String: return s == "true" || s == "1";
    case FsmType::Object: return AsObject() != nullptr;
    default: return false;
  }
}
int FsmValue::AsInt() const {
  switch (type) {
    case FsmType::Bool: return b ? 1 : 0;
    case FsmType::Int: return i;
    // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case FsmType::Float: return (int)std::lround(f);
    default: return 0;
  }
}
float FsmValue::AsFloat() const {
  switch (type) {
    case FsmType::Bool: return b ? 1.f : 0.f;
    case FsmType::Int: return (float)i;
    case FsmType::Float: return f;
    default: return 0;
  }
}
std::string FsmValue::AsString() const {
  switch (type) {
    case FsmType::String: return s;
    case FsmType::Bool: return b ? "true" : "false";
    case FsmType::Int: return std::to_string(i);
    // std::to_string writes six decimals, so 1.5 becomes "1.500000".
    case FsmType::Float: return std::to_string(f);
    case FsmType::Object: return AsObject() ? AsObject()->name : "";
    default: return "";
  }
}
GameObject* FsmValue::AsObject() const {
  if (auto* g = go.get()) return g;
  if (auto* c = component.get()) return c->gameObject();
  return nullptr;
}

}  // namespace eng
