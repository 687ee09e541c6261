/*
 * Checks text layout against whatever font is loaded instead of fixed pixel sizes. The layout
 * tests measure one full-width character, allow four and a half of them per line, then read line
 * count, block width and glyph positions from the returned layout. The fallback test changes the
 * font path that the tests share, so it has to put the old one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/App.h"
#include "engine/render/Font.h"

using namespace eng;

namespace {
// Left edge of the line whose glyphs lie within 1 pixel of y. Glyphs without a texture cannot set
// the edge; with no match the result stays 1e9.
float LineLeft(const TextLayout& l, float y) {
  float x = 1e9f;
  for (auto& g : l.glyphs)
    if (std::fabs(g.rect.y - y) < 1 && g.tex) x = std::min(x, g.rect.x);
  return x;
}
}  // namespace

TEST(FontLayout, CountsCodePointsAndWrapsChineseWithinTheWidth) {
  App::InitForTests(true);
  if (!Fonts::Available()) GTEST_SKIP() << "no font";
  EXPECT_EQ(Utf8Length("新的游戏ab"), 6u);
  EXPECT_EQ(U32ToUtf8(Utf8ToU32("确定 取消")), "确定 取消");
  TextStyle st;
  st.size = 20;
  float one = Fonts::Measure("提", st).x;
  st.maxWidth = one * 4.5f;
  // Nine characters at four per line give 4 + 4 + 1, hence three lines.
  TextLayout l = Fonts::Layout("一二三四五六七八九", st);
  EXPECT_EQ(l.lines, 3);
  EXPECT_LE(l.size.x, st.maxWidth + 0.5f);
  // A centred short last line sits in the middle of the block, aligned once (not twice).
  st.align = TextAlign::UpperCenter;
  TextLayout c = Fonts::Layout("一二三四五", st);
  ASSERT_EQ(c.lines, 2);
  float lh = c.glyphs.back().rect.y;
  float left = LineLeft(c, lh);
  // Under a line of four characters, the single one starts at about (4 - 1) / 2 = 1.5 character
  // widths.
  EXPECT_NEAR(left, (c.size.x - one) / 2, one * 0.12f);
}

TEST(FontLayout, AClosingMarkNeverStartsALine) {
  App::InitForTests(true);
  if (!Fonts::Available()) GTEST_SKIP() << "no font";
  TextStyle st;
  st.size = 20;
  float one = Fonts::Measure("提", st).x;
  st.maxWidth = one * 4.5f;
  // Four characters fill the line; the comma that overflows takes the fourth along with it.
  const struct {
    const char* text;
    int secondLine;  // glyphs on the second line
  } cases[] = {{"一二三四，五", 3}, {"一二三四。", 2}, {"一二三四五", 1}, {"一二三四？！", 3}};
  for (auto& c : cases) {
    TextLayout l = Fonts::Layout(c.text, st);
    ASSERT_EQ(l.lines, 2) << c.text;
    int second = 0;
    // The first line lies at y near 0, so a larger y means the second; the first case puts 四，五
    // there, three glyphs.
    for (auto& g : l.glyphs) second += g.rect.y > 1 ? 1 : 0;
    EXPECT_EQ(second, c.secondLine) << c.text;
    EXPECT_LE(l.size.x, st.maxWidth + 0.5f) << c.text;
  }
}

TEST(FontFallback, ACorruptFontFileFallsBackToTheNextFontFound) {
  auto bad = std::filesystem::temp_directory_path() / ("corrupt_font_" + std::to_string(::getpid()) + ".ttf");
  std::ofstream(bad) << "this is not a font at all";
  std::string before = eng::Fonts::FontPath();
  eng::Fonts::SetFontPath(bad.string());
  EXPECT_TRUE(eng::Fonts::Available());
  EXPECT_NE(eng::Fonts::FontPath(), bad.string());
  EXPECT_GT(eng::Fonts::LineHeight(24), 0);
  eng::Fonts::SetFontPath(before);
  std::filesystem::remove(bad);
}
