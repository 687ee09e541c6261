// MutiAttackSkill: a held multi-hit. Cast (a living unit): the look's hold pose, the look's custom
// events listened to, the frame sequences started. "Hold" freezes the pose (play speed 0),
// "Finished" completes the cast. Attack() (frame events of the template) strikes what the hit area
// covers with the sound "fighting_25"; EndComplete (end of the end sequence, and Interrupt) gives
// the look its speed back, releases the pose and hides the frame player.
#pragma once
#include "battle/skill/SkillBase.h"
#include "battle/skill/SkillFrameData.h"

namespace GameScripts::Game::GameUnit {
class AttackJudgment;
}

namespace GameScripts::Game::RoleSkills {

class MutiAttackSkill : public RoleSkillBase {
 public:
  eng::Ref<GameUnit::AttackJudgment> attackJudgment;
  SkillFrameData skillFrameData;

  using RoleSkillBase::Cast;  // the cast step with its completion handler
  void Cast() override;
  void UnCast() override {}
  bool CanCast() override { return true; }
  void Interrupt() override { EndComplete(); }
  void OnAnimation(const std::string& name);
  void Attack();
  void EndComplete();

 private:
  Character::BaseCharacter* listening_ = nullptr;
  void StopListening();
};

}  // namespace GameScripts::Game::RoleSkills
