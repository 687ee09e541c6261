// The adventure run's small rules, kept apart from the scene so they can be checked alone.
//  - A monster cell of a map row is [chance percent, monster id, min count, max count]; an empty or
//    short cell is skipped.
//  - A monster joins the berserk camps 2 or 3 (equally likely) with the cell's chance in percent,
//    else camp 1. Counts are drawn from [min, max).
//  - A boss wakes when the leader is nearer than W x W x 0.0004 (squared, W the screen width in
//    pixels).
//  - A retreat keeps count - floor(count / 2) chests of every quality.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace GameScripts::Scene::Adventure {

struct MonsterCell {
  int chance = 0;
  std::string monsterId;
  int minCount = 0, maxCount = 0;
};

std::optional<MonsterCell> ParseMonsterCell(const std::vector<std::string>& cell);
int DrawMonsterCamp(int chance);
int DrawMonsterCount(const MonsterCell& cell);
float BossNearSquared(float screenWidthPx);
bool BossNear(eng::Vec2 boss, eng::Vec2 leader, float screenWidthPx);
inline int KeptChests(int count) { return count - count / 2; }

}  // namespace GameScripts::Scene::Adventure
