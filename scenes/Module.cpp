#include "scenes/Module.h"

namespace GameScripts::Game::Map {
void RegisterBoard();
}

namespace GameModules {

void RegisterScenes() {
  GameScripts::Game::Map::RegisterBoard();
}

}  // namespace GameModules
