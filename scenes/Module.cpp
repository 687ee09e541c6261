#include "scenes/Module.h"

namespace GameScripts::Game::Map {
void RegisterBoard();
}

namespace GameScripts::UI {
void RegisterEndScreens();
}

namespace GameModules {

void RegisterScenes() {
  GameScripts::Game::Map::RegisterBoard();
  GameScripts::UI::RegisterEndScreens();
}

}  // namespace GameModules
