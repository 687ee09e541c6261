// Save forms of the foundation's value types:
// - a stat (PropertyControllerInt / PropertyControllerFloat) is
//   {"min","max","ratio","properties":[{"type":kind number,"value":v}...],"Value"};
//   reading restores bounds, ratio and modifiers, then the stored value as it is (no rescaling).
//   The modifier list is replaced, not appended to: the constructor's Base modifier would
//   otherwise stay and every load would add another copy of the stored modifiers, so a stat read
//   back equals the stat written.
// - an observable value (Observerable<T>) is {"Value": v}; reading assigns the value (handlers run).
// - a reactive cell (eng::ReactiveProperty<T>) is {"Value": v, "HasValue": true}; reading sets
//   "Value" only (subscribers see the change).
// Include this header where a record holds such members. Reactive cells cannot be copied or moved,
// so load a record holding one as std::shared_ptr<Record>.
#pragma once
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "foundation/Observerable.h"
#include "foundation/PropertyController.h"
#include "foundation/save/Json.h"

namespace GameScripts::Json {

template <class S>
  requires std::is_base_of_v<PropertyController<int>, S> || std::is_base_of_v<PropertyController<float>, S>
struct Adapter<S> {
  using T = std::remove_cvref_t<decltype(std::declval<S&>().value)>;
  static void Write(Writer& w, const S& s) {
    w.BeginObject();
    w.Key("min");
    WriteValue<T>(w, s.min);
    w.Key("max");
    WriteValue<T>(w, s.max);
    w.Key("ratio");
    w.Float(s.ratio);
    w.Key("properties");
    w.BeginArray();
    for (auto& p : s.Properties()) {
      w.BeginObject();
      w.Key("type");
      WriteValue(w, p.type);
      w.Key("value");
      WriteValue<T>(w, p.value);
      w.EndObject();
    }
    w.EndArray();
    w.Key("Value");
    WriteValue<T>(w, s.Value());
    w.EndObject();
  }
  struct Mod {
    PropertyChangeType type{};
    T value{};
    template <class V>
    void Describe(V& v) {
      v.Field("type", type);
      v.Field("value", value);
    }
  };
  static void Read(const Node& n, S& s) {
    if (n.IsNull()) return;
    if (!n.IsObject()) n.Fail("an object");
    // Read everything first, so a bad file leaves the stat as it was.
    T min = s.min, max = s.max, value = s.value;
    float ratio = s.ratio;
    std::vector<Mod> mods;
    bool hasMods = false, hasValue = false;
    ReadVisitor vis(n);
    vis.Field("min", min);
    vis.Field("max", max);
    vis.Field("ratio", ratio);
    if (auto p = n.Find("properties"); p && !p->IsNull()) {
      hasMods = true;
      vis.Field("properties", mods);
    }
    if (n.Find("Value")) {
      hasValue = true;
      vis.Field("Value", value);
    }
    s.min = min;
    s.max = max;
    s.ratio = ratio;
    if (hasMods) {
      std::vector<PropertyChangeType> kinds;
      for (auto& p : s.Properties()) kinds.push_back(p.type);
      s.Removes(kinds);
      for (auto& m : mods) s.Add(m.type, m.value);
    }
    if (hasValue) s.value = value;
  }
};

template <class T>
struct Adapter<Observerable<T>> {
  static void Write(Writer& w, const Observerable<T>& o) {
    w.BeginObject();
    w.Key("Value");
    WriteValue<T>(w, o.Value());
    w.EndObject();
  }
  static void Read(const Node& n, Observerable<T>& o) {
    if (n.IsNull()) return;
    if (!n.IsObject()) n.Fail("an object");
    if (auto v = n.Find("Value")) {
      T tmp = o.Value();
      try {
        ReadValue(*v, tmp);
      } catch (const JsonError& e) {
        throw JsonError(std::string("Value: ") + e.what());
      }
      o.Value(std::move(tmp));
    }
  }
};

template <class T>
struct Adapter<eng::ReactiveProperty<T>> {
  static void Write(Writer& w, const eng::ReactiveProperty<T>& c) {
    w.BeginObject();
    w.Key("Value");
    WriteValue<T>(w, c.Value());
    w.Key("HasValue");
    w.Bool(true);
    w.EndObject();
  }
  static void Read(const Node& n, eng::ReactiveProperty<T>& c) {
    if (n.IsNull()) return;
    if (!n.IsObject()) n.Fail("an object");
    if (auto v = n.Find("Value")) {
      T tmp = c.Value();
      try {
        ReadValue(*v, tmp);
      } catch (const JsonError& e) {
        throw JsonError(std::string("Value: ") + e.what());
      }
      c.SetValue(tmp);
    }
  }
};

}  // namespace GameScripts::Json
