#include "battle/unit/UnitModule.h"

namespace GameScripts::Game::GameUnit {

void RegisterUnit() {}

}  // namespace GameScripts::Game::GameUnit
