// MathTools: a world-space parabola stepper and small geometry helpers.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace GameScripts::Tools {

struct ParabolaMotionArgs {
  float height = 0;
  float duration = 0;
  ParabolaMotionArgs() = default;
  ParabolaMotionArgs(float h, float d) : height(h), duration(d) {}
};

class MathTools {
 public:
  // World-space step function; answers true once the move has ended (the object then sits on the
  // target). A target at the object's own x is nudged 0.01 to a random side.
  static std::function<bool(float dt)> ParabolicMove(eng::Transform& trans, eng::Vec3 targetPos,
                                                     ParabolaMotionArgs motion);
  static eng::Vec2 GetPointOnCircle(eng::Vec2 center, float radius, float angleDeg);
  // On the x-z plane.
  static eng::Vec3 GetPointOnCircle(eng::Vec3 center, float radius, float angleDeg);
  // A random point on the edge of the box's x-z rectangle at the centre's height.
  static eng::Vec3 GetPointOnBox(eng::Vec3 center, eng::Vec3 size);
  // Digits and points of the text read as a whole number; 0 when that fails.
  static int GetNumber(std::string_view str);
};

}  // namespace GameScripts::Tools
