// MotionHelper: parabolic and straight moves on game time (dropped pickups and chests flying to
// their place, units thrown or pushed by a hit).
//
// Parabola through three points: start S, target T and the apex point M = (S.x + (T.x - S.x) / 2,
// S.y + height); y = a x^2 + b x + c, with the constant horizontal speed vx = (T.x - S.x) / duration.
// M is a point the curve passes through at the middle x, not necessarily its top.
#pragma once
#include <functional>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace GameScripts::Tools {

struct MotionArgs {
  bool isWorldPos = false;  // carried for callers; the moves work in local space
  float height = 0;         // apex height above the start
  float duration = 0;       // seconds
};

class MotionHelper {
 public:
  struct ParabolaInfo {
    float a = 0, b = 0, c = 0, vx = 0;
    float det = 0;  // the three-point determinant, logged when degenerate
  };
  // Coefficients through S, the apex point and T.
  static ParabolaInfo Parabola(eng::Vec2 start, eng::Vec2 target, float height, float duration);

  // Step function in the transform's local space: given dt, the offset to add to the local position.
  // A target closer than 0.1 in x is moved to start.x + 0.1 for the curve.
  static std::function<eng::Vec3(float dt, eng::Vec3 current)> ParabolicMove(eng::Transform& trans, eng::Vec3 targetPos,
                                                                            MotionArgs motion);
  // Moves the object along the parabola every frame until duration has passed, then puts it exactly
  // on the target and calls cb. Bound to the object's lifetime (ends silently when it goes).
  static eng::Task<void> TimeParabolicMove(eng::Transform& trans, eng::Vec3 targetPos, MotionArgs motion,
                                           std::function<void()> cb = {});
  // Offset per dt toward the target: (target - world position) / time, fixed at the call.
  // A time of about 0 takes the whole distance as the per-second delta.
  static std::function<eng::Vec2(float dt)> LineMove(eng::Transform& trans, eng::Vec2 targetPos, float time);
  // A thrown object: launched with `power` along the x axis turned by `angle` degrees, pulled by
  // `gravity` (negative falls) growing with the time in flight. Each frame a ray along the step
  // looks for colliders: a first hit bounces it off a wall (x speed reversed); when the bounced step
  // still hits and would end below the hit point, it lands there (z 0), stops and calls cb.
  // Bound to the object's lifetime.
  static eng::Task<void> PhysicsMove(eng::Transform& trans, float power, float angle, float gravity,
                                     std::function<void()> cb = {});
};

}  // namespace GameScripts::Tools
