/*
 * Moves objects along parabolas, straight lines and thrown paths. Parabola solves the curve,
 * ParabolicMove wraps it as a function giving the offset for one step, and TimeParabolicMove
 * applies that function each frame until the time is up. PhysicsMove uses no curve: it adds up
 * velocity and gravity and tests each step with a ray. Both coroutines check after every frame
 * wait that their object still exists before touching its transform.
 */
#include "foundation/tools/MotionHelper.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/Time.h"

namespace GameScripts::Tools {
namespace {
std::string V3(eng::Vec2 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.10f, %.10f, %.10f)", v.x, v.y, 0.0);
  return buf;
}
}  // namespace

MotionHelper::ParabolaInfo MotionHelper::Parabola(eng::Vec2 S, eng::Vec2 T, float h, float duration) {
  eng::Vec2 M{S.x + (T.x - S.x) * 0.5f, S.y + h};
  float d = S.x * S.x, m = M.x * M.x, t = T.x * T.x;
  eng::Vec2 u = S - T, v = S - M;
  ParabolaInfo p;
  // Not used to solve the curve; ParabolicMove reads it to decide whether to log a warning.
  p.det = (d - m) * u.x - (d - t) * v.x;
  // The unique parabola through S, M and T, solved by divided differences. The three-equation
  // elimination divides by S.x^2 - M.x^2, which is 0 whenever the start and the apex point lie
  // mirrored about x = 0 and then gave NaN positions; this form only needs distinct x values.
  float sm = (M.y - S.y) / (M.x - S.x);
  float mt = (T.y - M.y) / (T.x - M.x);
  // With S (0,0), T (4,0) and height 2, M is (2,2), the slopes are 1 and -1, and so a = -0.5, b =
  // 2, c = 0; at x = 2 this gives y = 2 again.
  p.a = (mt - sm) / (T.x - S.x);
  p.b = sm - p.a * (M.x + S.x);
  p.c = S.y - d * p.a - S.x * p.b;
  p.vx = (T.x - S.x) / duration;
  return p;
}

std::function<eng::Vec3(float, eng::Vec3)> MotionHelper::ParabolicMove(eng::Transform& trans, eng::Vec3 target,
                                                                      MotionArgs motion) {
  eng::Vec2 S = trans.localPosition.xy();
  eng::Vec2 T = target.xy();
  // Keeps the start, middle and target x distinct, which the divisions in Parabola need.
  if (std::fabs(T.x - S.x) < 0.1f) T.x = S.x + 0.1f;
  ParabolaInfo p = Parabola(S, T, motion.height, motion.duration);
  // This only logs; the curve is used either way.
  if (std::fabs(p.det) < 1e-12f || std::isinf(p.det) || std::fabs(p.det) < FLT_MIN) {
    eng::Vec2 M{S.x + (T.x - S.x) * 0.5f, S.y + motion.height};
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.10f", p.det);
    char d2[64], m2[64], t2[64];
    std::snprintf(d2, sizeof d2, "%.10f", S.x * S.x);
    std::snprintf(m2, sizeof m2, "%.10f", M.x * M.x);
    std::snprintf(t2, sizeof t2, "%.10f", T.x * T.x);
    eng::Log::Warn(std::string("抛物线运行函数: demo : ") + buf + " target : " + V3(S - T) + " delta2 : " + V3(S - M) +
                   " sqrX: " + d2 + " sqrX2: " + m2 + " sqrX3: " + t2 + " ");
  }
  eng::Transform* tr = &trans;
  // Works from the transform's live position, so the caller must apply each offset for the move to
  // advance. Subtracting P.y also brings an object that has left the curve back onto it.
  return [tr, p](float dt, eng::Vec3) {
    eng::Vec3 P = tr->localPosition;
    float x = P.x + p.vx * dt;
    float y = p.a * x * x + p.b * x + p.c;
    return eng::Vec3{x - P.x, y - P.y, 0};
  };
}

eng::Task<void> MotionHelper::TimeParabolicMove(eng::Transform& trans, eng::Vec3 targetPos, MotionArgs motion,
                                                std::function<void()> cb) {
  auto step = ParabolicMove(trans, targetPos, motion);
  // step holds a plain pointer to the transform, so this reference is tested each frame before
  // step runs.
  eng::Ref<eng::GameObject> owner(trans.gameObject());
  float time = 0;
  while (true) {
    co_await eng::NextFrame();
    if (!owner) co_return;
    eng::Transform& t = owner->transform();
    float dt = eng::Time::deltaTime();
    time += dt;
    // Tested before stepping, so a duration of 0 ends on the first frame and never uses the
    // infinite speed that dividing by it gives. Setting targetPos also undoes the 0.1 shift of the
    // curve's end and sets z.
    if (time >= motion.duration) {
      t.localPosition = targetPos;
      if (cb) cb();
      co_return;
    }
    t.localPosition += step(dt, t.localPosition);
  }
}

std::function<eng::Vec2(float)> MotionHelper::LineMove(eng::Transform& trans, eng::Vec2 targetPos, float time) {
  eng::Vec2 delta = targetPos - trans.position().xy();
  // From (0,0) to (10,0) in 2 seconds the delta is (5,0), so a dt of 0.5 gives an offset of
  // (2.5,0).
  if (std::fabs(time) > 1e-6f) delta = delta / time;
  else delta = targetPos;  // see the header: callers pass a positive time
  return [delta](float dt) { return delta * dt; };
}

eng::Task<void> MotionHelper::PhysicsMove(eng::Transform& trans, float power, float angle, float gravity,
                                          std::function<void()> cb) {
  float rad = angle * eng::kDeg2Rad;
  eng::Vec2 velocity{std::cos(rad) * power, std::sin(rad) * power};
  eng::Ref<eng::GameObject> owner(trans.gameObject());
  float elapsed = 0;
  auto cast = [](eng::Vec2 from, eng::Vec2 step) {
    float len = std::sqrt(step.x * step.x + step.y * step.y);
    // A step of almost no length has no direction to divide out, so it counts as no hit.
    if (len <= 1e-6f) return eng::RaycastHit2D{};
    return eng::Physics2D::Raycast(from, {step.x / len, step.y / len}, len);
  };
  while (true) {
    co_await eng::NextFrame();
    if (!owner) co_return;
    eng::Transform& t = owner->transform();
    float dt = eng::Time::deltaTime();
    elapsed += dt;
    // Kept apart from velocity, so a bounce turns only the thrown part. With gravity -10, after
    // 0.5 seconds the fall speed is -5.
    eng::Vec2 fall{0, gravity * elapsed};
    eng::Vec3 pos = t.position();
    eng::Vec2 step{(velocity.x + fall.x) * dt, (velocity.y + fall.y) * dt};
    if (!cast(pos.xy(), step)) {
      t.setPosition({pos.x + step.x, pos.y + step.y, pos.z});
      continue;
    }
    velocity.x = -velocity.x;  // off a wall
    step = {(velocity.x + fall.x) * dt, (velocity.y + fall.y) * dt};
    // The mirrored step is cast from the same position: a wall stops only the first ray, while a
    // floor below stops both, and that is how a landing is told from a bounce.
    auto hit = cast(pos.xy(), step);
    if (hit && pos.y + step.y < hit.point.y) {
      t.setPosition({hit.point.x, hit.point.y, 0});
      velocity.x = 0;
      if (cb) cb();
      co_return;
    }
    t.setPosition({pos.x + step.x, pos.y + step.y, pos.z});
  }
}

}  // namespace GameScripts::Tools
