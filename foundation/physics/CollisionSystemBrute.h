// CollisionSystemBrute: tests every pair of awake bodies.
#pragma once
#include "foundation/physics/CollisionSystem.h"

namespace Bulwark::Physics {

class CollisionSystemBrute : public CollisionSystem {
 public:
  void DetectBodyVsBody() override;
  bool LineOfSight(eng::Vec3 start, eng::Vec3 end) override { return LineOfSightAll(start, end); }
};

}  // namespace Bulwark::Physics
