// The tween manager and the tween helpers for transforms, sprites, texts, materials and any value.
//
// Every helper returns the running tween (already playing) linked to its target, so it stops with
// the target. The manager ticks in the LateUpdate phase of the main loop, registered on first use.
//
//   DoLocalMove(go, {1, 2, 0}, 0.5f)->SetEase(Ease::OutBack).OnComplete([] { ... });
//   bool ok = co_await DoFade(sprite, 0, 0.3f)->AsTask();
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class GameObject;
class Component;
class SpriteRenderer;
class TextMesh;

class Tweens {
 public:
  // Accepted for parity with the game's start-up; storage grows as needed anyway.
  static void SetCapacity(int tweens, int sequences);
  // Starts driving a tween (the helpers call this).
  static void Add(const TweenPtr& t);
  static SequencePtr NewSequence();
  // Kills every tween linked to the object (and its components); returns how many.
  static int KillAll(const GameObject* target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static void KillEverything();
  static int ActiveCount();
  // Running tweens made in a scene that is gone and linked to nothing, so nothing stops them: one
  // line each (their id, or "unnamed").
  static std::vector<std::string> OutlivingScenes();
  // One tick (main loop; tests may call it with their own deltas).
  static void Tick(float gameDt, float realDt);
  // Registers the LateUpdate hook once (done by Add).
  static void EnsureHooked();
};

// ---- transforms (world/local position, one axis, scale, rotation by the shortest path)
TweenPtr DoMove(GameObject* go, Vec3 to, float duration);
TweenPtr DoLocalMove(GameObject* go, Vec3 to, float duration);
TweenPtr DoLocalMoveX(GameObject* go, float to, float duration);
TweenPtr DoLocalMoveY(GameObject* go, float to, float duration);
TweenPtr DoScale(GameObject* go, Vec3 to, float duration);
TweenPtr DoScale(GameObject* go, float to, float duration);
TweenPtr DoRotate(GameObject* go, float toDeg, float duration);       // world angle
TweenPtr DoLocalRotate(GameObject* go, float toDeg, float duration);  // local angle
// Anchored or any 2D position through a getter/setter (UI rects bind theirs here).
TweenPtr DoVector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
                   GameObject* link = nullptr);

// ---- colours and alpha
TweenPtr DoColor(SpriteRenderer* sr, Color to, float duration);
TweenPtr DoFade(SpriteRenderer* sr, float alpha, float duration);
TweenPtr DoColor(TextMesh* text, Color to, float duration);
TweenPtr DoFade(TextMesh* text, float alpha, float duration);
// Any colour (images, texts, groups): getter/setter bound by the caller; link is the owner object.
TweenPtr DoColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                 GameObject* link = nullptr);
TweenPtr DoFade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration,
                GameObject* link = nullptr);

// ---- any float (fill amount, group alpha, volumes...) and named material values of a sprite
TweenPtr DoFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                 GameObject* link = nullptr);
TweenPtr DoMaterialFloat(SpriteRenderer* sr, const std::string& property, float to, float duration);

// ---- shake: the object (a camera or any transform) trembles around where it is and comes back.
// strength in world units, vibrato = direction changes per second, randomness in degrees (0..180).
// The shake moves by offsets, so it adds up with other motion of the same object.
TweenPtr DoShakePosition(GameObject* go, float duration, float strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);

}  // namespace eng
