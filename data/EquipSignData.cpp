/*
 * Keeps the ratio table in a function-local static and reads it by index or by category bits,
 * bounding each row by its own length.
 */
#include "data/EquipSignData.h"

#include <cmath>

namespace GameScripts::GameData {

std::vector<std::vector<float>>& EquipSignData::Instance() {
  static std::vector<std::vector<float>> table;
  return table;
}

float EquipSignData::GetRatioAB(int a, int b) {
  auto& t = Instance();
  if (a < 0 || a >= (int)t.size() || b < 0 || b >= (int)t[a].size()) return 0.f;
  return t[a][b];
}

void EquipSignData::AssignGetRatios(int sign, std::map<int, float>& dic) {
  dic.clear();
  auto& t = Instance();
  // Stopping below bit 31 keeps 1 << i a positive int.
  for (int i = 0; i < (int)t.size() && i < 31; ++i) {
    if ((sign & (1 << i)) == 0) continue;
    for (int j = 0; j < (int)t[i].size() && j < 31; ++j) {
      float v = t[i][j];
      if (std::fabs(v) < 1e-6f) continue;
      // Rows add up: with sign 5, rows 0 and 2 both add their column 1 entry to dic[2].
      dic[1 << j] += v;
    }
  }
}

float EquipSignData::GetRatioByEquipSign(int other, const std::map<int, float>& dic) {
  float sum = 0;
  for (auto& [k, v] : dic)
    if ((other & k) == k) sum += v;
  return sum;
}

}  // namespace GameScripts::GameData
