/*
 * Works out who counters whom between two attributes or two weapon kinds, picks spoken lines from
 * those results, and reorders three groups by moving them one at a time. The relation texts double
 * as keys: GetRelationSay and ChooseLines compare against the same constants that GetRelationText
 * returns.
 */
#include "run_screens/level/PreparationRules.h"

#include <algorithm>

#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Random.h"
#include "foundation/tools/ArrayTools.h"

namespace GameScripts::UI {

std::string PreparationRules::GetRelationText(AttributeType a, AttributeType b) {
  // A missing attribute counts as even, so the cycle below only sees two different, real
  // attributes.
  if (a == AttributeType::None || b == AttributeType::None || a == b) return kEven;
  bool counters = (a == AttributeType::Martial && b == AttributeType::Charm) ||
                  (a == AttributeType::Intellect && b == AttributeType::Martial) ||
                  (a == AttributeType::Charm && b == AttributeType::Intellect);
  return counters ? kCounter : kCountered;
}

// Argument order matters: 单 against 远 gives kCounter, 远 against 单 gives kCountered.
std::string PreparationRules::GetRelationText(WeaponAttackType a, WeaponAttackType b) {
  if (a == b) return kEven;
  bool counters = (a == WeaponAttackType::双 && b == WeaponAttackType::单) ||
                  (a == WeaponAttackType::单 && b == WeaponAttackType::远) ||
                  (a == WeaponAttackType::远 && b == WeaponAttackType::双);
  return counters ? kCounter : kCountered;
}

namespace {
std::string Pick(const std::vector<std::string>& lines) {
  if (lines.empty()) return "";
  // The index relies on Range leaving out its upper bound.
  return lines[(size_t)eng::Random::Range(0, (int)lines.size())];
}
std::string MainRoleTalk() {
  auto* root = GameData::PlayerRoot::Get();
  if (root && root->storageDataManager) return root->storageDataManager->GetMainRoleTalk();
  return Pick(GameData::ConstData::Instance().mainRoleTalksBeforeBattle);
}
}  // namespace

std::optional<std::string> PreparationRules::GetRelationSay(const std::string& content) {
  auto& c = GameData::ConstData::Instance();
  if (content == kCountered) return Pick(c.allelopathySay);
  if (content == kCounter) return Pick(c.inAllelopathySay);
  return std::nullopt;
}

std::pair<std::string, std::string> PreparationRules::ChooseLines(const std::vector<std::string>& own) {
  auto c = std::count(own.begin(), own.end(), std::string(kCounter));
  auto d = std::count(own.begin(), own.end(), std::string(kCountered));
  // Only a full set of three speaks; two kCounter and one even fall through to the main role's
  // talk. The second line is the opposite relation, as the other side sees it.
  if (c == 3) return {*GetRelationSay(kCounter), *GetRelationSay(kCountered)};
  if (d == 3) return {*GetRelationSay(kCountered), *GetRelationSay(kCounter)};
  std::string a = MainRoleTalk();
  return {a, MainRoleTalk()};
}

void PreparationRules::MoveTo(std::vector<int>& order, int group, int k) {
  auto it = std::find(order.begin(), order.end(), group);
  if (it == order.end()) return;
  order.erase(it);
  // k counts positions with the group already taken out, so with two left, k = 2 means the end.
  k = std::clamp(k, 0, (int)order.size());
  order.insert(order.begin() + k, group);
}

std::vector<int> PreparationRules::Shuffle(std::vector<int> order, int keep, const std::array<int, 3>& s) {
  // keep must be 0, 1 or 2, so that exactly two groups fill the array.
  int others[2], n = 0;
  for (int g = 0; g < 3; ++g)
    if (g != keep) others[n++] = g;
  // Group numbers serve as positions here. With {0,1,2} and keep 0, both moves give {0,2,1}; s =
  // {2,0,1} then leads to {1,2,0}.
  MoveTo(order, others[0], others[1]);
  MoveTo(order, others[1], others[0]);
  for (int i = 0; i < 3; ++i) MoveTo(order, i, s[(size_t)i]);
  return order;
}

std::vector<int> PreparationRules::Shuffle(std::vector<int> order) {
  int keep = eng::Random::Range(0, 3);
  auto s = Tools::ArrayTools::Shuffle(std::vector<int>{0, 1, 2});
  return Shuffle(std::move(order), keep, {s[0], s[1], s[2]});
}

}  // namespace GameScripts::UI
