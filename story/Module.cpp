#include "story/Module.h"

#include "story/PlotScene.h"

namespace GameModules {

void RegisterStory() {
  GameScripts::Scene::RegisterPlotScene();
}

}  // namespace GameModules
