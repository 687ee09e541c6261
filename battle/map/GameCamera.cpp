/*
 * Follows a target within limits and runs the flash, tint and shake effects. Init stores the
 * limits and snaps to the follower; LateUpdate then eases towards it, using the same clamp as
 * LocateTo. A flash fades either by tween or in steps inside LateUpdate, and _stepFlash marks the
 * second kind.
 */
#include "battle/map/GameCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/tools/ScreenEffect.h"

namespace GameScripts::Game {

float GameCamera::OrthoSize() const {
  auto* c = cam.get();
  return c ? c->orthographicSize : 5.f;
}

float GameCamera::Aspect() const {
  auto* c = cam.get();
  return c ? c->aspect() : 16.f / 9.f;
}

void GameCamera::Init(eng::GameObject* follower, eng::Rect rect) {
  Follower = follower ? follower->ref() : eng::Ref<eng::GameObject>();
  // FollowPoint takes w and h as upper bounds, so extra w and h move those bounds directly: width
  // 40 with an extra w of 2 clamps at 42 minus half the view width.
  _rect = {rect.x - extraViewArea.x, rect.y - extraViewArea.y, rect.w + extraViewArea.w, rect.h + extraViewArea.h};
  isLocating = false;
  if (auto* f = Follower.get()) transform().setPosition(FollowPosition(f->transform().position()));
}

eng::Vec2 GameCamera::FollowPoint(eng::Vec2 p, eng::Rect rect, float ortho, float aspect) {
  float h = ortho;
  float w = aspect * h;
  // Clamp by hand (std::clamp is undefined when the view is wider than the rectangle): the lower
  // bound wins then.
  auto clampTo = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
  // With ortho 5, aspect 2 and rectangle (0, 0, 40, 20), x stays in [10, 30] and y in [5, 15], so
  // (3, 18) becomes (10, 15).
  return {clampTo(p.x, rect.x + w, rect.w - w), clampTo(p.y, rect.y + h, rect.h - h)};
}

eng::Vec3 GameCamera::FollowPosition(eng::Vec3 p) const {
  eng::Vec2 q = FollowPoint(p.xy(), _rect, OrthoSize(), Aspect());
  return {q.x, q.y, transform().position().z};
}

void GameCamera::LateUpdate() {
  // The fade runs before the follower test, so a flash still ends while isLocating is set or
  // without a follower.
  if (_stepFlash) {
    if (auto* sr = flashSpriteRen.get()) {
      // flashDuration acts as a rate here: at 2, full alpha is gone in half a second.
      sr->color.a -= eng::Time::deltaTime() * flashDuration;
      if (sr->color.a <= 0) {
        sr->color.a = 0;
        _stepFlash = false;
      }
    } else {
      _stepFlash = false;
    }
  }
  auto* f = Follower.get();
  if (!f || isLocating) return;
  eng::Vec3 cur = transform().position();
  eng::Vec3 to = FollowPosition(f->transform().position());
  // Capped at 1 so that a long frame lands on the target instead of passing it.
  float t = std::min(1.f, smooth * eng::Time::deltaTime());
  transform().setPosition(eng::Vec3::Lerp(cur, to, t));
}

// With a follower set, isLocating must be true during the move, or LateUpdate keeps pulling the
// camera back.
eng::Task<bool> GameCamera::LocateTo(eng::Vec3 target, float speed) {
  eng::Vec3 p = FollowPosition(target);
  p.z = transform().localPosition.z;
  float dist = eng::Vec3::Distance(transform().position(), p);
  float duration = speed > 0 ? dist / speed : 0.f;
  auto tw = eng::DoMove(gameObject(), p, duration);
  tw->SetEase(eng::Ease::Linear);
  co_return co_await tw->AsTask();
}

void GameCamera::Shake() { Shake(shakeDuration, shakeStrength, shakeVibrato, shakeRandomness, shakeFadeout); }

void GameCamera::Shake(float duration, float strength, int vibrato, float randomness, bool fadeout) {
  eng::GameObject* target = cam ? cam->gameObject() : gameObject();
  Tools::ScreenEffect::Shake(target, duration, strength, vibrato, randomness, fadeout);
}

void GameCamera::Flash(float duration) {
  auto* sr = flashSpriteRen.get();
  if (!sr) return;
  // Stops the stepped fade, which would otherwise lower the same alpha as the tween.
  _stepFlash = false;
  sr->gameObject()->SetActive(true);
  sr->color = eng::Color::White();
  eng::DoFade(sr, 0, duration);
}

void GameCamera::Flash() {
  auto* sr = flashSpriteRen.get();
  if (!sr) return;
  sr->gameObject()->SetActive(true);
  sr->color = eng::Color::White();
  _stepFlash = true;
}

eng::TweenPtr GameCamera::DoColor(float duration, float delay, eng::Color from, eng::Color to) {
  auto* sr = flashSpriteRen.get();
  if (!sr) return nullptr;
  sr->gameObject()->SetActive(true);
  // Set at once, so `from` already shows during the delay.
  sr->color = from;
  auto tw = eng::DoColor(sr, to, duration);
  tw->SetDelay(delay);
  return tw;
}

eng::Vec2 GameCamera::Size() const {
  float h = OrthoSize();
  return {Aspect() * 2 * h, 2 * h};
}

}  // namespace GameScripts::Game
