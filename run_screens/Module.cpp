#include "run_screens/Module.h"

#include "run_screens/ArchiveUI.h"
#include "run_screens/LevelItem.h"
#include "run_screens/events/GeneralEventUI.h"
#include "run_screens/round/RoundUI.h"
#include "run_screens/standins/StandInWindow.h"

namespace GameModules {

void RegisterRunScreens() {
  GameScripts::UI::RegisterMenuWindows();
  GameScripts::UI::RegisterLevelItems();
  GameScripts::UI::RegisterRoundScreens();
  GameScripts::UI::RegisterStandIns();
  GameScripts::UI::RegisterGeneralEventUI();
}

}  // namespace GameModules
