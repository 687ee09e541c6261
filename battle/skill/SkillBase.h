// RoleSkillBase: the skill component shared by a unit's skill slots and the player's skill items.
//
// A skill has a cooldown `cd` on game time, the button flag `type` that releases it, a slowdown
// (`moveSpeedRatio` of the unit's origin move speed, applied by the skill controller under
// `propertyChangeType` while it is cast), an optional buff for lobbed hits and an optional battle
// pause. The cast step `Cast(onComplete)` stamps the cast time, runs the kind's own `Cast()` and
// only then stores `onFinished`, which the kind calls once when its cast ends.
//
// `CdPercent` is min(1, (now - last) / cd); a cooldown of 0 or less reads 1 (never NaN).
// `CanCastSkill` needs an active object, strictly more than `cd` seconds since the last cast, the
// kind's `CanCast()` and a battle that is not over.
//
// Kinds: Attack (combo and ranged shots of the look's weapon), CustomSkill (release objects of the
// skill table), LocationSkill (a lobbed projectile) and MutiAttackSkill (a held multi-hit).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "foundation/PropertyController.h"
#include "foundation/widgets/OperateButtonType.h"

namespace GameScripts::Game::GameUnit {
class Role;
class RoleController;
}  // namespace GameScripts::Game::GameUnit
namespace GameScripts::Game::Character {
class BaseCharacter;
}

namespace GameScripts::Game::RoleSkills {

class RoleSkillBase : public eng::Component {
 public:
  using FinishedFn = std::function<void(RoleSkillBase*)>;

  std::shared_ptr<eng::Sprite> icon;
  eng::Ref<GameUnit::RoleController> roleController;
  std::string id;
  float cd = 0;
  OperateButtonType type = OperateButtonType::None;
  PropertyChangeType propertyChangeType = PropertyChangeType::SkillIncrease;
  float moveSpeedRatio = 0;
  std::string attachBuffId = "-1";
  float pauseTime = 0;
  int RestCount = 0;
  FinishedFn onFinished;
  float _lastCastTime = 0;

  const std::shared_ptr<eng::Sprite>& Icon() const { return icon; }

  virtual void Cast() = 0;
  virtual void UnCast() = 0;
  virtual bool CanCast() = 0;
  virtual void Interrupt() = 0;
  // Whether this is the weapon's plain attack (an Attack): one being cast does not block the walk.
  virtual bool IsWeaponAttack() const { return false; }

  void Setup(GameUnit::RoleController* controller);
  float CdPercent() const;
  bool CanCastSkill();
  // The cast step: stamp, the kind's Cast(), then onFinished = onComplete.
  void Cast(FinishedFn onComplete);
  // Calls onFinished once (cleared before the call, so a handler may cast again).
  void Finish();

  // The owning unit and its look (null before Setup or after the unit went).
  GameUnit::Role* role() const;
  Character::BaseCharacter* look() const;

  // The game clock the cooldowns read (game time since start-up); tests install their own.
  static float Now();
  static void OverrideClock(std::function<float()> now);

 protected:
  // roleController.get(), asked every frame by the release walk.
  GameUnit::RoleController* controller() const;
  // Copies the template settings (not the run-time state) onto a new component of the same kind.
  void CopySettingsTo(RoleSkillBase& to) const;

 private:
  // role()'s rare path, kept out of line: the walk asks role() several times per slot and frame.
  [[gnu::noinline]] GameUnit::RoleController* AdoptController() const;
};

}  // namespace GameScripts::Game::RoleSkills
