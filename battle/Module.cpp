#include "battle/Module.h"

#include "battle/unit/UnitModule.h"

namespace GameModules {

void RegisterBattle() {
  GameScripts::Game::GameUnit::RegisterUnit();
}

}  // namespace GameModules
