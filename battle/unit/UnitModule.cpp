#include "battle/unit/UnitModule.h"

#include "battle/rig/Firearm.h"
#include "battle/states/RoleStates.h"
#include "battle/unit/Role.h"
#include "battle/unit/UnitTemplates.h"

namespace GameScripts::Game::GameUnit {

void RegisterUnit() {
  StateMachine::Actions::Role::RegisterRoleStates();
  RegisterUnitTemplates();
  RegisterUnitDemoScene();
  // Projectiles of the rig ask the side of the unit that owns an object.
  LayeredSprite::RigSeams::campOf = [](eng::GameObject* g) {
    Role* r = Role::FromObject(g);
    return r ? r->Camp() : -1;
  };
}

}  // namespace GameScripts::Game::GameUnit
