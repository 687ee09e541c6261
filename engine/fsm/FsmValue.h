// Values of state-machine variables and action parameters.
// An object value holds a scene object and, when it was given one, a component of it (or any other
// thing, such as a clip or a text asset, in `thing`).
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

enum class FsmType { None, Bool, Int, Float, String, Vec2, Vec3, Color, Object, Array };

const char* FsmTypeName(FsmType t);
FsmType FsmTypeFromName(const std::string& name);  // None when unknown

struct FsmValue {
  FsmType type = FsmType::None;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Vec3 v;
  Color color;
  Ref<GameObject> go;
  Ref<Component> component;
  std::any thing;
  std::vector<FsmValue> items;

  static FsmValue Bool(bool x);
  static FsmValue Int(int x);
  static FsmValue Float(float x);
  static FsmValue String(std::string x);
  static FsmValue Vector2(Vec2 x);
  static FsmValue Vector3(Vec3 x);
  static FsmValue Colour(Color x);
  static FsmValue Object(GameObject* g);
  static FsmValue FromComponent(Component* c);  // the component and its object
  static FsmValue Thing(std::any a);

  // Conversions between numbers and bools are allowed; others give the default.
  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;
  std::string AsString() const;
  Vec2 AsVec2() const { return v.xy(); }
  Vec3 AsVec3() const { return v; }
  GameObject* AsObject() const;
  // The held component when it is a T, else the object's first T component.
  template <class T>
  T* As() const {
    if (auto* c = component.get())
      if (auto* t = dynamic_cast<T*>(c)) return t;
    if (auto* g = AsObject()) return g->GetComponent<T>();
    return nullptr;
  }
  bool IsNull() const { return type == FsmType::None || (type == FsmType::Object && !AsObject() && !thing.has_value()); }
};

struct FsmVariable {
  std::string name;
  FsmValue value;
};

}  // namespace eng
