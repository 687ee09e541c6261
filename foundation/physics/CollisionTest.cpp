/*
 * Decides whether two boxes overlap and along which axis they do so least, and whether a line
 * segment meets a box. Both tests look for an axis that separates the shapes and return false at
 * the first one found.
 */
#include "foundation/physics/CollisionTest.h"

#include <cfloat>
#include <cmath>


namespace Bulwark::Physics {
namespace {
// In the same order as the overlaps d in TestAABB, since one index picks from both.
constexpr eng::Vec3 kAabbNormals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}};
}

bool CollisionTest::TestAABB(CollisionResult& result, bool twoD, eng::Vec3 min0, eng::Vec3 max0, eng::Vec3 min1,
                             eng::Vec3 max1) {
  float d[6];
  d[0] = max1.x - min0.x;
  d[1] = max0.x - min1.x;
  d[2] = max1.z - min0.z;
  d[3] = max0.z - min1.z;
  int n = 4;
  if (!twoD) {
    d[4] = max1.y - min0.y;
    d[5] = max0.y - min1.y;
    n = 6;
  }
  int best = 0;
  for (int i = 0; i < n; ++i) {
    if (d[i] < 0) return false;
    if (d[i] < d[best]) best = i;
  }
  // Box 0 from x 0 to 4 and box 1 from x 3 to 8 give d[0] = 8 and d[1] = 1; if the other overlaps
  // exceed 1, the penetration is 1 and the normal is +x, towards box 1.
  result.Penetration = d[best];
  result.Normal = kAabbNormals[best];
  return true;
}

bool CollisionTest::SegmentIntersects(const ICollisionShape& collider, eng::Vec3 start, eng::Vec3 end) {
  // Separating-axis test of a segment against a box: the three box axes, then the three cross axes.
  eng::Vec3 c = collider.Center(), e = collider.Extents();
  eng::Vec3 mid{(start.x + end.x) * 0.5f - c.x, (start.y + end.y) * 0.5f - c.y, (start.z + end.z) * 0.5f - c.z};
  eng::Vec3 half{(end.x - start.x) * 0.5f, (end.y - start.y) * 0.5f, (end.z - start.z) * 0.5f};
  float ax = std::fabs(half.x), ay = std::fabs(half.y), az = std::fabs(half.z);
  if (std::fabs(mid.x) > e.x + ax) return false;
  if (std::fabs(mid.y) > e.y + ay) return false;
  if (std::fabs(mid.z) > e.z + az) return false;
  // A segment parallel to a box axis makes cross terms near zero; this margin keeps rounding from
  // showing a false gap.
  ax += FLT_EPSILON;
  ay += FLT_EPSILON;
  az += FLT_EPSILON;
  if (std::fabs(mid.y * half.z - mid.z * half.y) > e.y * az + e.z * ay) return false;
  if (std::fabs(mid.z * half.x - mid.x * half.z) > e.x * az + e.z * ax) return false;
  if (std::fabs(mid.x * half.y - mid.y * half.x) > e.x * ay + e.y * ax) return false;
  return true;
}

}  // namespace Bulwark::Physics
