// LocationProjectile: a pooled projectile lobbed in a ballistic arc onto a target point.
//
// Attack(releaser, target, onComplete): the mover starts at the releaser, the flight takes
// distance / shotSpeed, the launch speed is (dx / t, dy / t + 5 t) under gravity 10, so the
// mover lands on the target after t; the mover turns along its path, the optional shadow follows
// its x, the landing marker waits at the target. On landing the callback gets the landing hit area,
// the optional landing object spawns at the marker and the projectile goes back to the pool.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace GameScripts::Game::GameUnit {
class BattleComp;
class AttackJudgment;
}  // namespace GameScripts::Game::GameUnit

namespace GameScripts::Game::RoleSkills {

class LocationProjectile : public eng::Component {
 public:
  using LandFn = std::function<void(GameUnit::AttackJudgment*)>;
  float shotSpeed = 6;
  eng::Ref<eng::GameObject> locationSign;
  eng::Ref<eng::GameObject> mover;
  eng::Ref<eng::GameObject> shadow;
  std::string completeObject;  // pool template spawned at the landing point (may be empty)
  eng::Ref<GameUnit::AttackJudgment> attackJudgement;
  static constexpr float GRAVITY = -10.f;

  float _time = 0;
  eng::Vec2 _speed, _gravity;
  float _currentAngle = 0;
  float _dTime = 0, _curTime = 0;
  LandFn _onComplete;
  bool _flying = false;

  void Attack(GameUnit::BattleComp* releaser, eng::Vec2 target, LandFn onComplete);
  // Launch from an explicit start point (the releaser's position).
  void Launch(eng::Vec2 start, eng::Vec2 target, LandFn onComplete);
  // One flight step of dt seconds (Update uses the frame's game time).
  void Step(float dt);
  void Update() override;
};

}  // namespace GameScripts::Game::RoleSkills
