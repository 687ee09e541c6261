// Battle preparation rules: the counter relations of a facing pair, the leaders' lines chosen from
// them and the start shuffle of the enemy lanes.
#include <gtest/gtest.h>

#include "data/ConstData.h"
#include "run_screens/level/PreparationRules.h"

namespace {
using GameScripts::UI::AttributeType;
using GameScripts::UI::PreparationRules;
using GameScripts::UI::WeaponAttackType;

// The word describes the first argument's side. The three attributes form a ring: Martial beats
// Charm, Charm beats Intellect, Intellect beats Martial. Swapping a pair turns "克制" into "被克";
// equal attributes, or None on either side, give "平等".
TEST(LevelPreparation, AttributeRelations) {
  using A = AttributeType;
  struct Case {
    A a, b;
    const char* word;
  } cases[] = {
      {A::Martial, A::Charm, "克制"},     {A::Charm, A::Intellect, "克制"},   {A::Intellect, A::Martial, "克制"},
      {A::Charm, A::Martial, "被克"},     {A::Intellect, A::Charm, "被克"},   {A::Martial, A::Intellect, "被克"},
      {A::Martial, A::Martial, "平等"},   {A::None, A::Charm, "平等"},        {A::Intellect, A::None, "平等"},
  };
  for (auto& c : cases) EXPECT_EQ(PreparationRules::GetRelationText(c.a, c.b), c.word) << (int)c.a << " vs " << (int)c.b;
}

// The weapon overload follows a ring of its own: 双 beats 单, 单 beats 远, 远 beats 双.
TEST(LevelPreparation, WeaponRelations) {
  using W = WeaponAttackType;
  struct Case {
    W a, b;
    const char* word;
  } cases[] = {
      {W::双, W::单, "克制"}, {W::单, W::远, "克制"}, {W::远, W::双, "克制"}, {W::单, W::双, "被克"},
      {W::远, W::单, "被克"}, {W::双, W::远, "被克"}, {W::远, W::远, "平等"},
  };
  for (auto& c : cases) EXPECT_EQ(PreparationRules::GetRelationText(c.a, c.b), c.word);
}

// Only three identical relations select the special lists, and the two leaders draw from opposite
// ones: "克制" three times takes the player's line from inAllelopathySay and the enemy's from
// allelopathySay, "被克" the reverse. Two out of three already falls back to the generic lines.
TEST(LevelPreparation, LinesComeFromThreeGeneralRelationsOnly) {
  auto& k = GameScripts::GameData::ConstData::Instance();
  auto in = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  // The test checks only that a line belongs to the expected list, not which one it is, so several
  // rounds cover more of the possible picks.
  for (int round = 0; round < 10; ++round) {
    auto [own, enemy] = PreparationRules::ChooseLines({"克制", "克制", "克制"});
    EXPECT_TRUE(in(k.inAllelopathySay, own)) << own;
    EXPECT_TRUE(in(k.allelopathySay, enemy)) << enemy;
    auto [own2, enemy2] = PreparationRules::ChooseLines({"被克", "被克", "被克"});
    EXPECT_TRUE(in(k.allelopathySay, own2));
    EXPECT_TRUE(in(k.inAllelopathySay, enemy2));
    auto [own3, enemy3] = PreparationRules::ChooseLines({"克制", "克制", "平等"});
    EXPECT_TRUE(in(k.mainRoleTalksBeforeBattle, own3)) << "a mix: the generic lines";
    EXPECT_TRUE(in(k.mainRoleTalksBeforeBattle, enemy3));
    auto [own4, enemy4] = PreparationRules::ChooseLines({"", "", ""});
    EXPECT_TRUE(in(k.mainRoleTalksBeforeBattle, own4)) << "no reveal (a tutorial level)";
  }
  EXPECT_FALSE(PreparationRules::GetRelationSay("平等"));
}

TEST(LevelPreparation, TheStartShuffleOfTheExample) {
  // From 0, 1, 2 with keep 1 and the shuffled copy (2, 0, 1): 2, 1, 0 after the first two moves,
  // then 1, 2, 0.
  EXPECT_EQ(PreparationRules::Shuffle({0, 1, 2}, 1, {2, 0, 1}), (std::vector<int>{1, 2, 0}));
  // It works from whatever order the covers have.
  auto again = PreparationRules::Shuffle({1, 2, 0}, 0, {0, 1, 2});
  EXPECT_EQ(again, (std::vector<int>{0, 1, 2}));
  std::vector<int> order{0, 1, 2};
  // The entry is taken out and put back at the end while the others close up; a swap would give 2,
  // 1, 0.
  PreparationRules::MoveTo(order, 0, 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
  // Without a fixed keep and copy the resulting order is not known, so sorting checks only that no
  // lane is lost or doubled.
  for (int i = 0; i < 30; ++i) {
    auto r = PreparationRules::Shuffle({2, 0, 1});
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (std::vector<int>{0, 1, 2})) << "a permutation";
  }
}

}  // namespace
