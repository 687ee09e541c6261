/*
 * Acts out a look with one sprite by writing to transforms: facing goes to this object's scale,
 * poses go to the body's rotation and height, and an attack is a countdown run by Update.
 */
#include "battle/unit/StandInLook.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace GameScripts::Game::GameUnit {

using Character::CharacterState;

void StandInLook::Face(Character::FaceDirection f) {
  face_ = f;
  auto& s = gameObject()->transform().localScale;
  // Taking the absolute value first makes repeated calls harmless: a scale of -2 faced left again
  // stays -2, and faced right becomes 2.
  s.x = std::fabs(s.x) * (f == Character::FaceDirection::Left ? -1.f : 1.f);
}

void StandInLook::State(CharacterState s) {
  state_ = s;
  if (!body) return;
  auto& t = body->gameObject()->transform();
  bool fallen = s == CharacterState::DeathB || s == CharacterState::DeathF;
  t.localRotation = fallen ? (s == CharacterState::DeathB ? 90.f : -90.f) : 0.f;
  t.localPosition.y = fallen ? 0.35f : (s == CharacterState::Crouch ? -0.15f : 0.f);
}

void StandInLook::ReOrder(const std::string& layer, int order) {
  order_ = order;
  if (body) {
    body->sortingLayerName = layer;
    body->sortingOrder = order;
  }
}

int StandInLook::SortingOrder() const { return body ? body->sortingOrder : order_; }

void StandInLook::Attack() {
  // The event fires inside this call, before any tilt is drawn. The countdown is scaled by
  // playSpeed_, so at speed 2 the 0.3 runs out in 0.15.
  attacking_ = 0.3f;
  RaiseCustomEvent("Hit");
}

void StandInLook::Update() {
  if (attacking_ > 0) {
    attacking_ -= eng::Time::deltaTime() * playSpeed_;
    if (body) body->gameObject()->transform().localRotation = attacking_ > 0 ? -12.f : 0.f;
  }
}

}  // namespace GameScripts::Game::GameUnit
