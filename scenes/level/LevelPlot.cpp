/*
 * Picks the story graph of a level, loads it into the caller's state machine and hands it the
 * battle's objects.
 */
#include "scenes/level/LevelPlot.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/fsm/Fsm.h"

namespace GameScripts::Game {

std::string LevelPlotGraph(const std::string& levelId) {
  std::string own = "story/level/" + levelId + ".json";
  // An ID with a slash, backslash or dot, such as "../x", never becomes a path and gets the common
  // graph, as does an empty one.
  bool bare = !levelId.empty() && levelId.find_first_of("/\\.") == std::string::npos;
  if (bare && eng::Assets::Exists(own)) return own;
  return "story/level/default.json";
}

bool LoadLevelPlot(eng::Fsm& plot, const std::string& levelId, eng::GameObject* player, eng::GameObject* enemyPlayer,
                   eng::GameObject* gameCamera) {
  std::string graph = LevelPlotGraph(levelId);
  if (!plot.Load(graph)) {
    eng::Log::Error("level " + levelId + ": no story graph " + graph);
    return false;
  }
  const std::pair<const char*, eng::GameObject*> vars[] = {
      {"player", player}, {"enemyPlayer", enemyPlayer}, {"gameCamera", gameCamera}};
  // A graph need not declare all three variables; those it lacks are skipped.
  for (auto& [name, go] : vars)
    if (plot.HasVariable(name)) plot.SetObject(name, go);
  plot.onStateChanged = [](const std::string& from, const std::string& to, const std::string& ev) {
    eng::Log::Info("level plot: " + from + " -> " + to + " (" + ev + ")");
  };
  eng::Log::Info("level " + levelId + ": story graph " + graph);
  return true;
}

}  // namespace GameScripts::Game
