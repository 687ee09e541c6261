// The game's own state-machine actions for the level battle's reinforcements and for the battle
// camera (registered as "Camp.GenerateByFlag", "Camp.Think", "Camera.CameraFlash",
// "Camera.CameraFollowTo", "Camera.CameraShake").
//
// Camp actions (parameter "camp": the side to act for) bind, on entry, to that side's
// CampController, asked of the battle context through LevelCampSource (the level battle scene
// implements it). Outside the level battle they log one line and switch themselves off.
//  - GenerateByFlag: every frame while the side's spawner may (CanGenerate), one group of
//    ConstData.refreshArmyCount soldiers, all from one squad drawn 0..2, at the offsets
//    (floor(i/2) x -2.1 + 1.8, (i mod 2) x 1.7 - 1.7). A refused soldier empties the spawner's
//    armyCanGenerateCount and switches the action off.
//  - Think ("generateWhenLessThanCount" int, "generateRatio" float seconds): once more than
//    generateRatio seconds of level time have passed since its last check, it checks again and, while
//    the side has fewer units than the threshold, sends a group at the offsets
//    (floor(i/3) x -2.1 + 1.8, (i mod 3) x 1.7 - 1.7), the spawner choosing the squad; a refusal
//    switches it off.
//  Both switch themselves off once the battle is over.
// Camera actions ("gameCamera": the object carrying the GameCamera) never finish by themselves:
//  - CameraFlash ("duration"): GameCamera.Flash(duration) on entry;
//  - CameraFollowTo ("target"): follows the target inside the rectangle (0, -5, 108, 7);
//  - CameraShake: GameCamera.Shake() with the camera's own settings.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/fsm/FsmAction.h"

namespace GameScripts::Game {
class CampController;
}

namespace GameScripts::StateMachine::Actions::Camp {

// What the camp actions ask of the battle context: the level battle scene derives from this next
// to its GameScene base.
class LevelCampSource {
 public:
  virtual ~LevelCampSource() = default;
  virtual Game::CampController* GetCampDataManager(int camp) const = 0;
};

class CampBase : public eng::FsmAction {
 public:
  Game::CampController* campController = nullptr;
  void OnEnter() override;

 protected:
  // True (and the action switched off) when the battle is over or no spawner is bound.
  bool Stopped();
};

class GenerateByFlag : public CampBase {
 public:
  static eng::Vec2 Offset(int i) { return {(float)(i / 2) * -2.1f + 1.8f, (float)(i % 2) * 1.7f - 1.7f}; }
  void OnUpdate() override;
  void Generate(int count);
};

class Think : public CampBase {
 public:
  float _lastGenerateTime = 0;
  static eng::Vec2 Offset(int i) { return {(float)(i / 3) * -2.1f + 1.8f, (float)(i % 3) * 1.7f - 1.7f}; }
  void OnUpdate() override;
  void Generate(int count);
};

void RegisterCampActions();

}  // namespace GameScripts::StateMachine::Actions::Camp
