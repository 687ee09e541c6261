// Start-up binding of the constants, the workbook listing with its "~" rule, the constants and
// equipment-counter sheets, and the Chinese-character test.
#include <gtest/gtest.h>

#include "data/ConstData.h"
#include "data/LenientJson.h"
#include "data/config/ConfigManager.h"
#include "tests/data/DataFixture.h"

using GameScripts::GameData::ConfigManager;
using GameScripts::GameData::ConstData;

namespace {
// Both values differ from the built-in defaults, 30 and "10001", so reading either field tells
// whether this record was bound.
const char* kRecord = R"({"maxTrainLevel": 31, "initLevelId": "20002"})";

struct InitCase {
  const char* name;
  std::vector<std::string> files;  // under the data folder
  // Goes at the end of the temporary folder's own name, which lets a case put a "~" in the path
  // while the file names stay free of it.
  const char* dirSuffix;
  bool bound;
};

class InitTest : public ::testing::TestWithParam<InitCase> {};
}  // namespace

// Init finishes at once and yields true in both kinds of case, so its result says nothing about
// binding; that shows only in the values ConstData holds afterwards. The listed files contain just
// "x", so the bound values come from the JSON record and not from a workbook's content.
TEST_P(InitTest, BindsTheAssetRecordOnlyWhenAWorkbookIsListed) {
  eng::Log::SetQuiet(true);
  const auto& c = GetParam();
  datatest::TempDataDir dir(c.dirSuffix);
  for (auto& f : c.files) dir.Write(f, "x");
  // InstallAsset also drops the current constants and resets ConfigManager, so a case does not
  // inherit the binding of the case before it.
  datatest::InstallAsset(dir, {{"ConstData.json", kRecord}});
  auto t = ConfigManager::Init();
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.Result());
  EXPECT_EQ(ConstData::Instance().maxTrainLevel, c.bound ? 31 : 30) << c.name;
  EXPECT_EQ(ConstData::Instance().initLevelId, c.bound ? "20002" : "10001") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, InitTest,
    ::testing::Values(
        InitCase{"one workbook", {"配置/常量.xlsx"}, "", true},
        InitCase{"only lock files", {"配置/~$常量.xlsx", "配置/~备份.xlsx"}, "", false},
        InitCase{"lock file beside a workbook", {"配置/~$常量.xlsx", "配置/常量.xlsx"}, "", true},
        InitCase{"a ~ in the data folder's path is not a ~ in the name", {"配置/常量.xlsx"}, "_~old", true},
        InitCase{"other files only", {"配置/常量.xls", "配置/说明.txt"}, "", false},
        InitCase{"a workbook in a subfolder is not listed", {"配置/旧/常量.xlsx"}, "", false},
        InitCase{"no 配置 folder at all", {}, "", false}));

// The temporary folder has a "~" in its path, yet a.xlsx is still listed, so the rule looks at the
// file name alone. A "~" at the end of the stem (b~.xlsx) excludes a file just as a leading one
// does, and c.xlsx.bak fails on its extension. Results are bare names without the folder.
TEST(ConfigManagerTest, ListingKeepsOnlyWorkbooksWithoutTildeInTheName) {
  datatest::TempDataDir dir("_a~b");
  for (auto f : {"配置/a.xlsx", "配置/~$a.xlsx", "配置/b~.xlsx", "配置/c.xlsx.bak"}) dir.Write(f, "x");
  EXPECT_EQ(ConfigManager::ListWorkbooks(), std::vector<std::string>{"a.xlsx"});
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ConfigManager::ListWorkbooks("没有").empty());
}

TEST(ConfigManagerTest, ASecondInitYieldsFalseAndChangesNothing) {
  eng::Log::SetQuiet(true);
  datatest::TempDataDir dir;
  datatest::InstallAsset(dir, {{"ConstData.json", kRecord}});
  // With no .xlsx file in the folder this first call still yields true while the constants keep
  // their defaults.
  EXPECT_TRUE(ConfigManager::Init().Result());
  EXPECT_EQ(ConstData::Instance().maxTrainLevel, 30);
  dir.Write("配置/常量.xlsx", "x");  // a workbook appearing later is not looked at
  EXPECT_FALSE(ConfigManager::Init().Result());
  EXPECT_EQ(ConstData::Instance().maxTrainLevel, 30);
  EXPECT_TRUE(ConfigManager::Inited());
}

// The accepted range runs from U+4E00 to U+9FBB, both included; the neighbours U+4DFF and U+9FBC
// are refused. One character in the range is enough, as in "x一". The bytes E4 B8 are the start of
// the three-byte U+4E00, so an incomplete sequence must count as no match and must not be read
// past its end.
TEST(ConfigManagerTest, HasChineseEdges) {
  struct C {
    const char* text;
    bool expected;
  } cases[] = {{"", false},          {"Latin letters only", false}, {"配置", true},
               {"\u4E00", true},     {"\u4DFF", false},             {"\u9FBB", true},
               {"\u9FBC", false},    {"abc\u9FBC", false},          {"x一", true},
               {"\xE4\xB8", false} /* cut-off sequence */};
  for (auto& c : cases) EXPECT_EQ(ConfigManager::HasChinese(c.text), c.expected) << c.text;
}

// A row with text in its second column opens a group, and the rows after it hold type, field name
// and value in columns 0, 2 and 3. The field is group + "_" + name, so "audio" and "skill" fill
// audio_skill.
TEST(ConstSheetTest, GroupRowsPrefixTheFieldNames) {
  ConfigManager::Sheet sheet = {
      {"", "audio", "", ""},
      {"string", "", "skill", "x"},
      {"", "tilemap_我军", "", ""},
      {"int", "", "财宝大", "1234"},
      {"", "army", "", ""},
      {"int", "", "maxTrainLevel", "29"},
  };
  auto c = ConfigManager::GetConstData(sheet);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->audio_skill, "x");
  EXPECT_EQ(c->tilemap_我军_财宝大, 1234);
  EXPECT_EQ(c->maxTrainLevel, 30);  // "army_maxTrainLevel" is no field of the record
  EXPECT_EQ(c->trainCost, 500);     // untouched fields keep their defaults
}

// The cell holds quotes, a backslash and a comma. Since the sheet is turned into JSON text and
// parsed again, the cell must come back unchanged through both steps.
TEST(ConstSheetTest, TextCellsAreQuotedAndEscaped) {
  ConfigManager::Sheet sheet = {
      {"", "audio", "", ""},
      {"string", "", "skill", R"(他说"杀"\然后, 走了})"},
      {"", "", "", ""},
  };
  auto c = ConfigManager::GetConstData(sheet);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->audio_skill, R"(他说"杀"\然后, 走了})");
}

TEST(ConstSheetTest, ArraysAndMalformedValues) {
  eng::Log::SetQuiet(true);
  ConfigManager::Sheet ok = {{"", "", "", ""}, {"string[]", "", "otherCamps", R"(["魏", "蜀"])"}};
  // An empty group still contributes its underscore, and the array cell is copied as it stands,
  // without added quotes. The comma before the closing brace is the reason the result needs the
  // lenient parser.
  EXPECT_EQ(ConfigManager::ConstSheetToJson(ok), R"({"_otherCamps": ["魏", "蜀"],})");
  ConfigManager::Sheet arrays = {{"", "audio", "", ""}, {"string[]", "", "attacks", R"(["砍", "劈"])"}};
  auto c = ConfigManager::GetConstData(arrays);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->audio_attacks, (std::vector<std::string>{"砍", "劈"}));
  ConfigManager::Sheet bad = {{"", "audio", "", ""}, {"int", "", "skill", "不是数字"}};
  // One value that cannot be read makes the whole result null; the caller does not get a record of
  // defaults.
  EXPECT_EQ(ConfigManager::GetConstData(bad), nullptr);
}

// The comma and brace inside "a, b}" belong to the string, so the clean-up of trailing commas and
// bare names has to skip quoted text.
TEST(LenientJsonTest, BareNamesAndTrailingCommasAreAccepted) {
  nlohmann::json j;
  ASSERT_TRUE(GameScripts::GameData::ParseLenientJson(
      "{tilemap_我军_财宝大: 5, audio_skill: \"a, b}\", list: [1, 2, ], nested: {k: \"v\",},}", j));
  EXPECT_EQ(j["tilemap_我军_财宝大"], 5);
  EXPECT_EQ(j["audio_skill"], "a, b}");
  EXPECT_EQ(j["list"].size(), 2u);
  EXPECT_EQ(j["nested"]["k"], "v");
  std::string err;
  // Leniency ends at a missing value: the parse fails and the optional third argument receives a
  // message.
  EXPECT_FALSE(GameScripts::GameData::ParseLenientJson("{a: }", j, &err));
  EXPECT_FALSE(err.empty());
}

// The first two rows and columns are labels, so the table starts at sheet[2][2]. The row is the
// first index: sheet[2][3], "0.5", becomes entry [0][1].
TEST(EquipSheetTest, RowsFromTheThirdAndColumnsFromTheThirdBecomeTheTable) {
  ConfigManager::Sheet sheet = {
      {"克制", "", "头盔", "铠甲"}, {"", "", "1", "2"}, {"头盔", "1", "0", "0.5"}, {"铠甲", "2", "-0.25", "0"}};
  auto t = ConfigManager::GetEquipData(sheet);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(*t, (std::vector<std::vector<float>>{{0.f, 0.5f}, {-0.25f, 0.f}}));
  eng::Log::SetQuiet(true);
  // Spoils a single cell, the former "-0.25", which is enough to have the whole table refused.
  sheet[3][2] = "abc";
  EXPECT_FALSE(ConfigManager::GetEquipData(sheet).has_value());
}
