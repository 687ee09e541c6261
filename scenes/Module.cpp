/*
 * Forward-declares the registration functions of the board, the screens, the camp actions and the
 * scenes, and calls them one after another. The declarations stand in for headers, so a function
 * renamed or moved to another namespace fails at link time, not when this compiles.
 */
#include "scenes/Module.h"

namespace GameScripts::Game::Map {
void RegisterBoard();
}

namespace GameScripts::Game {
void RegisterNormalGameScene();
}
namespace GameScripts::UI {
void RegisterGameUI();
void RegisterEndScreens();
}

namespace GameScripts::StateMachine::Actions::Camp {
void RegisterCampActions();
}

namespace GameScripts::Scene {
void RegisterAdventureGameScene();
}

namespace GameScripts::Game {
void RegisterGuideScenes();
void RegisterLevelScene();
}

namespace GameModules {

void RegisterScenes() {
  GameScripts::Game::Map::RegisterBoard();
  GameScripts::UI::RegisterGameUI();
  GameScripts::Game::RegisterNormalGameScene();
  GameScripts::UI::RegisterEndScreens();
  GameScripts::StateMachine::Actions::Camp::RegisterCampActions();
  GameScripts::Scene::RegisterAdventureGameScene();
  GameScripts::Game::RegisterGuideScenes();
  GameScripts::Game::RegisterLevelScene();
}

}  // namespace GameModules
