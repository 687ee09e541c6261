// MutiAttackSkill: a held multi-hit. Cast (a living unit): the look's hold pose, the look's custom
// events listened to, the frame sequences started. "Hold" freezes the pose (play speed 0),
// "Finished" completes the cast. Attack() (timed events of the template's attack sequence) strikes
// what the hit area covers with the sound "fighting_25"; EndComplete (the end sequence's completion
// in the template, and Interrupt) gives the look its speed back, releases the pose and hides the
// frame player.
//
// Two things the look alone would get wrong are settled here:
// - a frozen pose never reaches its own "Finished" event, and releasing the pose leaves the clip,
//   so EndComplete completes a cast that is still open (else the unit would count as casting for
//   ever and no button would release anything again);
// - Interrupt() reaches every slot of a hit unit, casting or not: only a cast in progress touches
//   the look (an idle slot must not undo the hit freeze's play speed 0 or cut the look's clip).
#pragma once
#include "battle/skill/SkillBase.h"
#include "battle/skill/SkillFrameData.h"

namespace eng {
class GameObject;
}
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
  bool Holding() const { return holding_; }

 private:
  Character::BaseCharacter* listening_ = nullptr;
  bool holding_ = false;
  void StopListening();
};

// The held multi-hit template "MutiAttackSkill" under `parent`: a whirl of blades around the unit
// (start, four attack passes of two strikes, end), cooldown 12 s on the Skill3 button, the caster
// standing still. Skeletal generals carry it on Skill3 before their lob.
MutiAttackSkill* BuildMutiAttackSkill(eng::GameObject* parent);
void RegisterMutiAttackSkill();

}  // namespace GameScripts::Game::RoleSkills
