#include "battle/Module.h"

#include "battle/ai/AIActions.h"
#include "battle/map/MapTemplates.h"

namespace GameModules {

void RegisterBattle() {
  GameScripts::Game::RegisterMapTemplates();
  StateMachine::Actions::AI::RegisterAIActions();
}

}  // namespace GameModules
