#include "run_screens/Module.h"

#include "run_screens/ArchiveUI.h"

namespace GameModules {

void RegisterRunScreens() {
  GameScripts::UI::RegisterMenuWindows();
}

}  // namespace GameModules
