/*
 * Parses the monster cells, draws camps and counts for them, and tests whether a boss is near the
 * leader.
 */
#include "scenes/adventure/AdventureRules.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "foundation/tools/RandomTools.h"

namespace GameScripts::Scene::Adventure {

namespace {
bool ToInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // Text left after the number fails the cell: "12" passes, "12a" does not.
  if (!end || *end) return false;
  out = (int)v;
  return true;
}
}  // namespace

std::optional<MonsterCell> ParseMonsterCell(const std::vector<std::string>& cell) {
  if (cell.size() < 4) return std::nullopt;
  MonsterCell c;
  c.monsterId = cell[1];
  if (!ToInt(cell[0], c.chance) || c.monsterId.empty() || !ToInt(cell[2], c.minCount) || !ToInt(cell[3], c.maxCount))
    return std::nullopt;
  return c;
}

// With a chance of 30, camp 1 comes up 70% of the time and camps 2 and 3 15% each.
int DrawMonsterCamp(int chance) {
  if (!Tools::RandomTools::RandomBool(chance)) return 1;
  return Tools::RandomTools::RandomBool() ? 2 : 3;
}

int DrawMonsterCount(const MonsterCell& cell) { return eng::Random::Range(cell.minCount, cell.maxCount); }

// 0.0004 is 0.02 squared, so a width of 1000 gives 400, a distance of 20.
float BossNearSquared(float w) { return w * w * 0.0004f; }

bool BossNear(eng::Vec2 boss, eng::Vec2 leader, float w) {
  eng::Vec2 d{boss.x - leader.x, boss.y - leader.y};
  return d.x * d.x + d.y * d.y < BossNearSquared(w);
}

}  // namespace GameScripts::Scene::Adventure
