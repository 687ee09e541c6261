// GameUnitBase: what the battle context pauses and resumes under its camp roots (units and the
// game's projectiles). Also the three minor unit classes: the projectile holder, the inert attack
// object and the unit factory that makes nothing.
#pragma once
#include "engine/core/Object.h"

namespace eng {
class Collider2D;
}

namespace GameScripts::Game::GameUnit {

class RoleController;
class Role;

class GameUnitBase : public eng::Component {
 public:
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

// A projectile of the character kit, as a pausable battle unit. Pausing does nothing.
class Projectile : public GameUnitBase {
 public:
  eng::Ref<eng::GameObject> projectile;
  void Pause() override {}
  void Resume() override {}
};

class AttackObj : public eng::Component {
 public:
  eng::Collider2D* collider2d = nullptr;
  void Attack(RoleController*) {}
};

struct GameUnitFactory {
  static Role* CreateRole() { return nullptr; }
};

}  // namespace GameScripts::Game::GameUnit
