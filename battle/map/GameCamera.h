// GameCamera: the battle camera. It follows `Follower` inside the clamp rectangle `_rect`, can be
// moved to a point (LocateTo), shaken, flashed and tinted, and stops following while `isLocating`
// is set (story scenes).
//
// Follow position, with w = aspect x orthographic size and h = orthographic size:
//   (clamp(p.x, _rect.x + w, _rect.w - w), clamp(p.y, _rect.y + h, _rect.h - h), own z)
// The upper bounds use the rectangle's width and height, not its far edges (a rectangle at the
// origin, as every battle map's is). After every frame's updates the camera moves to
// Lerp(position, follow position, smooth x frame time).
// LocateTo clamps the same way, tweens there over distance / speed seconds and completes with true;
// it leaves isLocating alone.
// Flash(d): the flash sprite white, alpha to 0 over d. Flash(): white, then alpha -= dt x
// flashDuration each frame until 0. DoColor(d, delay, from, to): shows the flash sprite, colour
// from, tweened to `to` over d after delay.
#pragma once
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class Camera;
class SpriteRenderer;
}  // namespace eng

namespace GameScripts::Game {

class GameCamera : public eng::Component {
 public:
  eng::Ref<eng::Camera> cam;
  float smooth = 5;
  eng::Rect extraViewArea;
  float shakeDuration = 0.3f, shakeStrength = 0.35f;
  int shakeVibrato = 12;
  float shakeRandomness = 90;
  bool shakeFadeout = true;
  eng::Ref<eng::SpriteRenderer> flashSpriteRen;
  float flashDuration = 2;
  eng::Rect _rect;
  eng::Ref<eng::GameObject> Follower;
  bool isLocating = false;

  const eng::Rect& Rect() const { return _rect; }
  void Init(eng::GameObject* follower, eng::Rect rect);
  // The clamped follow point for p (z = the camera's current z).
  eng::Vec3 FollowPosition(eng::Vec3 p) const;
  // The same rule with the view given: half height `ortho`, width / height `aspect`.
  static eng::Vec2 FollowPoint(eng::Vec2 p, eng::Rect rect, float ortho, float aspect);
  eng::Task<bool> LocateTo(eng::Vec3 target, float speed);
  void Shake();
  void Shake(float duration, float strength, int vibrato, float randomness, bool fadeout);
  void Flash(float duration);
  void Flash();
  eng::TweenPtr DoColor(float duration, float delay, eng::Color from, eng::Color to);
  eng::Vec2 Size() const;

  void LateUpdate() override;

 private:
  float OrthoSize() const;
  float Aspect() const;
  bool _stepFlash = false;
};

}  // namespace GameScripts::Game
