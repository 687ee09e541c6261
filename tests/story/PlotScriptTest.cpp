// The plot script text format: lines, speakers, the spoken text, and the cast order.
#include <gtest/gtest.h>

#include "story/PlotScript.h"

namespace {
using namespace GameScripts::Game::Plot;

TEST(PlotScriptTest, LinesReadSpeakersAndTheTextUpToTheNextSign) {
  struct Case {
    const char* line;
    std::vector<std::string> speakers;
    const char* content;
  };
  // The third row has two signs: the speakers end at the first and the content at the second, so
  // 更后 is dropped. A line with nothing after its sign still parses, and a speaker named twice
  // stays twice in the list, because repeats are removed in CastOrder.
  const Case cases[] = {
      {"liubei>今日结义", {"liubei"}, "今日结义"},
      {"主角+武将1>一起上！", {"主角", "武将1"}, "一起上！"},
      {"guanyu>前半>后半>更后", {"guanyu"}, "前半"},
      {"史册>中平元年", {"史册"}, "中平元年"},
      {"zhangfei>", {"zhangfei"}, ""},
      {"a+a>两遍", {"a", "a"}, "两遍"},
  };
  for (auto& c : cases) {
    std::string err;
    auto p = ParseLine(c.line, 3, &err);
    ASSERT_TRUE(p) << c.line << ": " << err;
    EXPECT_EQ(p->speakers, c.speakers) << c.line;
    EXPECT_EQ(p->content, c.content) << c.line;
    EXPECT_EQ(p->number, 3);
  }
}

TEST(PlotScriptTest, EmptyLinesAreSkippedAndMalformedOnesAreNamed) {
  EXPECT_FALSE(ParseLine("", 1));
  std::string err;
  // The message has to contain the missing sign, so that a reader of the error sees what the line
  // lacks.
  EXPECT_FALSE(ParseLine("只有一句话", 2, &err));
  EXPECT_NE(err.find(">"), std::string::npos);
  err.clear();
  EXPECT_FALSE(ParseLine("liubei+>空的说话人", 2, &err));
  EXPECT_FALSE(err.empty());
  auto lines = SplitLines("a>1\n\nb>2\r\n");
  // Empty entries are kept and the \r is stripped, so an entry's index plus one is its line number
  // in the text.
  EXPECT_EQ(lines, (std::vector<std::string>{"a>1", "", "b>2", ""}));
}

TEST(PlotScriptTest, TheCastComesInReadingOrderEachOnceWithoutTheChronicle) {
  std::string text = "史册>开场\nliubei>一\n\nguanyu+zhangfei>好！\n主角+liubei+主角>三\nzhangfei>四>五";
  EXPECT_EQ(CastOrder(text), (std::vector<std::string>{"liubei", "guanyu", "zhangfei", "主角"}));
  EXPECT_TRUE(CastOrder("\n\n").empty());
  EXPECT_EQ(SpecialRoles().at("武将4"), "General4");
  EXPECT_EQ(SpecialRoles().at("史册"), "History");
}

}  // namespace
