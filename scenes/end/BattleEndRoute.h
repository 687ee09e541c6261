// Where the result screen's back button leads, decided from the battle's outcome and the saved
// counters, in this order:
//  1. a defeat outside the adventure run: the run's final-defeat message (GameEnd);
//  2. the tutorial level of the level battle: the camp;
//  3. EventSign 0: the final battle "30004" of the level battle opens the ending (Finished);
//     any other battle sets EventSign to 1 and goes on;
//  4. board moves of the player or the enemies left: the board, else the camp.
#pragma once
#include <string>

namespace GameScripts::UI {

enum class BattleEndRoute { GameEnd, Camp, Finished, Board };

struct BattleEndState {
  bool succ = false;
  bool adventure = false;      // the battle was an adventure run
  bool levelBattle = false;    // the battle was a level battle (a level row is known)
  bool tutorialLevel = false;  // that level's type is 教学
  std::string levelId;
  int eventSign = 0;
  int restMoves = 0;
  int restEnemyMoves = 0;
};

struct BattleEndDecision {
  BattleEndRoute route = BattleEndRoute::Camp;
  bool setEventSign = false;  // EventSign := 1 before leaving
};

inline constexpr const char* kFinalBattleLevel = "30004";

BattleEndDecision DecideBattleEndRoute(const BattleEndState& s);

}  // namespace GameScripts::UI
