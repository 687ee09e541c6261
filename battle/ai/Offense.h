// Offense: walks a unit towards the enemy side before it has a target. Every frame, with an
// enemy area set, Dir = (x, 0) where x is the x of the normalised vector from the unit's local
// position to the area's local position (slower the more the area lies above or below); without one
// it switches itself off. Think switches it off once the unit has a target or follows its leader;
// PathMove switches it off too.
#pragma once
#include "engine/core/Object.h"

namespace eng {
class BoxCollider2D;
}

namespace GameScripts::Game::GameUnit {
class RoleController;
}

namespace GameScripts::Game::GameUnit::RoleBehaviour {

class Offense : public eng::Component {
 public:
  eng::Ref<RoleController> roleController;
  eng::Ref<eng::BoxCollider2D> enemyArea;
  float targetY = 0;
  void Update() override;
};

}  // namespace GameScripts::Game::GameUnit::RoleBehaviour
