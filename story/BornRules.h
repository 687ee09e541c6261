// The rules of the new run's choosers, free of any screen: the seven talent bundles of the talent
// panel, a bundle's roll (fixed ids, random picks, the rest filled from its categories, exactly one
// slot at level 2), the shown base attribute and the balance check of the attribute groups.
// Every draw goes through eng::Random, so tests inject their own.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace GameScripts::UI::BeginChoose {

// The attribute types (CharacterTable::AttributeType): 武 0, 智 1, 魅 2.
struct BornBundle {
  struct RandomIds {
    int count = 0;
    std::vector<std::string> ids;
  };
  std::vector<std::string> fixedIds;
  std::vector<RandomIds> randomIds;
  std::vector<std::string> typeNames;
  std::vector<int> randomTalents;
};

// The seven bundles, in the order of the panel's toggles.
const std::vector<BornBundle>& BornBundles();

// A talent-table row as the roll sees it: its ID and its category (`name`).
struct TalentRowRef {
  std::string id, category;
};

// One roll of `bundle` for `slots` talent nodes: (talent id, level) pairs, exactly one at level 2
// (none when the table cannot fill a single slot).
std::vector<std::pair<std::string, int>> RollBundle(const BornBundle& bundle, int slots,
                                                    const std::vector<TalentRowRef>& rows);
// "基础天赋:" followed by "随机" (two or more types) or "武力", "智力", "魅力".
std::string BaseAttributeText(const BornBundle& bundle);
// The attribute type granted at confirmation: one of randomTalents drawn uniformly.
int DrawAttributeType(const BornBundle& bundle);
// The attribute groups: toggle index 0 weighs -1, 1 weighs 0, 2 weighs +1; accepted when the sum is
// 0 or less.
bool OriginBalanced(const std::vector<int>& chooses);

// Text of a custom character's name used as a file name: only a bare file name passes (no "/",
// "\", "..", no leading "." and no control characters).
bool IsBareFileName(const std::string& name);

}  // namespace GameScripts::UI::BeginChoose
