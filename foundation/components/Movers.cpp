/*
 * Changes an object's position or scale a little on every update: chasing a target, wandering in a
 * rectangle or turning a flat sprite.
 */
#include "foundation/components/Movers.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace GameScripts {

void Follower::Update() {
  auto* t = target.get();
  if (!t) return;
  eng::Vec3 d = t->transform().position() - transform().position();
  // With speed 0.1 and a still target, under an unscaled parent, a distance of 10 becomes 9, then
  // 8.1.
  transform().localPosition += d * speed;
}

eng::Vec3 AreaRandomMover::RandomPoint() const {
  auto* box = area.get();
  if (!box) return {};
  // The point is in the space of the box's parent, and the walker takes it as its own local
  // position, so both should share that space.
  eng::Vec3 p = box->gameObject()->transform().localPosition;
  eng::Vec2 half = box->size * 0.5f;
  return {p.x + box->offset.x + eng::Random::Range(-half.x, half.x), p.y + box->offset.y + eng::Random::Range(-half.y, half.y),
          0};
}

void AreaRandomMover::Open(eng::BoxCollider2D* box) {
  area = eng::Ref<eng::BoxCollider2D>(box);
  if (!box) return;
  Walker()->transform().localPosition = RandomPoint();
  _target = RandomPoint();
}

void AreaRandomMover::Start() {
  if (area) _target = RandomPoint();
}

void AreaRandomMover::Update() {
  if (!area) return;
  auto& t = Walker()->transform();
  eng::Vec3 cur = t.localPosition;
  eng::Vec3 to = _target - cur;
  float len = to.Length();
  float step = speed * eng::Time::deltaTime();
  // Landing on the target when it is within one step prevents overshooting and a division by zero.
  eng::Vec3 next = len <= step || len <= 0 ? _target : cur + to * (step / len);
  eng::Vec3 rest = _target - next;
  // The walker stands still in the frame that picks a new target.
  if (rest.x * rest.x + rest.y * rest.y + rest.z * rest.z < 1) _target = RandomPoint();
  else t.localPosition = next;
}

void Rotate::Start() { baseScaleX_ = transform().localScale.x; }

void Rotate::Update() {
  angle.y = std::fmod(angle.y + eng::Time::deltaTime() * 100.f, 360.f);
  // The width is 0 at 90 degrees and mirrored from there to 270.
  transform().localScale.x = baseScaleX_ * std::cos(angle.y * eng::kDeg2Rad);
}

}  // namespace GameScripts
