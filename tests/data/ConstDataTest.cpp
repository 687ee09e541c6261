// The constants record: built-in defaults, binding, quality names, counter ratios.
#include <gtest/gtest.h>

#include "data/ConstData.h"
#include "data/EquipSignData.h"

using GameScripts::GameData::ConstData;
using GameScripts::GameData::EquipSignData;

TEST(ConstDataTest, DefaultsAreCreatedOnceAndKept) {
  // The record is shared by the whole process, so one left by another test has to go before the
  // defaults can be checked; the next Instance() call creates them anew.
  ConstData::SetInstance(nullptr);
  auto& a = ConstData::Instance();
  EXPECT_EQ(&a, &ConstData::Instance());
  EXPECT_EQ(a.maxTrainLevel, 30);
  EXPECT_EQ(a.upgradeGeneralQualityGold, (std::vector<int>{500, 1000, 2000}));
  EXPECT_EQ(a.mainRoleTalksBeforeBattle.size(), 74u);
  EXPECT_EQ(a.mainRoleTalksBeforeBattle[4], "双赢，就是我赢两次，懂？");
  EXPECT_EQ(a.initGenerals.size(), 4u);
  EXPECT_EQ(a.tarvinGenerals.size(), 2u);
  EXPECT_EQ(a.tilemap_刷新个数_土匪巢穴, 0);
  EXPECT_EQ(a.TilemapValue("tilemap_我军_财宝大"), 1000);
  // An unknown name gives nullopt, which a caller can tell apart from a field whose value is 0.
  EXPECT_EQ(a.TilemapValue("tilemap_敌军_没有"), std::nullopt);
  EXPECT_EQ(ConstData::FieldNames().size(), 154u);
  // The constant and the list of names have to agree, so adding a field to the record means
  // changing the expected 154 in both checks.
  EXPECT_EQ(ConstData::kFieldCount, 154);
}

// The quality is an index into the five colours set here, so 0 to 4 are valid and both neighbours,
// -1 and 5, give an empty string.
TEST(ConstDataTest, QualityNamesCarryTheirColour) {
  ConstData::SetInstance(nullptr);
  ConstData::SetPhaseColors({eng::Color::Rgb(255, 255, 255), eng::Color::Rgb(0, 255, 0), eng::Color::Rgb(0, 0, 255),
                             eng::Color::Rgb(0xA0, 0x20, 0xF0), eng::Color::Rgb(0xFF, 0x80, 0x0A)});
  EXPECT_EQ(ConstData::GetQuality(0), "<color=#FFFFFF>普通</color>");
  EXPECT_EQ(ConstData::GetQualityString(4), "品质: <color=#FF800A>神话</color>");
  EXPECT_EQ(ConstData::GetQuality(5), "");
  EXPECT_EQ(ConstData::GetQuality(-1), "");
}

TEST(ConstDataTest, ReadingARecordReplacesOnlyTheNamedFields) {
  ConstData c;
  std::vector<std::string> problems;
  // The unknown key "oops" is reported as a problem but does not make the read fail, and the known
  // fields around it are still taken.
  ASSERT_TRUE(c.FromJson(R"({"maxTrainLevel": 12, "otherCamps": ["魏"], "tilemap_我军_行动力": 4, "oops": 1})", &problems));
  EXPECT_EQ(c.maxTrainLevel, 12);
  EXPECT_EQ(c.otherCamps, std::vector<std::string>{"魏"});
  EXPECT_EQ(c.tilemap_我军_行动力, 4);
  EXPECT_EQ(c.trainCost, 500);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("oops"), std::string::npos);
  // A top-level value that is not an object fails outright; the problem list may be left out.
  EXPECT_FALSE(c.FromJson("[1, 2]"));
}

TEST(EquipSignDataTest, EmptyTableGivesNoRatios) {
  EquipSignData::Instance().clear();
  // Starts with an old entry to show that the call empties the map even when the table has nothing
  // to put in.
  std::map<int, float> dic{{4, 1.f}};
  EquipSignData::AssignGetRatios(0xFF, dic);
  EXPECT_TRUE(dic.empty());
  EXPECT_EQ(EquipSignData::GetRatioByEquipSign(0xFF, dic), 0.f);
  EXPECT_EQ(EquipSignData::GetRatioAB(0, 0), 0.f);
}

TEST(EquipSignDataTest, RatiosFollowTheCarriedAndTargetBits) {
  // Rows are the carried category and columns the target. Row 2 is all 2s, so it would show up in
  // the result below if a category that is not carried were counted.
  EquipSignData::Instance() = {{0.f, 0.5f, 0.f}, {0.25f, 0.f, 1.f}, {2.f, 2.f, 2.f}};
  std::map<int, float> dic;
  EquipSignData::AssignGetRatios(0b011, dic);  // carries categories 0 and 1
  EXPECT_EQ(dic, (std::map<int, float>{{1, 0.25f}, {2, 0.5f}, {4, 1.f}}));
  // Bits 0 and 2 of the target pick the keys 1 and 4: 0.25 + 1 = 1.25.
  EXPECT_FLOAT_EQ(EquipSignData::GetRatioByEquipSign(0b101, dic), 1.25f);
  // The arguments are category numbers, not bit masks: row 2, column 1 holds 2.
  EXPECT_FLOAT_EQ(EquipSignData::GetRatioAB(2, 1), 2.f);
  EquipSignData::Instance().clear();
}
