/*
 * Pins down the array, dictionary, count and field-copy helpers with small literal inputs and
 * exact results, including order, repeats and absent values. Shuffling is made repeatable by a
 * local object that feeds chosen numbers to the engine's random source while it is in scope. Field
 * copying is tried on two local types that list their members to a visitor, first between equal
 * types and then between different ones.
 */
#include "foundation/tools/ArrayTools.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/tools/DictionaryTools.h"
#include "foundation/tools/DirectoryTools.h"
#include "foundation/tools/GameTools.h"

using GameScripts::Tools::ArrayTools;
using GameScripts::Tools::DictionaryTools;
using GameScripts::Tools::DirectoryTools;

namespace {
// Hands out queued numbers in place of random draws, and lo itself once the queue is empty. The
// installed function holds this, so the object must not be copied or moved, and two must not
// overlap: the end of one would remove the other's source.
struct Fractions {
  std::deque<double> next;
  Fractions() {
    eng::Random::SetSource([this](double lo, double, bool) {
      double v = next.empty() ? 0.0 : next.front();
      if (!next.empty()) next.pop_front();
      return lo + v;
    });
  }
  ~Fractions() { eng::Random::SetSource(nullptr); }
};
}  // namespace

TEST(ArrayToolsTest, ShuffleFollowsTheDrawnFractions) {
  struct Case {
    std::vector<std::string> in;
    std::vector<double> fractions;
    // 0 means no limit; otherwise the shuffled list is cut to this size, so b c a with 2 gives b
    // c.
    int count;
    std::vector<std::string> out;
  };
  std::vector<Case> cases = {
      {{}, {}, 0, {}},
      {{"a"}, {}, 0, {"a"}},
      // i=1: f 0 -> j 0 (swap a,b); i=2: f 0.5 -> j 1 (swap) => b c a
      {{"a", "b", "c"}, {0.0, 0.5}, 0, {"b", "c", "a"}},
      // f exactly 1 gives j = i: no exchange
      {{"a", "b", "c"}, {1.0, 1.0}, 0, {"a", "b", "c"}},
      {{"a", "b", "c"}, {1.0, 1.0}, 5, {"a", "b", "c"}},  // count above size keeps all
      {{"a", "b", "c"}, {0.0, 0.5}, 2, {"b", "c"}},
  };
  for (auto& c : cases) {
    Fractions f;
    f.next.assign(c.fractions.begin(), c.fractions.end());
    auto input = c.in;
    EXPECT_EQ(ArrayTools::Shuffle(input, c.count), c.out);
    EXPECT_EQ(input, c.in);  // the input is left unchanged
  }
  Fractions f;
  f.next = {0.0, 0.5};
  // The same draws on 0 1 2: swapping the first two gives 1 0 2, then swapping the last two gives
  // 1 2 0.
  EXPECT_EQ(ArrayTools::ShuffleIndex(3), (std::vector<int>{1, 2, 0}));
}

TEST(ArrayToolsTest, SortIsStable) {
  struct General {
    std::string name;
    int level;
  };
  std::vector<General> gs{{"关羽", 3}, {"张飞", 1}, {"赵云", 3}, {"马超", 1}, {"黄忠", 2}};
  ArrayTools::Sort(gs, [](const General& a, const General& b) { return a.level - b.level; });
  std::vector<std::string> names;
  for (auto& g : gs) names.push_back(g.name);
  EXPECT_EQ(names, (std::vector<std::string>{"张飞", "马超", "黄忠", "关羽", "赵云"}));
  std::vector<int> q{5, 3, 9, 1, 1, 7};
  // Both bounds are inclusive: 5 is the last index of the six elements.
  ArrayTools::QuickSort(q, 0, 5, [](int a, int b) { return a - b; });
  EXPECT_EQ(q, (std::vector<int>{1, 1, 3, 5, 7, 9}));
}

TEST(ArrayToolsTest, DiffsGroupsAndSearches) {
  // Values found in just one list are kept, the first list's before the second's, repeats
  // included. Membership decides, not counts: below, a single 3 on the right drops both on the
  // left.
  EXPECT_EQ(ArrayTools::GetDiffs(std::vector<int>{1, 2, 2, 3}, std::vector<int>{3, 4}), (std::vector<int>{1, 2, 2, 4}));
  EXPECT_EQ(ArrayTools::GetDiffs(std::vector<int>{3, 3}, std::vector<int>{3}), (std::vector<int>{}));
  // Groups stand in the order their key first appears: 5 gives key 1, so the odd group comes
  // before the even one.
  EXPECT_EQ(ArrayTools::SplitByInt(std::vector<int>{5, 8, 6, 9}, [](int v) { return v % 2; }),
            (std::vector<std::vector<int>>{{5, 9}, {8, 6}}));
  std::vector<int> v{4, 7, 10};
  EXPECT_EQ(ArrayTools::Find(v, [](int x) { return x > 5; }), 7);
  // With no match Find gives 0, which looks the same as a found 0; FindIndex tells them apart with
  // -1.
  EXPECT_EQ(ArrayTools::Find(v, [](int x) { return x > 50; }), 0);
  EXPECT_EQ(ArrayTools::FindIndex(v, [](int x) { return x > 5; }), 1);
  EXPECT_EQ(ArrayTools::FindIndex(v, [](int x) { return x > 50; }), -1);
  EXPECT_EQ(ArrayTools::FilterSame(std::vector<int>{1, 2, 1, 3, 2}, [](int a, int b) { return a == b; }),
            (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ArrayTools::LogElements(std::vector<int>{1, 2, 3}), "123");
  EXPECT_EQ(ArrayTools::NewIntArray(3, 5), (std::vector<int>{5, 6, 7}));
}

TEST(ArrayToolsTest, DictionaryAndCounts) {
  std::vector<std::pair<std::string, int>> pairs{{"gold", 100}, {"human", 5}};
  auto m = DictionaryTools::Create(pairs);
  EXPECT_EQ(m.at("gold"), 100);
  pairs.push_back({"gold", 1});
  // A repeated key throws instead of replacing 100 with 1.
  EXPECT_THROW(DictionaryTools::Create(pairs), std::invalid_argument);

  std::map<std::string, int> a{{"x", 1}, {"y", 2}, {"z", 3}}, b{{"x", 1}, {"y", 5}, {"w", 9}};
  auto d = DictionaryTools::GetDiffs(a, b);
  // A changed key gives two entries, b's value before a's. z is only in a and is listed; w is only
  // in b and is not.
  EXPECT_EQ(d, (std::vector<std::pair<std::string, int>>{{"y", 5}, {"y", 2}, {"z", 3}}));

  std::map<std::string, std::optional<int>> dummy;
  std::map<std::string, int> opt{{"k", 1}};
  DictionaryTools::SetOrAddRemoveNull(opt, std::string("k"), std::optional<int>{});
  EXPECT_TRUE(opt.empty());
  DictionaryTools::SetOrAddRemoveNull(opt, std::string("k"), std::optional<int>{4});
  EXPECT_EQ(opt.at("k"), 4);

  std::map<std::string, int> suits;
  DirectoryTools::AddCount(suits, std::string("虎威"), 1);
  DirectoryTools::AddCount(suits, std::string("虎威"), 2);
  EXPECT_EQ(suits.at("虎威"), 3);
}

TEST(ArrayToolsTest, FactoriesAndNoOpGet) {
  using GameScripts::Tools::ArrayTools;
  using GameScripts::Tools::DictionaryTools;
  auto same = ArrayTools::Create(std::vector<int>{3, 1, 2});
  EXPECT_EQ(same(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(ArrayTools::Create<std::string>(3)(), std::vector<std::string>(3));
  EXPECT_TRUE(ArrayTools::Create<int>(-2)().empty());
  std::map<std::string, int> m{{"a", 1}};
  int out = 7;
  DictionaryTools::Get(m, std::string("a"), out);  // reads nothing, as documented
  EXPECT_EQ(out, 7);
}

namespace {
struct Soldier {
  std::string name;
  int hp = 0;
  float speed = 0;
  int shownOnly = 0;
  // The same template serves different visitors. CopyFields pairs members by these name strings,
  // so changing one breaks the match with the other type.
  template <class V>
  void Describe(V& v) {
    v.Field("name", name);
    v.Field("hp", hp);
    v.Field("speed", speed);
    v.NotSaved("shownOnly", shownOnly);
    v.Property("Power", [this] { return hp * 2; });
  }
};
struct Officer {
  std::string name;
  float hp = 0;  // another type: not copied
  int shownOnly = 0;
  template <class V>
  void Describe(V& v) {
    v.Field("name", name);
    v.Field("hp", hp);
    v.NotSaved("shownOnly", shownOnly);
  }
};
}  // namespace

TEST(ArrayToolsTest, CopyFieldsByNameAndType) {
  using GameScripts::Tools::GameTools;
  Soldier a{"张飞", 90, 1.5f, 4}, b;
  GameTools::CopyFields(a, b, {"speed"});
  EXPECT_EQ(b.name, "张飞");
  EXPECT_EQ(b.hp, 90);
  EXPECT_EQ(b.speed, 0.f);  // excepted
  // NotSaved members are copied like the others; only the excepted name is held back.
  EXPECT_EQ(b.shownOnly, 4);
  Officer o;
  GameTools::CopyFields(a, o);
  EXPECT_EQ(o.name, "张飞");
  EXPECT_EQ(o.hp, 0.f);
  EXPECT_EQ(o.shownOnly, 4);
}
