/*
 * Follows rich text from tagged source through ParseRichText, which yields styled runs and a plain
 * string, to LayoutRich, which places those runs as slots on lines. The parser tests compare runs
 * and plain text for good and bad tags, and a random test feeds both stages. Line widths in the
 * wrapping test are derived from Fonts::Advance instead of fixed numbers, so the expected breaks
 * follow the font's own measurements.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/ui/RichText.h"

using namespace eng;
using namespace eng::ui;

namespace {
RichRun TextRun(const std::u32string& t) {
  RichRun r;
  r.text = t;
  return r;
}
// The flag is set along with the colour, since a run records separately whether a tag coloured it.
RichRun Colored(const std::u32string& t, Color c) {
  RichRun r = TextRun(t);
  r.hasColor = true;
  r.color = c;
  return r;
}
}  // namespace

// The sprite count bounds the valid indexes: with 1, only sprite 0 is accepted. Sprites add
// nothing to the plain text.
struct ParseCase {
  const char* source;
  int sprites;
  std::string plain;
  std::vector<RichRun> runs;
};

TEST(UiRichText, TagsBecomeStyledRuns) {
  RichRun bold = TextRun(U"粗");
  bold.bold = true;
  RichRun big = TextRun(U"大");
  big.size = 40;
  RichRun sprite;
  sprite.sprite = 0;
  RichRun redSprite = sprite;
  redSprite.hasColor = true;
  redSprite.color = Color::Rgb(255, 0, 0);
  // An eight-digit colour carries alpha in its last pair, so 80 hex becomes 128. A line break tag
  // turns into a newline inside the current run instead of splitting it, and a tag pair with
  // nothing inside leaves no run.
  const ParseCase cases[] = {
      {"普通", 0, "普通", {TextRun(U"普通")}},
      {"<color=#FF0000>红</color>字", 0, "红字", {Colored(U"红", Color::Rgb(255, 0, 0)), TextRun(U"字")}},
      {"<color=#00ff0080>半</color>", 0, "半", {Colored(U"半", Color::Rgb(0, 255, 0, 128))}},
      {"<color=yellow>黄</color>", 0, "黄", {Colored(U"黄", Color::Rgb(255, 255, 0))}},
      {"<color=gray>灰", 0, "灰", {Colored(U"灰", Color::Rgb(128, 128, 128))}},  // open to the end
      {"<b>粗</b>", 0, "粗", {bold}},
      {"<size=40>大</size>", 0, "大", {big}},
      {"金<sprite=0>", 1, "金", {TextRun(U"金"), sprite}},
      {"<color=red><sprite=0></color>", 1, "", {redSprite}},
      {"一<br>二\n三", 0, "一\n二\n三", {TextRun(U"一\n二\n三")}},
      {"<b></b>空", 0, "空", {TextRun(U"空")}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.source);
    RichParse p = ParseRichText(c.source, c.sprites);
    EXPECT_EQ(p.plain, c.plain);
    EXPECT_EQ(p.runs, c.runs);
  }
}

TEST(UiRichText, MalformedTagsAreShownAsText) {
  const std::pair<const char*, int> cases[] = {
      {"<color=#GG0000>x</color>", 0},  // bad colour: both tags stay
      {"<color=#12345>x", 0},           // wrong length
      {"<color=nope>x", 0},             // unknown name
      {"a < b > c", 0},                 // not a tag
      {"</b>x", 0},                     // closing tag with nothing open
      {"<sprite=3>", 1},                // index outside the list
      {"<sprite=-1>", 1},
      {"<size=0>x", 0},
      {"<size=big>x", 0},
      {"<unknown>x", 0},
      {"x<", 0},
      {"<b", 0},
  };
  for (auto& [src, sprites] : cases) {
    SCOPED_TRACE(src);
    RichParse p = ParseRichText(src, sprites);
    // The plain text must equal the source exactly, so a rejected tag loses no characters.
    EXPECT_EQ(p.plain, src);
    // Rejected tags merge with the text around them into one run. The assertion stops here because
    // the next checks read that run.
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_FALSE(p.runs[0].bold);
    EXPECT_FALSE(p.runs[0].hasColor);
  }
  // A good tag next to a broken one still works.
  RichParse p = ParseRichText("<<b>粗</b>", 0);
  // The first bracket stays as text and parsing picks up again at the second, giving a plain run
  // followed by a bold one.
  EXPECT_EQ(p.plain, "<粗");
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_TRUE(p.runs[1].bold);
  // Plain mode keeps the tags as text.
  EXPECT_EQ(ParseRichText("<b>x</b>", 0, false).plain, "<b>x</b>");
}

TEST(UiRichText, ArbitraryInputNeverBreaksTheParserOrTheLayout) {
  // The pieces include a cut-off UTF-8 sequence and a byte that is never valid in UTF-8, besides
  // whole tags and fragments of them.
  const char* pieces[] = {"<", ">", "/", "=", "#", "b", "color", "size", "sprite", "red", "ff00",
                          "1", "字", "\n", " ", "\xe4\xb8", "\xff", "<b>", "</color>", "<sprite=0>"};
  // The fixed seed repeats the same inputs on every run, so a failure can be reproduced.
  std::mt19937 rng(7);
  for (int n = 0; n < 2000; ++n) {
    std::string s;
    int len = rng() % 12;
    for (int i = 0; i < len; ++i) s += pieces[rng() % (sizeof(pieces) / sizeof(pieces[0]))];
    RichParse p = ParseRichText(s, 1);
    RichLayoutParams lp;
    lp.size = 20;
    lp.maxWidth = (float)(rng() % 80);
    RichLayout l = LayoutRich(p.runs, lp);
    EXPECT_GE(l.size.y, 0);
    // Each code point, newlines included, and each sprite gets exactly one slot. The wrapping test
    // relies on this when it finds a character by its index.
    EXPECT_EQ(l.slots.size(), [&] {
      size_t k = 0;
      for (auto& r : p.runs) k += r.sprite >= 0 ? 1 : r.text.size();
      return k;
    }());
  }
}

TEST(UiRichText, LayoutWrapsBetweenChineseCharactersAndAtSpaces) {
  float w = Fonts::Advance(U'一', 20, false);
  ASSERT_GT(w, 0);
  RichLayoutParams lp;
  lp.size = 20;
  // Room for three characters and a half, so seven characters break as 3 + 3 + 1 and rounding
  // cannot change the count.
  lp.maxWidth = w * 3.5f;
  RichLayout cjk = LayoutRich(ParseRichText("一二三四五六七", 0).runs, lp);
  EXPECT_EQ(cjk.lines.size(), 3u);
  EXPECT_EQ(cjk.slots[3].line, 1);
  EXPECT_NEAR(cjk.slots[3].x, 0, 0.01f);
  // Closing punctuation does not open a line: "三" moves down with "，".
  RichLayout comma = LayoutRich(ParseRichText("一二三，四", 0).runs, lp);
  EXPECT_EQ(comma.slots[1].line, 0);
  EXPECT_EQ(comma.slots[2].line, 1);
  EXPECT_NEAR(comma.slots[2].x, 0, 0.01f);
  EXPECT_EQ(comma.slots[3].line, 1);

  // Latin words move whole to the next line.
  float sp = Fonts::Advance(U'a', 20, false);
  // Seven advances would hold the first word, the space and part of the second word, so a break
  // inside the word would show. The space keeps slot 4, which puts the first b at slot 5.
  lp.maxWidth = sp * 7;
  RichLayout latin = LayoutRich(ParseRichText("aaaa bbbb", 0).runs, lp);
  ASSERT_EQ(latin.lines.size(), 2u);
  EXPECT_EQ(latin.slots[5].line, 1);  // first 'b'
  EXPECT_NEAR(latin.slots[5].x, 0, 0.01f);

  // Centre alignment shifts a short line into the middle of the width.
  RichLayoutParams c;
  c.size = 20;
  c.alignWidth = 200;
  c.hAlign = 1;
  RichLayout centred = LayoutRich(ParseRichText("一", 0).runs, c);
  EXPECT_NEAR(centred.slots[0].x, (200 - w) / 2, 0.01f);
}
