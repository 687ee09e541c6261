// BoxShape: an axis-aligned box (centre and extents). With TwoD the height axis is ignored.
#pragma once
#include "foundation/physics/CollisionTypes.h"

namespace Bulwark::Physics {

// Extents are half sizes: a centre x of 5 with an extent of 2 spans 3 to 7.
struct Bounds {
  eng::Vec3 center{0, 0, 0};
  eng::Vec3 extents{0, 0, 0};
};

// Min and Max are worked out from centre and extents on each call, so a move needs only SetCenter.
// Extents must not be negative, or Min would lie above Max.
class BoxShape : public ICollisionShape {
 public:
  BoxShape() = default;
  BoxShape(Bounds bounds, bool twoD) : Bounds_(bounds), TwoD(twoD) {}

  eng::Vec3 Center() const override { return Bounds_.center; }
  void SetCenter(eng::Vec3 c) override { Bounds_.center = c; }
  eng::Vec3 Extents() const override { return Bounds_.extents; }
  eng::Vec3 Min() const override { return Bounds_.center - Bounds_.extents; }
  eng::Vec3 Max() const override { return Bounds_.center + Bounds_.extents; }
  CollisionResult TestCollision(const ICollisionShape& other) const override;
  const BoxShape* AsBox() const override { return this; }

  Bounds Bounds_;
  bool TwoD = false;
};

}  // namespace Bulwark::Physics
