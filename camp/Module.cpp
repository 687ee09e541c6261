/*
 * Wires the game up at start-up. RegisterGame calls the modules' registration functions one after
 * another and ends with RegisterCamp, which registers the camp's own screens, cards and main scene
 * and connects a main-scene hook to the story.
 */
#include "camp/Module.h"

#include "battle/Module.h"
#include "data/Module.h"
#include "engine/Module.h"
#include "foundation/Module.h"
#include "run_screens/Module.h"
#include "scenes/Module.h"
#include "story/Module.h"

#include "camp/ManagementScreens.h"
#include "camp/PlotTalentNode.h"
#include "camp/cards/RoleHolder.h"
#include "story/chapters/PlotConfigs.h"
#include "camp/events/OptionUI.h"
#include "camp/main/Ambience.h"
#include "camp/main/MainScene.h"
#include "camp/TalentUI.h"
#include "camp/treasure/TreasureItem.h"
#include "camp/storage/StorageUI.h"

namespace GameModules {

void RegisterCamp() {
  GameScripts::UI::RegisterTalentUI();
  GameScripts::UI::RegisterPlotTalentNode();
  GameScripts::UI::Cards::RegisterRoleCards();
  // The main scene reaches this plot through a hook. The lambda asks for the config instance when
  // the hook is called, not during registration.
  GameScripts::Scene::MainScene::showTarvinStart = [] { GameScripts::Game::Plot::TarvinPlotConfig::Instance().Show(); };
  GameScripts::UI::RegisterTreasure();
  GameScripts::UI::RegisterManagementScreens();
  GameScripts::UI::RegisterStorage();
  GameScripts::Scene::RegisterMainScene();
  GameScripts::UI::RegisterOptionUI();
}

void RegisterGame() {
  RegisterEngine();
  RegisterFoundation();
  RegisterData();
  RegisterBattle();
  RegisterScenes();
  RegisterStory();
  RegisterRunScreens();
  RegisterCamp();
}

}  // namespace GameModules
