/*
 * Fans one call out to the registration functions of the skill controller, the templates, the held
 * skill, buffs, pickups and two scenes, run in a fixed order.
 */
#include "battle/skill/SkillModule.h"

#include "battle/buff/BuffManager.h"
#include "battle/pickup/Pickups.h"
#include "battle/skill/MutiAttackSkill.h"
#include "battle/skill/SkillController.h"
#include "battle/skill/SkillTemplates.h"

namespace GameScripts::Game::RoleSkills {

void RegisterSkillDemoScene();
void RegisterSkillBattleScene();

void RegisterSkillsBuffsPickups() {
  RegisterSkillController();
  RegisterSkillTemplates();
  RegisterMutiAttackSkill();
  Buff::RegisterBuffs();
  RegisterPickups();
  RegisterSkillDemoScene();
  RegisterSkillBattleScene();
}

}  // namespace GameScripts::Game::RoleSkills
