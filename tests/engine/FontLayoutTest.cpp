#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/App.h"
#include "engine/render/LineBreak.h"
#include "engine/render/Font.h"

using namespace eng;

namespace {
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
  TextLayout l = Fonts::Layout("一二三四五六七八九", st);
  EXPECT_EQ(l.lines, 3);
  EXPECT_LE(l.size.x, st.maxWidth + 0.5f);
  // A centred short last line sits in the middle of the block, aligned once (not twice).
  st.align = TextAlign::UpperCenter;
  TextLayout c = Fonts::Layout("一二三四五", st);
  ASSERT_EQ(c.lines, 2);
  float lh = c.glyphs.back().rect.y;
  float left = LineLeft(c, lh);
  EXPECT_NEAR(left, (c.size.x - one) / 2, one * 0.12f);
}

// Closing punctuation never starts a wrapped line: the character before it moves down with it.
TEST(FontLayout, AWrappedLineDoesNotStartWithClosingPunctuation) {
  App::InitForTests(true);
  if (!Fonts::Available()) GTEST_SKIP() << "no font";
  TextStyle st;
  st.size = 20;
  const float one = Fonts::Measure("提", st).x;
  struct Case {
    const char* text;
    float width;     // in characters
    size_t carried;  // the glyph that must open the second line
  };
  const Case cases[] = {
      {"一二三四，五", 4.5f, 3}, {"一二三四。", 4.5f, 3}, {"一二三四！？", 4.5f, 3}, {"一二三四五六", 4.5f, 4},
  };
  for (const auto& c : cases) {
    st.maxWidth = one * c.width;
    TextLayout l = Fonts::Layout(c.text, st);
    ASSERT_GE(l.lines, 2) << c.text;
    ASSERT_GT(l.glyphs.size(), c.carried) << c.text;
    EXPECT_GT(l.glyphs[c.carried].rect.y, 0.5f) << c.text;
    EXPECT_NEAR(l.glyphs[c.carried].rect.x, 0, 0.5f) << c.text;
    EXPECT_LT(l.glyphs[c.carried - 1].rect.y, 0.5f) << c.text << ": the first line keeps the rest";
  }
  EXPECT_TRUE(NoLineStart(U'，'));
  EXPECT_FALSE(NoLineStart(U'（'));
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
