/*
 * Weighted picks and selection sampling, both walking their range once in ascending order.
 */
#include "foundation/tools/RandomTools.h"

#include <algorithm>

namespace GameScripts::Tools {

int RandomTools::RandomIndexByWeight(std::span<const int> weights) {
  if (weights.empty()) return -1;
  long long sum = 0;
  for (int w : weights) sum += w;
  int r = eng::Random::Range(0, (int)sum);
  long long total = 0;
  // With weights {2, 0, 3}, r of 0 or 1 gives index 0 and 2 to 4 gives index 2; a zero weight
  // never raises total past r.
  for (size_t i = 0; i < weights.size(); ++i) {
    total += weights[i];
    if (total > r) return (int)i;
  }
  return -1;
}

std::vector<int> RandomTools::RandomNumbers(int total, int count) {
  std::vector<int> out((size_t)std::max(0, count), 0);
  int taken = 0;
  for (int j = 0; j < total && taken < count; ++j) {
    float f = eng::Random::Value();
    if (f < (float)(count - taken) / (float)(total - j)) out[(size_t)taken++] = j;
  }
  return out;
}

}  // namespace GameScripts::Tools
