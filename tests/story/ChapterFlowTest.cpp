// The story chapters: the opening chapter's end (page, the choice of the warlord with its history,
// the warlord's page, the crossing page, the camp) and the special chapter's opening (story progress 8).
#include <gtest/gtest.h>

#include "data/records/History.h"
#include "engine/core/Assets.h"
#include "data/records/NormalItem.h"
#include "foundation/GameConfig.h"
#include "foundation/messagebox/ContentInfo.h"
#include "scenes/level/NormalGameScene.h"
#include "story/chapters/PlotConfigs.h"
#include "tests/data/RulesFixture.h"

namespace {
using namespace rulestest;
using namespace GameScripts::Game::Plot;
using GameScripts::UI::ContentInfo;

class ChapterFlowTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    // The chapter reaches its screens through static callbacks. Here they record the page, keep
    // its continuation until Next is called, and count the way to the camp, so the flow runs
    // without a screen.
    ChapterServices::openPage = [this](const std::string& text, std::function<void()> next) {
      pageTexts.push_back(text);
      nextPage = std::move(next);
    };
    ChapterServices::showMessage = [this](const ContentInfo& c) { messages.push_back(c); };
    ChapterServices::toMainScene = [this] { ++toCamp; };
    // Short, distinct texts let the checks tell the pages apart. The warlords' names keep their
    // defaults and are compared through the fields.
    chapter.content1 = "开篇";
    chapter.paskPlot = "西凉";
    chapter.quadePlot = "江东";
    chapter.crossPlot = "过场";
  }
  void TearDown() override {
    // The callbacks hold this, so they are emptied before the fixture is gone.
    ChapterServices::openPage = nullptr;
    ChapterServices::showMessage = nullptr;
    ChapterServices::toMainScene = nullptr;
    RulesTest::TearDown();
  }
  void Next() {
    // The continuation is taken out and the field cleared before the call, because the call may
    // open the next page and set the field again; clearing afterwards would lose that page.
    auto next = std::move(nextPage);
    nextPage = nullptr;
    ASSERT_TRUE(next);
    next();
  }
  bool Active(const std::string& id) {
    auto h = S().GetHistoryData(id);
    return h && h->isActive->Value() == 1;
  }
  SanguoPlotConfig chapter;
  std::vector<std::string> pageTexts;
  std::function<void()> nextPage;
  std::vector<ContentInfo> messages;
  int toCamp = 0;
};

TEST_F(ChapterFlowTest, ChoosingTheFirstWarlordRecords9999AndEndsInTheCamp) {
  chapter.Show();
  EXPECT_EQ(pageTexts, (std::vector<std::string>{"开篇"}));
  Next();
  ASSERT_EQ(messages.size(), 1u);
  const auto& choice = messages[0];
  EXPECT_EQ(choice.title, "抉择");
  EXPECT_EQ(choice.content, "你选择谁来成为汉室皇帝？");
  EXPECT_EQ(choice.yesBtnContent, chapter.firstWarlord);
  EXPECT_EQ(choice.noBtnContent, chapter.secondWarlord);
  EXPECT_FALSE(choice.showMask);
  EXPECT_FLOAT_EQ(choice.autoCloseTime, 0.f);
  ASSERT_TRUE(choice.yesBtn && choice.noBtn);
  // One call does both parts: it records the choice in the history and opens the warlord's page,
  // so both are checked without a step.
  choice.yesBtn();
  EXPECT_TRUE(Active("9999"));
  EXPECT_FALSE(Active("10000"));
  EXPECT_EQ(pageTexts.back(), "西凉");
  Next();
  EXPECT_EQ(pageTexts.back(), "过场");
  EXPECT_EQ(toCamp, 0);
  Next();
  EXPECT_EQ(toCamp, 1);
}

TEST_F(ChapterFlowTest, ChoosingTheSecondWarlordRecords10000Only) {
  chapter.Show();
  Next();
  messages.at(0).noBtn();
  EXPECT_TRUE(Active("10000"));
  EXPECT_FALSE(Active("9999"));
  EXPECT_EQ(pageTexts.back(), "江东");
  // The first Next leaves the warlord's page, the second the crossing page, and then the camp
  // opens.
  Next();
  Next();
  EXPECT_EQ(toCamp, 1);
  EXPECT_EQ(pageTexts, (std::vector<std::string>{"开篇", "江东", "过场"}));
}

TEST_F(ChapterFlowTest, TheShippedChaptersHaveTheirPagesAndNameTheWarlords) {
  // The other tests use made-up page texts; this one loads the chapters named in the game's
  // config, so a missing page text shows here.
  auto& cfg = GameScripts::Config::GameConfig::Instance();
  eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
  auto sanguo = SanguoPlotConfig::Load(cfg.sanguoPlotConfig);
  for (auto* text : {&sanguo.content1, &sanguo.paskPlot, &sanguo.quadePlot, &sanguo.crossPlot})
    EXPECT_FALSE(text->empty());
  EXPECT_NE(sanguo.firstWarlord.find("西凉"), std::string::npos);
  EXPECT_NE(sanguo.secondWarlord.find("江东"), std::string::npos);
  EXPECT_FALSE(TarvinPlotConfig::Load(cfg.tarvinPlotConfig).content.empty());
  // the level battle reaches the chapter through its seam
  RegisterChapters();
  EXPECT_TRUE(GameScripts::Game::LevelSeams::showChapter);
}

TEST_F(ChapterFlowTest, LeavingTheSpecialChapterPageSetsTheStoryProgressTo8) {
  TarvinPlotConfig tarvin;
  tarvin.content = "来客";
  int changes = 0;
  // Set before the handler is attached, so this change is not counted.
  S().Plot()->value(6);
  GameScripts::Handler<int> counter(this, "count", [&](const int&) { ++changes; });
  S().Plot()->onChanged.On(counter);
  tarvin.Show();
  EXPECT_EQ(pageTexts.back(), "来客");
  Next();
  EXPECT_EQ(S().Plot()->value(), (int)GameScripts::GameData::NormalItem::PlotSign::TarvinFinished);
  EXPECT_EQ(changes, 1);
  tarvin.Show();
  Next();
  EXPECT_EQ(S().Plot()->value(), 8);
  EXPECT_EQ(changes, 1) << "already 8: no change event";
  // The handler writes to a local, so it is taken off before the local is gone.
  S().Plot()->onChanged.Off(counter);
}

}  // namespace
