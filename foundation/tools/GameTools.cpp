/*
 * Formats numbers and repeated symbols for display, and finds where two segments cross. The
 * crossing is first solved for the endless lines through the points, then accepted only if it lies
 * on both segments.
 */
#include "foundation/tools/GameTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace GameScripts::Tools {

std::string GameTools::FormatNumber(long long num) {
  // The comparisons are strict, so exactly 1000 stays "1000"; negative numbers of whatever size
  // also stay plain.
  char buf[64];
  if (num > 1000000000LL) std::snprintf(buf, sizeof buf, "%.2fb", (double)((float)num / 1000000000.f));
  else if (num > 1000000LL) std::snprintf(buf, sizeof buf, "%.2fm", (double)((float)num / 1000000.f));
  else if (num > 1000LL) std::snprintf(buf, sizeof buf, "%.2fk", (double)((float)num / 1000.f));
  else return std::to_string(num);
  return buf;
}

std::string GameTools::FormatSymbol(const std::string& symbol, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += symbol;
  return out;
}

eng::Vec2 GameTools::GetSegmentsCross(eng::Vec2 p11, eng::Vec2 p12, eng::Vec2 p21, eng::Vec2 p22) {
  double a = (double)p21.x * p22.y - (double)p21.y * p22.x;
  double b = (double)p11.x * p12.y - (double)p11.y * p12.x;
  double d = ((double)p11.y - p12.y) * ((double)p21.x - p22.x) - ((double)p11.x - p12.x) * ((double)p21.y - p22.y);
  double nx = ((double)p11.x - p12.x) * a - b * ((double)p21.x - p22.x);
  double ny = ((double)p11.y - p12.y) * a - b * ((double)p21.y - p22.y);
  eng::Log::Debug(std::to_string(nx) + " " + std::to_string(ny) + " " + std::to_string(d));
  // A zero determinant means parallel lines, which would divide by zero. For (0,0)-(2,2) and
  // (0,2)-(2,0), d, nx and ny are 8, giving (1, 1).
  if (std::fabs(d) < 1e-6) return {};
  double x = nx / d, y = ny / d;
  // Takes its bounds in either order, since a segment may run backwards; end points count as
  // inside.
  auto between = [](double v, double e1, double e2) { return v >= std::min(e1, e2) && v <= std::max(e1, e2); };
  if (between(x, p11.x, p12.x) && between(x, p21.x, p22.x) && between(y, p11.y, p12.y) && between(y, p21.y, p22.y))
    return {(float)x, (float)y};
  return {};
}

}  // namespace GameScripts::Tools
