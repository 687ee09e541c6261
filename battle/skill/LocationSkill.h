// LocationSkill: lobs a projectile onto the follow target's position; the landing hit area strikes
// what it covers with the skill's `attachBuffId`. The target is the follow target, or else the
// first unit under the next side's camp root (campRoots[(own camp + 1) mod count]). A cast finds
// nobody: nothing is launched. The cast completes 0.5 s after it; Interrupt completes at once.
#pragma once
#include <string>

#include "battle/skill/SkillBase.h"

namespace GameScripts::Game::GameUnit {
class AttackEffect;
class AttackJudgment;
}  // namespace GameScripts::Game::GameUnit

namespace GameScripts::Game::RoleSkills {

class LocationSkill : public RoleSkillBase {
 public:
  eng::Ref<GameUnit::AttackEffect> effect;
  std::string projectileTemplate = "locationProjectile";
  float _attackTime = 0;

  using RoleSkillBase::Cast;  // the cast step with its completion handler
  void Cast() override;
  void UnCast() override {}
  bool CanCast() override;
  void Interrupt() override { Finish(); }
  void Update() override;
  void OnComplete(GameUnit::AttackJudgment* judgment);

  // The first unit under the next side's root, or null.
  GameUnit::Role* NextSideTarget() const;
  std::shared_ptr<eng::Component> CloneComponent() const override;
};

}  // namespace GameScripts::Game::RoleSkills
