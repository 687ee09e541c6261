/*
 * Gives the program a single call that registers the story's plot scene, state-machine actions,
 * windows, chapters, character editor and unit talk boxes; it hands each part to that part's own
 * register function and keeps no state of its own.
 */
#include "story/Module.h"

#include "story/OpeningActions.h"
#include "story/PlotActions.h"
#include "story/PlotScene.h"
#include "story/GameIntroUI.h"
#include "story/GuideUI.h"
#include "story/PlotShowUI.h"
#include "story/PlotUI.h"
#include "story/TalkBox.h"
#include "story/chapters/PlotConfigs.h"
#include "story/characters/CharacterEditor.h"

namespace GameModules {

void RegisterStory() {
  GameScripts::Scene::RegisterPlotScene();
  GameScripts::StateMachine::Actions::RegisterOpeningActions();
  GameScripts::StateMachine::Actions::RegisterPlotActions();
  GameScripts::UI::RegisterPlotUI();
  GameScripts::UI::RegisterPlotShowUI();
  GameScripts::UI::RegisterGameIntroUI();
  GameScripts::UI::RegisterGuideUI();
  GameScripts::Game::Plot::RegisterChapters();
  GameScripts::UI::RegisterCharacterEditor();
  GameScripts::Game::RegisterUnitTalkBoxes();
}

}  // namespace GameModules
