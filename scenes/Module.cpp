#include "scenes/Module.h"

namespace GameScripts::Game::Map {
void RegisterBoard();
}

namespace GameScripts::UI {
void RegisterEndScreens();
}

namespace GameScripts::StateMachine::Actions::Camp {
void RegisterCampActions();
}

namespace GameModules {

void RegisterScenes() {
  GameScripts::Game::Map::RegisterBoard();
  GameScripts::UI::RegisterEndScreens();
  GameScripts::StateMachine::Actions::Camp::RegisterCampActions();
}

}  // namespace GameModules
