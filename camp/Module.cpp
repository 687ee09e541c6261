#include "camp/Module.h"

#include "camp/TalentUI.h"

namespace GameModules {

void RegisterCamp() {
  GameScripts::UI::RegisterTalentUI();
}

}  // namespace GameModules
