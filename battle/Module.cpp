#include "battle/Module.h"

#include "battle/character/BaseCharacter.h"
#include "battle/unit/UnitModule.h"

namespace GameModules {

void RegisterBattle() {
  GameScripts::Game::Character::RegisterCharacterLooks();
  GameScripts::Game::GameUnit::RegisterUnit();
}

}  // namespace GameModules
