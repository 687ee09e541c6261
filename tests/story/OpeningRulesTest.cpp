// The new run's chooser rules with injected draws: the bundles' rolls (fixed and random ids first,
// the rest of the categories without repeats, exactly one slot at level 2), the shown base
// attribute, the attribute balance and the bare file names of custom characters.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "story/BornRules.h"

namespace {
using namespace GameScripts::UI::BeginChoose;

// A talent table of 24 rows: ten 战斗, six 内政 and eight 技能. Five slots can be filled without
// repeats: bundle 2 takes two masteries and still has eight 战斗 rows for its other three slots.
std::vector<TalentRowRef> Rows() {
  std::vector<TalentRowRef> rows;
  for (auto* id : {"龙傲天", "迷踪步", "刺客心跳", "龙之传人", "龙魂觉醒", "战场药神", "单手专精", "双手专精", "远程专精", "超级鹰眼"})
    rows.push_back({id, "战斗"});
  for (auto* id : {"征兵", "屯田", "依法施政", "现代医术", "人才管理", "商战宝典"}) rows.push_back({id, "内政"});
  for (auto* id : {"霸气光环之震撼力量", "霸气光环之弃暗投明", "霸气光环之冥冥定数", "血拼光环", "拍卖光环", "议价光环",
                   "秀儿光环", "扮猪吃虎光环"})
    rows.push_back({id, "技能"});
  return rows;
}

// Removes the injected random source when the test ends, also when a failed ASSERT returns early,
// so that later tests do not draw from it.
struct RandomGuard {
  ~RandomGuard() { eng::Random::SetSource(nullptr); }
};

TEST(OpeningRulesTest, BundlesListTheirPicksFirstFillWithoutRepeatsAndRaiseExactlyOneSlot) {
  RandomGuard guard;
  auto rows = Rows();
  auto& bundles = BornBundles();
  ASSERT_EQ(bundles.size(), 7u);
  const std::set<std::string> masteries = {"单手专精", "双手专精", "远程专精"};
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::Random::Seed(seed);
    // These two bundles mix random picks with a category fill, so the checks must hold for
    // whatever each seed draws: two masteries and then 战斗 for bundle 2, one fixed and two drawn
    // ids and then 技能 for bundle 6.
    for (int b : {2, 6}) {
      auto r = RollBundle(bundles[b], 5, rows);
      ASSERT_EQ(r.size(), 5u);
      std::set<std::string> ids;
      int raised = 0;
      for (auto& [id, level] : r) {
        ids.insert(id);
        raised += level == 2;
        EXPECT_TRUE(level == 1 || level == 2);
      }
      EXPECT_EQ(ids.size(), 5u) << "no repeated id";
      EXPECT_EQ(raised, 1);
      if (b == 2) {
        EXPECT_TRUE(masteries.count(r[0].first) && masteries.count(r[1].first));
        for (size_t i = 2; i < r.size(); ++i) {
          auto it = std::find_if(rows.begin(), rows.end(), [&](auto& row) { return row.id == r[i].first; });
          EXPECT_EQ(it->category, "战斗");
        }
      } else {
        EXPECT_EQ(r[0].first, "人才管理");
        // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
        EXPECT_EQ(r[1].first.rfind("霸气光环之", 0), 0u);
        EXPECT_TRUE(r[2].first == "拍卖光环" || r[2].first == "议价光环");
        // The two drawn picks are 技能 rows too, so the fill could repeat them; the size of the id
        // set above rules that out.
        for (size_t i = 3; i < r.size(); ++i) {
          auto it = std::find_if(rows.begin(), rows.end(), [&](auto& row) { return row.id == r[i].first; });
          EXPECT_EQ(it->category, "技能");
        }
      }
    }
  }
}

TEST(OpeningRulesTest, TheRaisedSlotIsTheDrawnOne) {
  RandomGuard guard;
  // Every shuffle keeps its order (draw the highest index), the slot draw picks the last.
  eng::Random::SetSource([](double, double hi, bool) { return hi - 1; });
  auto r = RollBundle(BornBundles()[1], 5, Rows());
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].first, "刺客心跳");
  EXPECT_EQ(r[1].first, "迷踪步");
  // The slot draw over five slots returns 5 - 1 = 4, the last index.
  EXPECT_EQ(r[4].second, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i].second, 1);
}

TEST(OpeningRulesTest, BaseAttributeTextAndDraw) {
  RandomGuard guard;
  auto& b = BornBundles();
  EXPECT_EQ(BaseAttributeText(b[0]), "基础天赋:随机");
  EXPECT_EQ(BaseAttributeText(b[1]), "基础天赋:武力");
  EXPECT_EQ(BaseAttributeText(b[3]), "基础天赋:智力");
  EXPECT_EQ(BaseAttributeText(b[5]), "基础天赋:魅力");
  eng::Random::SetSource([](double, double hi, bool) { return hi - 1; });
  // With three attribute types the source yields 3 - 1 = 2. Bundle 3 is fixed to 智力, so it gives 1
  // although the same source would draw 2.
  EXPECT_EQ(DrawAttributeType(b[0]), 2);
  EXPECT_EQ(DrawAttributeType(b[3]), 1);
}

TEST(OpeningRulesTest, AttributeBalance) {
  // A repeated 2 fails while a repeated 0 passes, so repetition alone does not upset the balance.
  // An empty choice counts as balanced.
  struct Case {
    std::vector<int> chooses;
    bool ok;
  } cases[] = {{{2, 2, 0}, false}, {{2, 0, 1}, true}, {{0, 0, 1}, true}, {{2, 2, 2}, false}, {{}, true}};
  for (auto& c : cases) EXPECT_EQ(OriginBalanced(c.chooses), c.ok);
}

TEST(OpeningRulesTest, OnlyBareFileNamesAreCustomCharacterNames) {
  for (auto* ok : {"张三", "hero 1", "a.b"}) EXPECT_TRUE(IsBareFileName(ok)) << ok;
  // A dot is fine inside a name but not at either end. The last entry holds a tab character
  // followed by "here".
  for (auto* bad : {"", "../x", "a/b", "a\\b", ".hidden", "x..", "tab\there"}) EXPECT_FALSE(IsBareFileName(bad)) << bad;
}

}  // namespace
