/*
 * Turns heights into area rows and grid indexes into battle areas.
 */
#include "battle/map/GameMap.h"

#include <cmath>

#include "engine/core/Log.h"

namespace GameScripts::Game {

int GameMap::GetRow(float y) const {
  if (battleAreaGroups.empty() || cameraHeight == 0) return 0;
  // With cameraHeight 20 and 4 areas, y 12 gives floor(2.4) = 2. The result is not clamped: y 20
  // gives 4, one past the last row, which GetArea answers with the whole field.
  return (int)std::floor(y / cameraHeight * (float)battleAreaGroups[0].areas.size());
}

BattleArea GameMap::GetArea(int row, int col) const {
  if (col >= 0 && col < (int)battleAreaGroups.size()) {
    const auto& g = battleAreaGroups[(size_t)col];
    if (row >= 0 && row < (int)g.areas.size()) return g.areas[(size_t)row];
  }
  if (row < 0 || col < 0) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      eng::Log::Warn("GameMap.GetArea: negative index (" + std::to_string(row) + ", " + std::to_string(col) +
                     "), answering the whole field");
    }
  }
  return BattleArea{PlayingRect(), 1};
}

}  // namespace GameScripts::Game
