#include "battle/Module.h"

#include "battle/character/BaseCharacter.h"
#include "battle/skill/SkillModule.h"
#include "battle/unit/UnitModule.h"

namespace GameModules {

void RegisterBattle() {
  GameScripts::Game::Character::RegisterCharacterLooks();
  GameScripts::Game::GameUnit::RegisterUnit();
  GameScripts::Game::RoleSkills::RegisterSkillsBuffsPickups();
}

}  // namespace GameModules
