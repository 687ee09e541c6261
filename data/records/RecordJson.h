// The stored forms of the stats and reactive cells that the records carry, for the save store's
// codec. Include from .cpp files that write or read records.
//   stat:     {"min", "max", "ratio", "properties": [{"type", "value"}...], "Value"}
//   reactive: {"Value": v, "HasValue": true} (reading takes "Value" only)
#pragma once
#include "data/records/Reactive.h"
#include "foundation/PropertyController.h"
#include "foundation/save/Json.h"

#if __has_include("foundation/save/JsonAdapters.h")
#include "foundation/save/JsonAdapters.h"
#define GS_RECORDS_HAVE_STAT_ADAPTER 1
#endif

namespace GameScripts::Json {

#ifndef GS_RECORDS_HAVE_STAT_ADAPTER
template <>
struct Adapter<PropertyControllerInt> {
  static void Write(Writer& w, const PropertyControllerInt& p) {
    w.BeginObject();
    w.Key("min");
    w.Int(p.min);
    w.Key("max");
    w.Int(p.max);
    w.Key("ratio");
    w.Float(p.ratio);
    w.Key("properties");
    w.BeginArray();
    for (auto& m : p.Properties()) {
      w.BeginObject();
      w.Key("type");
      w.Int((int)m.type);
      w.Key("value");
      w.Int(m.value);
      w.EndObject();
    }
    w.EndArray();
    w.Key("Value");
    w.Int(p.Value());
    w.EndObject();
  }
  static void Read(const Node& n, PropertyControllerInt& p) {
    if (n.IsNull()) return;
    if (!n.IsObject()) n.Fail("an object");
    if (auto m = n.Find("min")) p.min = (int)m->AsInt();
    if (auto m = n.Find("max")) p.max = (int)m->AsInt();
    if (auto m = n.Find("ratio")) p.ratio = (float)m->AsDouble();
    if (auto m = n.Find("properties")) {
      std::vector<PropertyChangeType> kinds;
      for (auto& e : p.Properties()) kinds.push_back(e.type);
      p.Removes(kinds);
      if (!m->IsNull()) {
        if (!m->IsArray()) m->Fail("an array");
        for (size_t i = 0; i < m->size(); ++i) {
          Node e = m->At(i);
          int type = 0, value = 0;
          if (auto t = e.Find("type")) type = (int)t->AsInt();
          if (auto v = e.Find("value")) value = (int)v->AsInt();
          p.Add((PropertyChangeType)type, value);
        }
      }
    }
    if (auto v = n.Find("Value")) p.value = (int)v->AsInt();
  }
};
#endif

template <class T>
struct Adapter<GameData::Reactive<T>> {
  static void Write(Writer& w, const GameData::Reactive<T>& r) {
    w.BeginObject();
    w.Key("Value");
    WriteValue<T>(w, r.Value());
    w.Key("HasValue");
    w.Bool(true);
    w.EndObject();
  }
  static void Read(const Node& n, GameData::Reactive<T>& r) {
    if (n.IsNull()) return;
    if (!n.IsObject()) n.Fail("an object");
    if (auto v = n.Find("Value")) {
      T x{};
      ReadValue(*v, x);
      r.SetValue(x);
    }
  }
};

}  // namespace GameScripts::Json
