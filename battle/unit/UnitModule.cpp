/*
 * Registers the role states, then the unit templates together with their layer collision rules.
 */
#include "battle/unit/UnitModule.h"

#include "battle/states/RoleStates.h"
#include "battle/unit/UnitTemplates.h"

namespace GameScripts::Game::GameUnit {

void RegisterUnit() {
  StateMachine::Actions::Role::RegisterRoleStates();
  RegisterUnitTemplates();
}

}  // namespace GameScripts::Game::GameUnit
