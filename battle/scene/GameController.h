// GameController: the battle controller of a battle scene. It owns the battle scheduler and ticks it
// every frame, keeps the battle statistics (GamingDataManager), tells whether every enemy side is
// empty, and runs the end of a battle.
//
// End sequence (GameOver(succ, needOpenTreasure), returns at once):
//  1. while a world chest is in the scene, wait 1000 ms of real time and look again;
//  2. the screen canvas to sorting order 9999;
//  3. gameOvered = true, every timer of the scheduler removed, the skill-pause time scale dropped;
//  4. units of camp 0 celebrate on a victory and give up on a defeat, the other camps the reverse;
//  5. when asked, the collected chests are opened (OpenTreasures);
//  6. the "onTreasureItemCollected" / "onRoleGenerated" handlers go;
//  7. "GameOverUI" with [statistics, succ]; after a defeat with IntrudeRemainRound <= 0 the game-end
//     message instead.
// The sequence is bound to the controller's lifetime: leaving the battle mid-way stops it, so it
// never opens anything in the next scene.
//
// OpenTreasures: "GameUI"'s bgMask shown; treasureRoot scaled to 2 (0.4 s, not awaited) and moved by
// (-493, -100) linearly over 0.4 s (awaited); every slot in index order opened while RealCount > 0;
// bgMask hidden.
#pragma once
#include <functional>
#include <vector>

#include "battle/scene/GameScene.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "foundation/Observerable.h"

namespace GameScripts::Game {

class BattleHud;

// The nine battle counters, all starting at 0.
class GamingDataManager : public eng::Component {
 public:
  Observerable<int> gameTime, gold, beatEnemyCount, deadArmyCount, savedArmyCount, generatedArmyCount,
      deadGeneralCount, slaveCount, gainEquipCount;
  // (name, counter) in declaration order (result screens, tests).
  std::vector<std::pair<const char*, const Observerable<int>*>> Counters() const;
};

class GameController : public eng::Component {
 public:
  static GameController* instance;
  // The seam the chest wait looks through: how many world chests are in the scene now. The
  // pickups module installs it; without it the count is 0.
  static std::function<int()> worldChestCount;
  // Screen name of the result screen and of the heads-up screen.
  static constexpr const char* kGameOverUI = "GameOverUI";
  static constexpr const char* kGameUI = "GameUI";

  eng::Ref<GamingDataManager> gamingDataManager;
  std::vector<eng::Ref<eng::GameObject>> campRoots;
  eng::Ref<eng::Component> coinDropper;
  BattleScheduler scheduler;
  bool gameOvered = false;
  // Real-time poll step of the chest wait (ms).
  int chestPollMs = 1000;

  void Init();
  void Update() override;
  void OnDestroy() override;
  void OnRoleGenerated(int camp);
  void OnTreasureItemCollected(int gold, int human, int equipCount);
  bool CheckVictory() const;
  void GameOver(bool succ, bool needOpenTreasure);
  eng::Task<void> OpenTreasures();
  void GameSucc();
  void GameFail();
  void TestTreasures();
  std::vector<eng::GameObject*> CampRootObjects() const;
  // True from GameOver until the sequence has handed over (tests).
  bool endRunning() const { return _endRunning; }

 private:
  eng::Task<void> EndSequence(bool succ, bool needOpenTreasure);
  void PlayPoses(bool succ);
  BattleHud* Hud() const;
  void Unsubscribe();
  bool _subscribed = false;
  bool _endRunning = false;
};

}  // namespace GameScripts::Game
