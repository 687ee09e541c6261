// The plot player on a story set in memory: casting on the stand positions, lines that play one
// after another with their hold times, and a text that breaks the format's limits.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "story/PlotController.h"
#include "story/PlotScene.h"
#include "story/TalkBox.h"

namespace {
using namespace GameScripts::Game;
using namespace GameScripts::Game::Plot;

int CountLog(const std::string& needle) {
  int n = 0;
  for (auto& e : eng::Log::Recent())
    if (e.text.find(needle) != std::string::npos) ++n;
  return n;
}

class PlotPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    GameScripts::Scene::RegisterPlotScene();
    auto* set = eng::Templates::Instantiate("Plots/汉军");
    ASSERT_NE(set, nullptr);
    pc = set->GetComponent<PlotController>();
    ASSERT_NE(pc, nullptr);
  }
  void TearDown() override {
    eng::App::Step(300);  // lines still held end, so no line's task outlives the test
    eng::World::Clear();
  }
  std::string Said(const std::string& speaker) const {
    auto* box = ActorTalkBox(pc->Actor(speaker));
    return box ? box->shownText() : "<no actor>";
  }
  bool Talking(const std::string& speaker) const {
    auto* box = ActorTalkBox(pc->Actor(speaker));
    return box && box->gameObject()->activeSelf();
  }
  PlotController* pc = nullptr;
};

TEST_F(PlotPlayerTest, ActorsStandOnThePositionsInReadingOrder) {
  ASSERT_GE(pc->rolePositions.size(), 5u);
  ASSERT_TRUE(pc->Init("史册>开场\nliubei>一\nguanyu+zhangfei>二\nliubei+liubei>三\nzhangjiao>四"));
  EXPECT_EQ(pc->_roles.size(), 4u);
  const char* order[] = {"liubei", "guanyu", "zhangfei", "zhangjiao"};
  for (int i = 0; i < 4; ++i) {
    auto* a = pc->Actor(order[i]);
    ASSERT_NE(a, nullptr) << order[i];
    EXPECT_EQ(a->transform().localPosition.x, pc->rolePositions[i]->transform().localPosition.x) << order[i];
  }
  EXPECT_EQ(pc->Actor("史册"), nullptr);
  // A second casting replaces the first.
  ASSERT_TRUE(pc->Init("zhangfei>只有我"));
  EXPECT_EQ(pc->_roles.size(), 1u);
  EXPECT_EQ(pc->Actor("zhangfei")->transform().localPosition.x, pc->rolePositions[0]->transform().localPosition.x);
}

TEST_F(PlotPlayerTest, SpeakersOfALineStartTogetherAndTheNextLineWaitsForTheLongest) {
  // Line 1: two speakers, 10 characters: 1000 + 60 x 10 = 1600 ms. Line 2: 1 character, 1060 ms.
  std::string text = "guanyu+zhangfei>一二三四五六七八九十\n\nliubei>好";
  pc->Init(text);
  auto play = pc->PlayPlot(text);
  EXPECT_TRUE(Talking("guanyu"));
  EXPECT_TRUE(Talking("zhangfei"));
  EXPECT_EQ(Said("zhangfei"), "一二三四五六七八九十");
  EXPECT_FALSE(Talking("liubei"));
  eng::App::Step(78);  // 1.56 s
  EXPECT_TRUE(Talking("guanyu"));
  EXPECT_FALSE(Talking("liubei"));
  eng::App::Step(4);  // 1.64 s
  EXPECT_FALSE(Talking("guanyu"));
  EXPECT_TRUE(Talking("liubei"));
  eng::App::Step(56);
  EXPECT_TRUE(play.IsDone());
  EXPECT_FALSE(play.IsFaulted());
}

TEST_F(PlotPlayerTest, AChronicleLineHoldsThePlayForOneSecond) {
  std::string text = "史册>中平元年\nliubei>一";
  pc->Init(text);
  auto play = pc->PlayPlot(text);
  EXPECT_FALSE(Talking("liubei"));
  eng::App::Step(48);
  EXPECT_FALSE(Talking("liubei"));
  eng::App::Step(4);
  EXPECT_TRUE(Talking("liubei"));
  eng::App::Step(100);
  EXPECT_TRUE(play.IsDone());
}

TEST_F(PlotPlayerTest, APlayStopsAtALineOutsideTheLimitsWithOneLogLine) {
  // Line 3 has a second ">" (cut); line 4 names a speaker without a table row.
  std::string text = "liubei>一\nguanyu>二\nliubei>三>四\nnobody>五\nguanyu>六";
  eng::Log::ClearHistory();
  EXPECT_FALSE(pc->Init(text));
  auto play = pc->PlayPlot(text);
  eng::App::Step(400);
  ASSERT_TRUE(play.IsDone());
  EXPECT_FALSE(play.IsFaulted());
  EXPECT_EQ(Said("guanyu"), "二") << "line 5 never started";
  EXPECT_EQ(Said("liubei"), "三");
  EXPECT_EQ(pc->Actor("nobody"), nullptr);
  EXPECT_EQ(CountLog("剧情数据错误: 第4行"), 1);
  // The same limits when the text is played on a cast that lacks a speaker, and for more actors
  // than positions and a line without ">".
  const char* bad[] = {"liubei>一\nzhaoyun>不在场", "liubei>一\n没有标记的一行\nliubei>二"};
  for (const char* b : bad) {
    eng::Log::ClearHistory();
    pc->Init("liubei>一");
    auto p = pc->PlayPlot(b);
    eng::App::Step(200);
    EXPECT_TRUE(p.IsDone()) << b;
    EXPECT_EQ(CountLog("剧情数据错误: 第2行"), 1) << b;
    EXPECT_EQ(Said("liubei"), "一") << b;
  }
  EXPECT_FALSE(pc->Init("guanyu>1\nzhangfei>2\nliubei>3\nzhangjiao>4\nlvbu>5\nzhaoyun>6"));
  EXPECT_EQ(pc->_roles.size(), 5u);
}

TEST_F(PlotPlayerTest, EmptyTextsPlayNothing) {
  pc->Init("");
  auto play = pc->PlayPlot("\n\n");
  EXPECT_TRUE(play.IsDone());
}

TEST(TalkBoxTest, HoldTimesGrowWithTheLineAndTheRatio) {
  EXPECT_EQ(TalkHoldMs(10, 3), 1600);
  EXPECT_EQ(TalkHoldMs(10, 1), 1200);
  EXPECT_EQ(TalkHoldMs(0, 3), 1000);
}

}  // namespace
