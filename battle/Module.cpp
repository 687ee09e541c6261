#include "battle/Module.h"

#include "battle/character/BaseCharacter.h"

namespace GameModules {

void RegisterBattle() {
  GameScripts::Game::Character::RegisterCharacterLooks();
}

}  // namespace GameModules
