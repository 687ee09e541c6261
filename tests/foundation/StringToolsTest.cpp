/*
 * Exercises the text helpers for table cells, bracketed regions, cell positions, UTF-8 characters
 * and splitting, plus the flag helpers of EnumTools. Most checks are plain input and output pairs.
 * Chinese text is used throughout because the helpers must count characters while std::string
 * counts bytes.
 */
#include "foundation/tools/StringTools.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/GameConst.h"
#include "foundation/tools/EnumTools.h"

using GameScripts::GameConst;
using GameScripts::Tools::EnumTools;
using GameScripts::Tools::StringTools;

TEST(StringToolsTest, TableCellsAndRegions) {
  // Only the text "-1" marks a cell as invalid here; an empty string, "0" and even a null pointer
  // count as valid. The casts select the pointer overload.
  EXPECT_FALSE(StringTools::IsValidTableField("-1"));
  EXPECT_TRUE(StringTools::IsValidTableField(""));
  EXPECT_TRUE(StringTools::IsValidTableField("0"));
  EXPECT_TRUE(StringTools::IsValidTableField(static_cast<const std::string*>(nullptr)));
  EXPECT_TRUE(StringTools::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));

  struct Case {
    const char* text;
    std::optional<std::string> region;
  };
  // The region runs from the first opening mark to the closing mark after it, so "[a][b]" gives
  // "a". A closing mark that comes before the opening one does not count, and a missing mark gives
  // nullopt, not an empty string.
  for (auto& c : std::vector<Case>{{"说[16谢谢]了", "16谢谢"},
                                   {"[a][b]", "a"},
                                   {"没有标记", std::nullopt},
                                   {"只有[开头", std::nullopt},
                                   {"]倒[", std::nullopt}}) {
    EXPECT_EQ(StringTools::GetRegion(c.text, "[", "]"), c.region) << c.text;
  }
}

TEST(StringToolsTest, CellPositions) {
  struct Case {
    const char* text;
    std::optional<eng::Vec2Int> v;
  };
  // Spaces around the numbers and the brackets are accepted, but there must be exactly two
  // integers.
  for (auto& c : std::vector<Case>{{"(3, -2)", eng::Vec2Int{3, -2}},
                                   {"(0,0)", eng::Vec2Int{0, 0}},
                                   {" ( 12 ,  7 ) ", eng::Vec2Int{12, 7}},
                                   {"(3)", std::nullopt},
                                   {"(a, 2)", std::nullopt},
                                   {"(1, 2, 3)", std::nullopt},
                                   {"", std::nullopt}}) {
    EXPECT_EQ(StringTools::ConvertToVector2Int(c.text), c.v) << c.text;
  }
  EXPECT_EQ(StringTools::FromVector2Int({3, -2}), "(3, -2)");
}

TEST(StringToolsTest, CountsCharactersNotBytes) {
  EXPECT_EQ(StringTools::GetChineseCount("关羽abc"), 2);
  EXPECT_EQ(StringTools::GetChineseCount("〇Ⅰ，。"), 0);  // outside U+4E00..U+9FA5
  EXPECT_EQ(StringTools::Length("关羽abc"), 5);
  EXPECT_EQ(StringTools::Substring("关羽张飞", 1, 2), "羽张");
  // A length that runs past the end is cut to what is left, and a start beyond the end gives an
  // empty string instead of throwing.
  EXPECT_EQ(StringTools::Substring("关羽", 1, 10), "羽");
  EXPECT_EQ(StringTools::Substring("关羽", 5), "");
  EXPECT_EQ(StringTools::DeleteChineseWord("关a羽b"), "ab");
  // The separator goes in after every second character, and the short rest of one character stays
  // at the end.
  EXPECT_EQ(StringTools::InsertFormat("一二三四五", 2, "-"), "一二-三四-五");
  // Values that would keep the index inside the growing text forever come back unchanged.
  EXPECT_EQ(StringTools::InsertFormat("abc", 0, "-"), "abc");
  EXPECT_EQ(StringTools::InsertFormat("abcdef", 1, "--"), "abcdef");
  EXPECT_EQ(StringTools::InsertFormat("abc", 0, ""), "abc");
  // The text is four bytes in UTF-8, three for the first character and one for the letter, but two
  // code points.
  EXPECT_EQ(StringTools::ToU32("关a").size(), 2u);
  EXPECT_EQ(StringTools::FromU32(StringTools::ToU32("将军：威武")), "将军：威武");
}

TEST(StringToolsTest, ItemSplitSignSplitsBothColons) {
  // The views borrow the text of ItemSplitSign. Separators are strings and not single chars
  // because the full-width colon takes three bytes in UTF-8.
  std::vector<std::string_view> seps(GameConst::ItemSplitSign.begin(), GameConst::ItemSplitSign.end());
  EXPECT_EQ(StringTools::Split("金币:100", seps), (std::vector<std::string>{"金币", "100"}));
  EXPECT_EQ(StringTools::Split("金币：100", seps), (std::vector<std::string>{"金币", "100"}));
  // Two separators in a row keep the empty piece between them, so later columns don't shift.
  EXPECT_EQ(StringTools::Split("a|b||c", {"|"}), (std::vector<std::string>{"a", "b", "", "c"}));
}

TEST(StringToolsTest, Flags) {
  enum class Buttons : int { None = 0, Attack = 1, Jump = 2, Skill1 = 4 };
  // 1 | 4 gives 5, and clearing bit 1 leaves 4. The checks below use the same helpers on plain
  // ints.
  auto f = EnumTools::AddFlag(Buttons::Attack, Buttons::Skill1);
  EXPECT_EQ((int)f, 5);
  EXPECT_EQ((int)EnumTools::RemoveFlag(f, Buttons::Attack), 4);
  EXPECT_EQ(EnumTools::RemoveFlag(3, 2), 1);
  EXPECT_EQ(EnumTools::AddFlag(1, 2), 3);
}
