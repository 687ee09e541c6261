#include "run_screens/Module.h"

#include "run_screens/ArchiveUI.h"
#include "run_screens/LevelItem.h"
#include "run_screens/events/GeneralEventUI.h"
#include "run_screens/round/RoundUI.h"
#include "run_screens/standins/StandInWindow.h"
#include "run_screens/summary/GeneralEventSummaryUI.h"

namespace GameModules {

void RegisterRunScreens() {
  GameScripts::UI::RegisterMenuWindows();
  GameScripts::UI::RegisterLevelItems();
  GameScripts::UI::RegisterRoundScreens();
  GameScripts::UI::RegisterStandIns();
  GameScripts::UI::RegisterGeneralEventUI();
  GameScripts::UI::RegisterSummaryWindows();
}

}  // namespace GameModules
