// CollisionTest: the box-box overlap test and the segment-box test.
#pragma once
#include "foundation/physics/CollisionTypes.h"

namespace Bulwark::Physics {

class CollisionTest {
 public:
  // Overlaps on x and z (and y unless twoD); a negative one means apart. Touching boxes (overlap 0)
  // collide. The smallest overlap is the penetration with its axis normal; the first index wins ties.
  static bool TestAABB(CollisionResult& result, bool twoD, eng::Vec3 min0, eng::Vec3 max0, eng::Vec3 min1,
                       eng::Vec3 max1);
  // Whether the segment from start to end touches the shape's box.
  static bool SegmentIntersects(const ICollisionShape& collider, eng::Vec3 start, eng::Vec3 end);
};

}  // namespace Bulwark::Physics
