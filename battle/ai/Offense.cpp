#include "battle/ai/Offense.h"

#include "engine/physics/Collider2D.h"

namespace GameScripts::Game::GameUnit::RoleBehaviour {

void Offense::Update() {
  if (!enemyArea) setEnabled(false);
}

}  // namespace GameScripts::Game::GameUnit::RoleBehaviour
