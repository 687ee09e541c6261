// GameTools: game-wide queries and small formats.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace GameScripts::Tools {

class GameTools {
 public:
  // Rows whose plot type is 0 (every story line) or equals plotType, in table order. The data layer's
  // GetCurrentPlotEquips / GetCurrentPlotCharacters pass their table rows here.
  template <class Row>
  static std::vector<const Row*> GetCurrentPlotRows(const std::vector<Row>& rows, int plotType) {
    std::vector<const Row*> out;
    for (const auto& r : rows) {
      int t = (int)r.plotType;
      if (t == 0 || t == plotType) out.push_back(&r);
    }
    return out;
  }
  template <class Row>
  static std::vector<const Row*> GetCurrentPlotRows(const std::vector<const Row*>& rows, int plotType) {
    std::vector<const Row*> out;
    for (const Row* r : rows) {
      if (!r) continue;
      int t = (int)r->plotType;
      if (t == 0 || t == plotType) out.push_back(r);
    }
    return out;
  }

  // 1001 -> "1.00k", 2500000 -> "2.50m", above 1e9 "b"; up to 1000 the plain number.
  static std::string FormatNumber(long long num);
  static std::string FormatSymbol(const std::string& symbol, int count);
  // Crossing point of two segments, or the zero point when they do not cross (or are parallel).
  static eng::Vec2 GetSegmentsCross(eng::Vec2 p11, eng::Vec2 p12, eng::Vec2 p21, eng::Vec2 p22);
  static bool RectangleContainsScreenPoint(eng::Vec2 point, const eng::Rect& rect) { return rect.Contains(point); }

  template <class T>
  static void Swap(T& a, T& b) {
    std::swap(a, b);
  }

  // Copies every member the source's record lists (its Describe, saved or not) to the member of the
  // same name and type of the destination, except the names in `exceptions`. Read-only properties
  // and members the destination lacks, or holds with another type, are left alone.
  template <class S, class D>
  static void CopyFields(S& source, D& destination, const std::vector<std::string>& exceptions = {}) {
    FieldIndex index;
    source.Describe(index);
    FieldCopier copy{index, exceptions};
    destination.Describe(copy);
  }

 private:
  struct FieldIndex {
    std::map<std::string, std::pair<std::type_index, void*>, std::less<>> fields;
    template <class T>
    void Field(std::string_view name, T& v) {
      fields.insert_or_assign(std::string(name), std::pair<std::type_index, void*>{typeid(T), &v});
    }
    template <class T>
    void Array(std::string_view name, T& v) { Field(name, v); }
    template <class T>
    void NotSaved(std::string_view name, T& v) { Field(name, v); }
    template <class... A>
    void Property(std::string_view, A&&...) {}
    static constexpr bool reading = false;
  };
  struct FieldCopier {
    const FieldIndex& from;
    const std::vector<std::string>& exceptions;
    template <class T>
    void Field(std::string_view name, T& v) {
      if (std::find(exceptions.begin(), exceptions.end(), name) != exceptions.end()) return;
      auto it = from.fields.find(name);
      if (it == from.fields.end() || it->second.first != std::type_index(typeid(T))) return;
      if (it->second.second != &v) v = *static_cast<const T*>(it->second.second);
    }
    template <class T>
    void Array(std::string_view name, T& v) { Field(name, v); }
    template <class T>
    void NotSaved(std::string_view name, T& v) { Field(name, v); }
    template <class... A>
    void Property(std::string_view, A&&...) {}
    static constexpr bool reading = true;
  };
};

}  // namespace GameScripts::Tools
