/*
 * Holds the choices behind a new run: which talents a bundle yields, which attribute comes with
 * it, whether the attribute toggles balance and whether a name can serve as a file name.
 * RollBundle fills its list in order of priority, fixed talents, then group picks, then rows of
 * the bundle's categories, and raises one entry to level 2 only after the list has its final
 * length.
 */
#include "story/BornRules.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace GameScripts::UI::BeginChoose {

const std::vector<BornBundle>& BornBundles() {
  static const std::vector<BornBundle> bundles = {
      {{}, {}, {"战斗", "内政", "技能"}, {0, 1, 2}},
      {{"刺客心跳", "迷踪步"}, {}, {"战斗"}, {0}},
      {{}, {{2, {"单手专精", "双手专精", "远程专精"}}}, {"战斗"}, {0}},
      {{"人才管理", "现代医术"}, {}, {"内政"}, {1}},
      {{"征兵", "屯田"}, {}, {"内政"}, {1}},
      {{"血拼光环"}, {}, {"技能"}, {2}},
      {{"人才管理"},
       {{1, {"霸气光环之冥冥定数", "霸气光环之弃暗投明", "霸气光环之震撼力量"}}, {1, {"拍卖光环", "议价光环"}}},
       {"技能"},
       {2}},
  };
  return bundles;
}

namespace {
template <class T>
void Shuffle(std::vector<T>& v) {
  // Fisher-Yates from the back: each place swaps with one at or before it, the upper bound of
  // Range being exclusive.
  for (int i = (int)v.size() - 1; i > 0; --i) std::swap(v[i], v[eng::Random::Range(0, i + 1)]);
}
}  // namespace

std::vector<std::pair<std::string, int>> RollBundle(const BornBundle& bundle, int slots,
                                                    const std::vector<TalentRowRef>& rows) {
  std::vector<std::pair<std::string, int>> result;
  auto has = [&](const std::string& id) {
    return std::any_of(result.begin(), result.end(), [&](auto& e) { return e.first == id; });
  };
  for (auto& id : bundle.fixedIds) result.push_back({id, 1});
  for (auto& group : bundle.randomIds) {
    // Shuffled as a copy, since the bundles are shared constants.
    auto ids = group.ids;
    Shuffle(ids);
    for (int i = 0; i < group.count && i < (int)ids.size(); ++i) result.push_back({ids[i], 1});
  }
  std::vector<std::string> rest;
  for (auto& r : rows)
    if (std::find(bundle.typeNames.begin(), bundle.typeNames.end(), r.category) != bundle.typeNames.end() &&
        !has(r.id))
      rest.push_back(r.id);
  Shuffle(rest);
  for (auto& id : rest) {
    if ((int)result.size() >= slots) break;
    result.push_back({id, 1});
  }
  // Needed when fixed and group picks alone exceed the slots: the last bundle brings three, so
  // with two slots its final pick goes.
  if ((int)result.size() > slots) result.resize(std::max(0, slots));
  if (!result.empty()) result[eng::Random::Range(0, (int)result.size())].second = 2;
  return result;
}

std::string BaseAttributeText(const BornBundle& bundle) {
  static const char* names[] = {"武", "智", "魅", "无"};
  if (bundle.randomTalents.size() >= 2) return "基础天赋:随机";
  if (bundle.randomTalents.empty()) return "基础天赋:";
  int t = std::clamp(bundle.randomTalents[0], 0, 3);
  return std::string("基础天赋:") + names[t] + "力";
}

int DrawAttributeType(const BornBundle& bundle) {
  if (bundle.randomTalents.empty()) return 0;
  return bundle.randomTalents[eng::Random::Range(0, (int)bundle.randomTalents.size())];
}

bool OriginBalanced(const std::vector<int>& chooses) {
  int sum = 0;
  // Choices 2, 0, 1 sum to 0 and pass; 2, 1, 1 sum to 1 and fail.
  for (int c : chooses) sum += c - 1;
  return sum <= 0;
}

bool IsBareFileName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  // Unsigned, because the bytes of Chinese characters in UTF-8 would be negative in a signed char
  // and get caught by the test against 0x20.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace GameScripts::UI::BeginChoose
