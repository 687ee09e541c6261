// The battle AI's state actions (type names "AI.Think", "AI.Attack", ...), registered by
// RegisterAIActions. Every unit the player does not steer runs the AI graph
// (assets/battle/fsm/role_ai.json) in its aiFsm. The AI never moves a unit itself: it writes Role::Dir, the
// controller's pressed-button flags, follow target and waypoints, and move-speed modifiers; the body
// machine does the rest.
//
// Shared: every frame an action first sends "Die" when the unit's hit points are 0.
// Think: Maze after 10 s of battle on aiMazeProb; skeletal skills 20/10/10 % when castable and
// cooled; a dash on the look's DashProb towards GetAcrossCorner; else Skill1, Skill2 and Attack
// released. Every frame: the near search in the lane (equal battleCol) ordered by row distance, the
// wide search only when the near one finds nobody; a candidate in reach -> "Attack", else the
// nearest -> "Steer" (ranged) / "Follow" (melee); nobody: back to the own battle area ("PathMove"),
// or in the adventure run camp 0 follows its leader beyond 8 units and enemies stand still.
// Attack: melee 1..4 whole seconds, ranged U(1.5, 2) s, ends 1.5 s after the target left reach.
// Follow: FollowIncrease of floor(moveRatioAdded x 1.5) for class 1; melee and ranged chases (the
// ranged one with its wall state). FarAway: a ranged unit backs off. Dash / DashToPos: crits that
// fling 5 to 15 units; DashToPos ends when the unit moved less than 2 units in a frame.
// PathMove, RandomMove, Steer, Maze, Escape, Skill1..3 as named.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/fsm/FsmAction.h"

namespace GameScripts::Game::GameUnit {
class Role;
class RoleController;
}  // namespace GameScripts::Game::GameUnit

namespace StateMachine::Actions::AI {

constexpr const char* DashToPosVar = "DashToPos";

// The AI's random source and the battle-time clock it reads (tests replace them).
struct AIEnv {
  static int RandomInt(int lo, int hiExclusive);
  static float RandomRange(float lo, float hiInclusive);
  static bool Chance(int percent) { return RandomInt(0, 100) < percent; }
  static bool Coin() { return Chance(50); }
};

class AIBase : public eng::FsmAction {
 public:
  using Role = GameScripts::Game::GameUnit::Role;
  using RoleController = GameScripts::Game::GameUnit::RoleController;
  eng::Ref<RoleController> roleController;
  float _lastTime = 0;
  float _duration = 0;

  void OnAwake() override;
  // Called first by every action's update: sends "Die" at 0 hit points; true when it did.
  bool BaseUpdate();
  void FaceToTarget();
  Role* role() const;
  Role* target() const;
};

// What the AI asks of a unit's skill slots (implemented against the skill controller).
namespace AISkills {
// Whether the slot of that button can be cast now and its cooldown is complete.
bool Ready(GameScripts::Game::GameUnit::RoleController* c, int buttonFlag);
// The slot's cooldown in seconds (0 without a slot).
float Cooldown(GameScripts::Game::GameUnit::RoleController* c, int buttonFlag);
}  // namespace AISkills

// Registers every AI action type and the dash effects.
void RegisterAIActions();
void RegisterDashEffects();

}  // namespace StateMachine::Actions::AI
