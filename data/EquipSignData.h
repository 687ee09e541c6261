// EquipSignData: counter ratios between the equipment categories units carry. Entry [i][j] is what a
// carrier of category bit (1 << i) gets against a target carrying category bit (1 << j). The shipped
// game supplies no table, so every ratio map stays empty and every ratio is 0.
#pragma once
#include <map>
#include <vector>

namespace GameScripts::GameData {

class EquipSignData {
 public:
  static std::vector<std::vector<float>>& Instance();
  // Entry [a][b]; 0 outside the table.
  static float GetRatioAB(int a, int b);
  // Clears dic, then for every row bit set in `sign` adds each non-zero entry of that row to
  // dic[1 << column].
  static void AssignGetRatios(int sign, std::map<int, float>& dic);
  // Sum of the entries of dic whose category bits are all set in `other`.
  static float GetRatioByEquipSign(int other, const std::map<int, float>& dic);
};

}  // namespace GameScripts::GameData
