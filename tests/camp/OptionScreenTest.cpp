// The random event's rules: the sums of a result, the effect text, the deserters of a refused
// event and the queue index a failure puts back.
#include <gtest/gtest.h>

#include "camp/events/OptionRules.h"

namespace {
using namespace GameScripts::UI::OptionRules;

TEST(OptionRules, TheValueGrowsWithTheRoundsAndReadsWithItsSign) {
  EXPECT_EQ(EffectValue(1.5, 4, 1.2, 10), 17);  // floor(floor(6) × 1.2 + 10)
  EXPECT_EQ(EffectValue(1.5, 4, 1.0, 10), 16);
  EXPECT_EQ(EffectValue(0.4, 2, 1.0, 0), 0);    // floor(0.8) = 0
  EXPECT_EQ(EffectValue(-2.5, 3, 1.0, -1), -9);  // floor(-7.5) = -8, then -8 - 1
  EXPECT_EQ(EffectText("攻击", 17), "攻击+17");
  EXPECT_EQ(EffectText("血量", -5), "血量-5");
  EXPECT_EQ(EffectText("军团血量", 0), "军团血量0");
  auto e = ParseEffects("攻击|10|1.5,军团血量|-3|0.25,坏的|x|1,少了|1");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].prop, "攻击");
  EXPECT_EQ(e[0].base, 10);
  EXPECT_DOUBLE_EQ(e[0].perRound, 1.5);
  EXPECT_EQ(e[1].base, -3);
  EXPECT_TRUE(ParseEffects("").empty());
}

TEST(OptionRules, DesertersComeFromTheRecruitsFirstThenTheSquadsInOrder) {
  struct Case {
    int a, recruits;
    std::vector<int> squads;
    int fromRecruits;
    std::vector<int> losses;
    int left;
  } cases[] = {
      {5, 3, {1, 0, 7, 4}, 3, {1, 0, 1, 0}, 5},
      {5, 0, {1, 1, 1, 1}, 0, {1, 1, 1, 1}, 4},
      {2, 9, {5, 5}, 2, {0, 0}, 2},
      {4, 1, {10}, 1, {3}, 4},
      {3, 0, {}, 0, {}, 0},
  };
  for (auto& c : cases) {
    auto d = Desert(c.a, c.recruits, c.squads);
    EXPECT_EQ(d.fromRecruits, c.fromRecruits) << c.a << "/" << c.recruits;
    EXPECT_EQ(d.squadLosses, c.losses) << c.a << "/" << c.recruits;
    EXPECT_EQ(d.left, c.left) << c.a << "/" << c.recruits;
  }
}

TEST(OptionRules, AFailurePutsBackOnlyTheRemovedIndexAndNeverTwice) {
  // The head 7 was removed: it goes back.
  EXPECT_EQ(IndexToPutBack(7, {3, 9}), std::optional<int>(7));
  // An event opened by id removed nothing: nothing goes back.
  EXPECT_EQ(IndexToPutBack(std::nullopt, {3, 9}), std::nullopt);
  // The removal emptied the queue, which refilled with every event, 7 among them: no second 7.
  EXPECT_EQ(IndexToPutBack(7, {4, 7, 0, 2}), std::nullopt);
}

}  // namespace
