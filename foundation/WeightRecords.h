// Weighted and ranged records: the options of a treasure chest's rewards and anything the weighted
// draws of RandomTools pick from.
#pragma once
#include <string>
#include <vector>

namespace GameScripts {

// Anything with an integer weight for RandomTools::RandomByIndexWeight / RandomByWeight.
class IWeightable {
 public:
  virtual ~IWeightable() = default;
  virtual int Weight() const = 0;
};

// An integer range drawn from min up to but not including max.
struct Range {
  int min = 0;
  int max = 0;
  int Draw() const;  // uniform in [min, max); min when max <= min
};

class IRangeable {
 public:
  virtual ~IRangeable() = default;
  virtual Range GetRange() const = 0;
};

struct WeightClass : IWeightable {
  explicit WeightClass(int w = 0) : weight(w) {}
  int weight = 0;
  int Weight() const override { return weight; }
};

// One weighted option of a chest's gold or recruits.
struct TreasureAsset : IWeightable, IRangeable {
  int weight = 0;
  Range range;
  std::string clip;  // sound played when the option is given
  int Weight() const override { return weight; }
  Range GetRange() const override { return range; }
};

// How many pieces of one equipment tier a chest gives.
struct TreasureEquip : IRangeable {
  int quality = 0;
  Range range;
  Range GetRange() const override { return range; }
};

// The rewards of one chest quality.
struct TreasureAssets {
  std::vector<TreasureAsset> goldRange;
  std::vector<TreasureAsset> humanRange;
  std::vector<TreasureEquip> equips;
};

}  // namespace GameScripts
