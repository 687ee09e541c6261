/*
 * Builds a parabolic move on MotionHelper's curve, picks points on circles and boxes, and reads
 * numbers out of mixed text. The move lives in the returned function, which the caller runs with
 * each frame's dt until it answers true.
 */
#include "foundation/tools/MathTools.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "foundation/tools/MotionHelper.h"
#include "foundation/tools/RandomTools.h"

namespace GameScripts::Tools {

std::function<bool(float)> MathTools::ParabolicMove(eng::Transform& trans, eng::Vec3 target, ParabolaMotionArgs motion) {
  eng::Vec3 pos = trans.position();
  // Equal x values would make Parabola divide by zero.
  if (std::fabs(target.x - pos.x) < 1e-5f) target.x += RandomTools::RandomBool() ? 0.01f : -0.01f;
  auto p = MotionHelper::Parabola(pos.xy(), target.xy(), motion.height, motion.duration);
  // Held as a plain pointer, so the transform must outlive the returned function.
  eng::Transform* tr = &trans;
  // Shared, so copies of the std::function advance one clock.
  auto time = std::make_shared<float>(0.f);
  return [tr, p, target, motion, time](float dt) {
    eng::Vec3 cur = tr->position();
    float x = cur.x + p.vx * dt;
    // The height is computed from x and not summed up, so it stays on the curve whatever the frame
    // times.
    tr->setPosition({x, p.a * x * x + p.b * x + p.c, cur.z});
    *time += dt;
    if (*time > motion.duration) {
      tr->setPosition({target.x, target.y, 0});
      return true;
    }
    return false;
  };
}

eng::Vec2 MathTools::GetPointOnCircle(eng::Vec2 c, float r, float angle) {
  float rad = angle * 3.1415927f / 180.f;
  return {c.x + std::cos(rad) * r, c.y + std::sin(rad) * r};
}

eng::Vec3 MathTools::GetPointOnCircle(eng::Vec3 c, float r, float angle) {
  float rad = angle * 3.1415927f / 180.f;
  return {c.x + std::cos(rad) * r, c.y, c.z + std::sin(rad) * r};
}

eng::Vec3 MathTools::GetPointOnBox(eng::Vec3 c, eng::Vec3 size) {
  float hx = size.x / 2, hz = size.z / 2;
  // The pair of edges is drawn without regard to edge length; a second draw then picks the side.
  if (RandomTools::RandomBool()) {
    float x = eng::Random::Range(-hx, hx);
    float z = RandomTools::RandomBool() ? hz : -hz;
    return {c.x + x, c.y, c.z + z};
  }
  float z = eng::Random::Range(-hz, hz);
  float x = RandomTools::RandomBool() ? hx : -hx;
  return {c.x + x, c.y, c.z + z};
}

int MathTools::GetNumber(std::string_view str) {
  std::string kept;
  for (char ch : str)
    if ((ch >= '0' && ch <= '9') || ch == '.') kept.push_back(ch);
  // A whole number only: an empty text or one holding a point gives 0.
  if (kept.empty() || kept.find('.') != std::string::npos) return 0;
  // stoi throws when the digits exceed int, as with "99999999999", and the answer is then 0. A
  // minus sign was dropped above, so "-5" gives 5.
  try {
    return std::stoi(kept);
  } catch (...) {
    return 0;
  }
}

}  // namespace GameScripts::Tools
