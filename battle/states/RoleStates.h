// The body-state actions of a unit (graph types "Role.Idle", "Role.Move", ...). The body machine is
// the only place where steering (Role::Dir) and the pressed buttons become movement, jumps and
// skill releases, and where the stagger, knock-down, flight, get-up, death, victory, defeat and
// capture poses run. The unit and its controller send the machine "Hit", "HitDown", "HitFly",
// "Die", "Victory", "Defeat" (and the battle scenes "Idle"); the actions send "Move", "Idle",
// "Jump", "Slave" and FINISHED. The graph (states, transitions, variables) is data:
// assets/battle/fsm/role_body.json. The knock-down state must be named "HitDown": the capture
// reads the target machine's active state by that name.
//
// Every action takes the unit's controller from its "roleControllerObject" parameter (bound to
// the machine's object variable of that name).
#pragma once
#include <string>

#include "engine/fsm/FsmAction.h"

namespace GameScripts::Game::GameUnit {
class Role;
class RoleController;
}  // namespace GameScripts::Game::GameUnit
namespace GameScripts::Game::Character {
class BaseCharacter;
}

namespace StateMachine::Actions::Role {

using Unit = GameScripts::Game::GameUnit::Role;
using UnitController = GameScripts::Game::GameUnit::RoleController;

class RoleState : public eng::FsmAction {
 public:
  static constexpr const char* slaveTarget = "slaveTarget";
  void OnAwake() override;

  // When the pressed buttons hold Jump, send "Jump".
  void CheckJump();
  // Release whatever the pressed buttons ask for (the skill controller).
  void CheckOperate();
  bool UpdateMove();

 protected:
  Unit* role() const;
  GameScripts::Game::Character::BaseCharacter* look() const;
  bool Paused() const;
  bool DirZero() const;
  void ZeroDir() const;
  UnitController* _roleController = nullptr;
};

class Idle : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  void OnSlave(UnitController* enemy);

 private:
  void InputCheck();
  bool subscribed_ = false;
};

class Move : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  void InputCheck();
};

class Jump : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
  float _currentSpeed = 0;
};

class Skill : public RoleState {
 public:
  void OnEnter() override { SendEvent("Idle"); }
  void OnUpdate() override { SendEvent("Idle"); }
};

class Hit : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  float _time = 0;
  bool _freezeStarted = false;
};

class HitDown : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  float _time = 0;
  float duration = 0;
};

class HitFly : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
  float _startTime = 0;
  float _startY = 0;
};

class GetUp : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
  float _startTime = 0;
};

class Die : public RoleState {
 public:
  void OnEnter() override;
};

class Victory : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
};

class Defeat : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
};

class Offense : public RoleState {
 public:
  void OnUpdate() override;
};

class Slave : public RoleState {
 public:
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  float startTime = 0;
  float duration = 0;
  UnitController* _targetController = nullptr;
};

// The capture length: slaveDuration plus the talent "霸气光环之弃暗投明" (milliseconds) when owned.
float SlaveDuration();
// The knock-down length: hitdownDuration plus the talent "霸气光环之冥冥定数" (seconds) when owned,
// else the graph's value.
float HitDownDuration(float graphValue);

void RegisterRoleStates();

}  // namespace StateMachine::Actions::Role
