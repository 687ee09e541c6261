#include "foundation/PropertyController.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace GameScripts;
using K = PropertyChangeType;

namespace {
struct Calls {
  std::vector<std::pair<int, int>> ints;
  std::vector<std::pair<float, float>> floats;
  void OnInt(int prev, int req) { ints.emplace_back(prev, req); }
  void OnFloat(float prev, float req) { floats.emplace_back(prev, req); }
};
}  // namespace

TEST(PropertyControllerTest, IntModifierSequences) {
  // Each step: an operation on a stat built as (100, 0, 1000); the stored value and the calls after it.
  struct Step {
    const char* what;
    std::function<void(PropertyControllerInt&)> op;
    int value;
    std::vector<std::pair<int, int>> calls;  // new calls of this step
  };
  std::vector<Step> steps = {
      {"Add Equip 50", [](auto& s) { s.Add(K::Equip, 50); }, 150, {{100, 150}}},
      {"Add Equip 25 reuses the modifier", [](auto& s) { s.Add(K::Equip, 25); }, 175, {{150, 175}}},
      {"Set Equip 10", [](auto& s) { s.Set(K::Equip, 10); }, 110, {{175, 110}}},
      {"Remove Equip", [](auto& s) { s.Remove(K::Equip); }, 100, {{110, 100}}},
      {"Remove absent kind, unchanged sum", [](auto& s) { s.Remove(K::Talent); }, 100, {}},
      {"Add Buff -500 clamps before writing", [](auto& s) { s.Add(K::Buff, -500); }, 0, {{100, 0}}},
      {"Removes Buff", [](auto& s) { s.Removes({K::Buff, K::Fetter}); }, 100, {{0, 100}}},
      {"direct write below min passes the requested value", [](auto& s) { s.Value(-30); }, 0, {{100, -30}}},
      {"direct write of the stored value is ignored", [](auto& s) { s.Value(0); }, 0, {}},
  };
  PropertyControllerInt stat(100, 0, 1000);
  Calls calls;
  stat.On(PropertyControllerInt::Callback(&calls, &Calls::OnInt));  // nothing at registration
  EXPECT_TRUE(calls.ints.empty());
  EXPECT_EQ(stat.Value(), 100);
  for (auto& s : steps) {
    SCOPED_TRACE(s.what);
    calls.ints.clear();
    s.op(stat);
    EXPECT_EQ(stat.Value(), s.value);
    EXPECT_EQ(calls.ints, s.calls);
  }
  // One Equip modifier after Add + Add: the list keeps kinds unique.
  PropertyControllerInt two(100, 0, 1000);
  two.Add(K::Equip, 50);
  two.Add(K::Equip, 25);
  ASSERT_EQ(two.Properties().size(), 2u);
  EXPECT_EQ(two.Find(K::Equip)->value, 75);
}

TEST(PropertyControllerTest, IntRatioScalesInSinglePrecision) {
  PropertyControllerInt speed(400, 0, 100000);
  Calls calls;
  speed.On(PropertyControllerInt::Callback(&calls, &Calls::OnInt));
  speed.ratio = 1.25f;
  speed.Value(500);
  EXPECT_EQ(speed.Value(), 625);
  speed.Value(625);  // equals the stored value: ignored
  speed.Value(500);  // differs from the stored 625: stored again, handlers again
  EXPECT_EQ(speed.Value(), 625);
  EXPECT_EQ(calls.ints, (std::vector<std::pair<int, int>>{{400, 500}, {625, 500}}));

  // With ratio other than 1 an unchanged sum is written again and reported.
  calls.ints.clear();
  speed.Remove(K::Talent);  // sum 400 -> stores floor(1.25 * 400) = 500
  EXPECT_EQ(speed.Value(), 500);
  EXPECT_EQ(calls.ints, (std::vector<std::pair<int, int>>{{625, 400}}));

  // Single precision: 0.7f * 10 rounds to exactly 7 in float; the same product in double is
  // 6.99999988 and would floor to 6.
  PropertyControllerInt p(0, -1000, 1000);
  p.ratio = 0.7f;
  p.Value(10);
  EXPECT_EQ(p.Value(), 7);
  p.ratio = 0.5f;
  p.Value(-3);  // floor toward minus infinity
  EXPECT_EQ(p.Value(), -2);
}

TEST(PropertyControllerTest, ConstructionClampsBase) {
  PropertyControllerInt low(-5, 0, 10);
  EXPECT_EQ(low.Value(), 0);
  PropertyControllerInt high(50, 0, 10);
  EXPECT_EQ(high.Value(), 10);
}

TEST(PropertyControllerTest, FloatEqualityAndClamp) {
  PropertyControllerFloat f(1.0f, 0.f, 10.f);
  Calls calls;
  f.On(PropertyControllerFloat::Callback(&calls, &Calls::OnFloat));
  f.Add(K::Buff, 0.00005f);  // within 0.0001: kept, nothing called
  EXPECT_FLOAT_EQ(f.Value(), 1.0f);
  EXPECT_TRUE(calls.floats.empty());
  f.Value(12.f);  // clamped, requested value reported; ratio is not applied
  f.ratio = 3.f;
  f.Add(K::Equip, 1.f);
  EXPECT_FLOAT_EQ(f.Value(), 2.00005f);
  ASSERT_EQ(calls.floats.size(), 2u);
  EXPECT_FLOAT_EQ(calls.floats[0].first, 1.f);
  EXPECT_FLOAT_EQ(calls.floats[0].second, 12.f);
  EXPECT_FLOAT_EQ(f.Value(), 2.00005f);
  f.ClearEvents();
  f.Set(K::Equip, 0.f);
  EXPECT_EQ(calls.floats.size(), 2u);
}

TEST(PropertyControllerTest, OffRemovesLastEqualRegistration) {
  PropertyControllerInt s(0, 0, 100);
  Calls calls;
  s.On(PropertyControllerInt::Callback(&calls, &Calls::OnInt));
  s.On(PropertyControllerInt::Callback(&calls, &Calls::OnInt));
  s.Off(PropertyControllerInt::Callback(&calls, &Calls::OnInt));
  s.Add(K::Attach, 5);
  EXPECT_EQ(calls.ints.size(), 1u);
}
