#include "battle/unit/UnitModule.h"

#include "battle/states/RoleStates.h"

namespace GameScripts::Game::GameUnit {

void RegisterUnit() { StateMachine::Actions::Role::RegisterRoleStates(); }

}  // namespace GameScripts::Game::GameUnit
