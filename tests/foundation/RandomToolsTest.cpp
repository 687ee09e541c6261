/*
 * Replaces the random source with a queue of scripted numbers, so that each drawing rule can be
 * checked by exact value, including the ranges it asks for. The source is global: the fixture
 * installs the script before a test and removes it afterwards. The seed test at the end uses the
 * real generator instead and compares two whole runs.
 */
#include "foundation/tools/RandomTools.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/WeightRecords.h"

using namespace GameScripts;
using GameScripts::Tools::RandomTools;

namespace {
// Scripted draws: integer draws return the next queued value; also records the ranges asked for.
struct ScriptedRandom : ::testing::Test {
  // Draws are taken from the front; once the queue is empty, a draw gives the low end of its
  // range.
  std::deque<double> next;
  std::vector<std::pair<double, double>> asked;
  void SetUp() override {
    eng::Random::SetSource([this](double lo, double hi, bool) {
      asked.emplace_back(lo, hi);
      double v = next.empty() ? lo : next.front();
      if (!next.empty()) next.pop_front();
      return v;
    });
  }
  // The installed lambda captures this, so it has to go before the fixture is destroyed.
  void TearDown() override { eng::Random::SetSource(nullptr); }
};
struct Item {
  int Weight;
};
}  // namespace

using RandomToolsTest = ScriptedRandom;

TEST_F(RandomToolsTest, WeightedDrawsByDrawnValue) {
  struct Case {
    std::vector<int> weights;
    int r;
    int index;
  };
  // The chosen index is the first whose running sum exceeds the draw. For {0, 3, 1} the sums are
  // 0, 3, 4: draws 0 to 2 give index 1 and draw 3 gives index 2.
  std::vector<Case> cases = {
      {{0, 3, 1}, 0, 1}, {{0, 3, 1}, 2, 1}, {{0, 3, 1}, 3, 2}, {{5}, 4, 0},
      {{2, 0, 2}, 2, 2},  // weight 0 is never drawn
      {{0, 0}, 0, -1},    // every weight 0
      {{}, 0, -1},        // empty
  };
  for (auto& c : cases) {
    // Assigning the whole queue also drops a draw that the previous row left unused.
    next = {(double)c.r};
    EXPECT_EQ(RandomTools::RandomIndexByWeight(c.weights), c.index) << "r=" << c.r;
  }
  // Same rule over weighted items and IWeightable records, drawing in [0, sum).
  asked.clear();
  next = {3};
  std::vector<Item> items{{0}, {3}, {1}};
  EXPECT_EQ(RandomTools::RandomByIndexWeight(items), 2);
  EXPECT_EQ(asked.back(), (std::pair<double, double>{0, 4}));
  std::vector<WeightClass> classes{WeightClass(1), WeightClass(1)};
  next = {1};
  // The result points into the caller's vector, so it is valid only while that vector is not
  // changed.
  EXPECT_EQ(RandomTools::RandomByWeight(classes), &classes[1]);
  std::vector<WeightClass> none;
  EXPECT_EQ(RandomTools::RandomByWeight(none), nullptr);
}

TEST_F(RandomToolsTest, ChancesBounds) {
  struct Case {
    bool (*chance)(int);
    int value;
    double draw;
    bool result;
  };
  // A chance succeeds when the draw is below the value: 29 passes for 30, and 30 does not. Value 0
  // therefore never succeeds.
  std::vector<Case> cases = {
      {&RandomTools::RandomBool, 0, 0, false},     {&RandomTools::RandomBool, 100, 99, true},
      {&RandomTools::RandomBool, 30, 29, true},    {&RandomTools::RandomBool, 30, 30, false},
      {&RandomTools::RandomThousandBool, 1000, 999, true}, {&RandomTools::RandomThousandBool, 5, 5, false},
  };
  for (auto& c : cases) {
    next = {c.draw};
    EXPECT_EQ(c.chance(c.value), c.result) << c.value << " draw " << c.draw;
  }
  next = {0, 1, 0, 1};
  EXPECT_TRUE(RandomTools::RandomBool());
  EXPECT_FALSE(RandomTools::RandomBool());
  EXPECT_EQ(RandomTools::RandomDir(), 1);
  EXPECT_EQ(RandomTools::RandomDir(), -1);
}

TEST_F(RandomToolsTest, RangeRecordAndEmptyIntegerRange) {
  next = {2, 4, 9};
  Range r{2, 5};
  EXPECT_EQ(r.Draw(), 2);
  EXPECT_EQ(r.Draw(), 4);
  EXPECT_EQ(r.Draw(), 4);  // the source's 9 is held inside [2, 5)
  // Back to the real generator, which the empty ranges and the 200 draws below run on.
  eng::Random::SetSource(nullptr);
  EXPECT_EQ(eng::Random::Range(7, 7), 7);  // [a, a) gives a
  EXPECT_EQ((Range{3, 3}).Draw(), 3);
  for (int i = 0; i < 200; ++i) {
    int v = (Range{2, 5}).Draw();
    EXPECT_TRUE(v >= 2 && v <= 4);
  }
}

TEST_F(RandomToolsTest, RandomPointAndNumbers) {
  next = {-1, 3};  // fraction-range draws return the queued values
  // The arguments are centre and full size: x spans 1 - 2 to 1 + 2, y spans 2 - 1 to 2 + 1.
  auto p = RandomTools::RandomPoint(eng::Vec2{1, 2}, eng::Vec2{4, 2});
  EXPECT_EQ(asked[0], (std::pair<double, double>{-1, 3}));
  EXPECT_EQ(asked[1], (std::pair<double, double>{1, 3}));
  EXPECT_FLOAT_EQ(p.x, -1);
  EXPECT_FLOAT_EQ(p.y, 3);
  next = {0.1, 0.9, 0.1, 0.1};
  // total 4, count 2: j=0 0.1 < 2/4 take; j=1 0.9 < 1/3 no; j=2 0.1 < 1/2 take.
  EXPECT_EQ(RandomTools::RandomNumbers(4, 2), (std::vector<int>{0, 2}));
}

TEST(RandomToolsSeedTest, OneSeedGovernsEveryDraw) {
  auto run = [] {
    // Seeding inside the lambda restarts the sequence; otherwise the second run would continue
    // where the first stopped.
    eng::Random::Seed(42);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(RandomTools::RandomIndexByWeight(std::vector<int>{1, 2, 3}));
    out.push_back(RandomTools::RandomBool(50));
    return out;
  };
  EXPECT_EQ(run(), run());
}
