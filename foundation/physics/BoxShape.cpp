/*
 * Measures one box against another; a shape that is not a box gets a logged error and a
 * non-colliding result.
 */
#include "foundation/physics/BoxShape.h"

#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "foundation/physics/CollisionTest.h"

namespace Bulwark::Physics {

CollisionResult BoxShape::TestCollision(const ICollisionShape& other) const {
  CollisionResult r;
  if (const BoxShape* box = other.AsBox()) {
    // Only this box's TwoD counts; the other box's setting is not read.
    r.Collides = CollisionTest::TestAABB(r, TwoD, Min(), Max(), box->Min(), box->Max());
    return r;
  }
  eng::Log::Error(std::string("Collision test not implemented: ") + typeid(*this).name() + "-" + typeid(other).name());
  return r;
}

}  // namespace Bulwark::Physics
