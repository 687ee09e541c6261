// SkillController: a unit's skill slots and the release check its body states run every frame.
//
// Slots (set in the unit template): 0 the player's attack, 1 the attack of every other unit,
// 2 and 3 table-driven special skills. `Setup` activates slot 0 for the player's unit and slot 1
// otherwise and sets up the custom skills of slots 2 and 3.
//
// Release check: a special skill being cast blocks every button (only an attack can be cut short);
// a crouching look blocks; otherwise the slots are walked in order and the first pressed (a slot of
// type None always answers) and castable one is cast, with the slowdown
// floor(-(origin move speed x moveSpeedRatio)) set on the unit's move speed under the skill's
// `propertyChangeType`; slots passed whose button is not pressed are told to stop.
// The completion handler clears the casting slot and removes that slowdown. `InterruptAll` stops
// every slot; a slowdown goes only through the interrupted skill's own completion.
#pragma once
#include <string>
#include <vector>

#include "battle/skill/SkillBase.h"

namespace GameScripts::Game::RoleSkills {

class SkillController : public eng::Component {
 public:
  eng::Ref<GameUnit::RoleController> roleController;
  std::vector<eng::Ref<RoleSkillBase>> skills;
  eng::Ref<RoleSkillBase> _castingSkill;

  RoleSkillBase* CastingSkill() const { return _castingSkill.get(); }
  bool IsCasting() const { return (bool)_castingSkill; }

  // skill2/skill3: skill-table ids for slots 2 and 3 (callers pass "10001"/"10002" for missing ones).
  void Setup(const std::string& skill2, const std::string& skill3);
  void CheckSkillRelease();
  void OnCastSkillFinished(RoleSkillBase* skill);
  void InterruptAll();
  RoleSkillBase* GetSkillData(OperateButtonType type) const;
  template <class T>
  T* GetSkillData(OperateButtonType type) const {
    return dynamic_cast<T*>(GetSkillData(type));
  }
  // Casts the slot of that type at once, without checks and without a completion handler.
  void Attack(OperateButtonType type);

  void Awake() override;

 private:
  void ApplySlowdown(RoleSkillBase* skill);
  void RemoveSlowdown(RoleSkillBase* skill);
};

void RegisterSkillController();

}  // namespace GameScripts::Game::RoleSkills
