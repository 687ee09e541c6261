// Attack: the normal attack of a unit's weapon, as melee combos or ranged shots.
//
// Cast starts the look's attack and steps the combo (`_currentIndex` = (index + 1) mod segments).
// CanCast: always with a ranged weapon; while the look is attacking only when there are no
// segments or the current one may be broken; when the look is idle the combo starts over
// (`_currentIndex` = -1, the next cast plays segment 0). A blow that has not landed yet is never
// cut short by the next one: with the button held, a recast every frame would restart the swing
// before its "Hit" and no blow would ever land.
// UnCast stops the look's attack; with a ranged weapon the cast completes once Attack is released.
// On the look's "Hit" event (only while it is attacking): the single effect shows and the unit
// strikes; with segments the current segment's effect shows (the others are switched off up to it)
// and the unit strikes again; then the cast completes. (An effect plus segments strikes twice.)
#pragma once
#include <vector>

#include "battle/skill/SkillBase.h"

namespace GameScripts::Game::GameUnit {
class AttackEffect;
}

namespace GameScripts::Game::RoleSkills {

struct Segment {
  std::string animator;  // the look's animation of this segment
  std::vector<float> controlDatas;
  eng::Ref<GameUnit::AttackEffect> effect;
  bool canBreak = false;
};

class Attack : public RoleSkillBase {
 public:
  eng::Ref<GameUnit::AttackEffect> effect;
  std::vector<Segment> segments;
  int _currentIndex = 0;
  int CurrentIndex() const { return _currentIndex; }

  using RoleSkillBase::Cast;  // the cast step with its completion handler
  void Cast() override;
  void UnCast() override;
  bool CanCast() override;
  void Interrupt() override { UnCast(); }
  bool IsWeaponAttack() const override { return true; }
  void OnCustomEvent(const std::string& name);

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Ref<Character::BaseCharacter> subscribed_;  // the look may go first when a unit is torn down
  bool _landed = true;  // the last cast's "Hit" has come
};

}  // namespace GameScripts::Game::RoleSkills
