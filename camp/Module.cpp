#include "camp/Module.h"

#include "camp/PlotTalentNode.h"
#include "camp/TalentUI.h"

namespace GameModules {

void RegisterCamp() {
  GameScripts::UI::RegisterTalentUI();
  GameScripts::UI::RegisterPlotTalentNode();
}

}  // namespace GameModules
