// GameMap: one battle field, a map template chosen by the level's map style.
//
// The playing rectangle is (0, 0, width, height) and the camera rectangle (0, 0, cameraWidth,
// cameraHeight). The battle areas form a grid of groups standing side by side (the AI calls a group
// a column); the areas of a group are its rows. Each area has a weight for the random assignment of
// units (MapController::AssignArea). The four anchors place the two sides: the leaders at
// selfPlayerPos / enemyPlayerPos, the generals and first soldiers around selfPos / enemyPos.
//
// GetRow(y) = floor(y / cameraHeight x the number of areas of group 0) (0 without groups).
// GetArea(row, col) answers groups[col].areas[row], or the whole playing rectangle with weight 1 for
// any index outside the grid (negative ones included; logged once).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace GameScripts::Game {

class ScrollLayer;

struct BattleArea {
  eng::Rect area;
  int weight = 1;
  int Weight() const { return weight; }
};

struct BattleAreaGroup {
  std::vector<BattleArea> areas;
};

class GameMap : public eng::Component {
 public:
  float width = 0, height = 0;
  float cameraWidth = 0, cameraHeight = 0;
  std::vector<BattleAreaGroup> battleAreaGroups;
  eng::Ref<eng::GameObject> selfPlayerPos, selfPos, enemyPlayerPos, enemyPos;
  eng::Ref<ScrollLayer> scrollLayer;

  const std::vector<BattleAreaGroup>& BattleAreaGroups() const { return battleAreaGroups; }
  eng::Rect PlayingRect() const { return {0, 0, width, height}; }
  int GetRow(float y) const;
  BattleArea GetArea(int row, int col) const;
};

}  // namespace GameScripts::Game
