/*
 * Flies a lobbed projectile by summing small steps each frame. Launch fixes the flight time and
 * starting velocity and clears what the previous flight left, Step moves the mover until that time
 * is up, and the landing runs once before the object returns to the pool. Landing is decided by
 * elapsed time, not by position or contact.
 */
#include "battle/skill/LocationProjectile.h"

#include "battle/skill/SkillRules.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/BattleComp.h"
#include "engine/core/Time.h"
#include "foundation/ObjectPool.h"

namespace GameScripts::Game::RoleSkills {

void LocationProjectile::Attack(GameUnit::BattleComp* releaser, eng::Vec2 target, LandFn onComplete) {
  // Without a releaser the flight starts at the world origin.
  eng::Vec2 start{0, 0};
  if (releaser) {
    // The releaser's position (units are top-level children of their camp root).
    auto p = releaser->transform().position();
    start = {p.x, p.y};
  }
  Launch(start, target, std::move(onComplete));
}

void LocationProjectile::Launch(eng::Vec2 start, eng::Vec2 target, LandFn onComplete) {
  if (auto* m = mover.get()) {
    m->transform().setPosition({start.x, start.y, m->transform().position().z});
    m->transform().localScale.x = target.x < start.x ? 1.f : -1.f;
  }
  auto l = Rules::Lob(start, target, shotSpeed);
  _time = l.time;
  _speed = l.speed;
  // The pool hands out used objects, so the counters must start from zero or a second flight would
  // begin with the old fall speed.
  _curTime = _dTime = _currentAngle = 0;
  _gravity = {0, 0};
  if (auto* s = locationSign.get()) s->transform().setPosition({target.x, target.y, s->transform().position().z});
  _onComplete = std::move(onComplete);
  _flying = true;
}

void LocationProjectile::Step(float dt) {
  if (!_flying) return;
  _dTime += dt;
  // `_gravity` holds the velocity gained by falling, not an acceleration: 0.3 s into the flight it
  // is -3, which is added to the launch speed.
  _gravity.y = GRAVITY * _dTime;
  if (auto* m = mover.get()) {
    auto& t = m->transform();
    eng::Vec2 v = _speed + _gravity;
    t.Translate({v.x * dt, v.y * dt, 0});
    _currentAngle = Rules::LobAngle(_speed, _gravity.y);
    t.localRotation = _currentAngle;
    if (auto* sh = shadow.get()) {
      auto sp = sh->transform().position();
      // Read after the mover has moved, so the shadow takes this step's x while its height and
      // depth stay as they are.
      sh->transform().setPosition({t.position().x, sp.y, sp.z});
    }
  }
  _curTime += dt;
  if (_curTime >= _time) {
    _flying = false;
    // The callback is moved out and the member emptied, so the pooled object does not keep the
    // captures of a finished flight.
    auto cb = std::move(_onComplete);
    _onComplete = nullptr;
    if (cb) cb(attackJudgement.get());
    if (!completeObject.empty())
      if (auto* s = locationSign.get()) {
        auto* g = ObjectPool::Spawn(PoolTemplate(completeObject));
        if (g) g->transform().setPosition(s->transform().position());
      }
    // Recycling comes last because the callback uses the hit area and the landing object uses the
    // marker's position.
    ObjectPool::Recycle(gameObject());
  }
}

void LocationProjectile::Update() { Step(eng::Time::deltaTime()); }

}  // namespace GameScripts::Game::RoleSkills
