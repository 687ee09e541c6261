// GameTools: game-wide queries and small formats.
#pragma once
#include <string>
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
};

}  // namespace GameScripts::Tools
