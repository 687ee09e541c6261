/*
 * Runs the register functions of the run's screens and widgets in one call. The general event
 * window, for one, can be opened by name only after this has run.
 */
#include "run_screens/Module.h"

#include "run_screens/ArchiveUI.h"
#include "run_screens/ChapterItem.h"
#include "run_screens/LevelItem.h"
#include "run_screens/TitleComp.h"
#include "run_screens/events/GeneralEventUI.h"
#include "run_screens/level/LevelUI.h"
#include "run_screens/widgets/StoryWidgets.h"
#include "run_screens/round/RoundUI.h"
#include "scenes/level/NormalGameScene.h"
#include "run_screens/summary/GeneralEventSummaryUI.h"

namespace GameModules {

void RegisterRunScreens() {
  GameScripts::UI::RegisterMenuWindows();
  GameScripts::UI::RegisterLevelItems();
  GameScripts::UI::Components::RegisterTitleItems();
  GameScripts::UI::RegisterRoundScreens();
  // Fills a function slot on the level side, so that code can reach ChapterItem::SetupTarvin
  // through the slot instead of naming the class.
  GameScripts::Game::LevelSeams::setupTarvin = [] { GameScripts::UI::Components::ChapterItem::SetupTarvin(); };
  GameScripts::UI::RegisterGeneralEventUI();
  GameScripts::UI::RegisterStoryWidgets();
  GameScripts::UI::RegisterLevelUI();
  GameScripts::UI::RegisterSummaryWindows();
}

}  // namespace GameModules
