#include "battle/ai/Offense.h"

#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "engine/physics/Collider2D.h"

namespace GameScripts::Game::GameUnit::RoleBehaviour {

void Offense::Update() {
  auto* area = enemyArea.get();
  if (!area) {
    setEnabled(false);
    return;
  }
  auto* c = roleController ? roleController.get() : gameObject()->GetComponent<RoleController>();
  if (!c || !c->role) return;
  // The enemy area's place against the unit's; both stand under the battle's top level, so their
  // positions compare directly.
  eng::Vec3 a = area->transform().position();
  eng::Vec3 u = c->transform().position();
  eng::Vec3 d = a - u;
  float len = d.Length();
  float x = len > 1e-6f ? d.x / len : 0.f;
  c->role->Dir({x, 0});
}

}  // namespace GameScripts::Game::GameUnit::RoleBehaviour
