// The AI's questions to the skill slots (filled in against the skill controller as it lands).
#include "battle/ai/AIActions.h"

namespace StateMachine::Actions::AI::AISkills {

bool Ready(GameScripts::Game::GameUnit::RoleController*, int) { return false; }
float Cooldown(GameScripts::Game::GameUnit::RoleController*, int) { return 0; }

}  // namespace StateMachine::Actions::AI::AISkills
