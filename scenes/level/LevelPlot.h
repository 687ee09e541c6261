// The story machine of a level battle: the graph of the level's own plot, story/level/<level ID>.json,
// or the common one (story/level/default.json) for a level without its own. The graph waits for
// "Plot_Init" (sent once the battle is set up) and finds the two leading characters and the battle
// camera in its variables `player`, `enemyPlayer` and `gameCamera` when it declares them.
#pragma once
#include <string>

namespace eng {
class Fsm;
class GameObject;
}  // namespace eng

namespace GameScripts::Game {

std::string LevelPlotGraph(const std::string& levelId);
// Loads the level's graph into `plot` and fills the variables it declares; false (logged) when no
// graph can be loaded.
bool LoadLevelPlot(eng::Fsm& plot, const std::string& levelId, eng::GameObject* player, eng::GameObject* enemyPlayer,
                   eng::GameObject* gameCamera);

}  // namespace GameScripts::Game
