// The battle end screens: the result screen's lines and their reveal, the booking of prisoners,
// the back button's routing, and the ending screen's one closing message.
#include <gtest/gtest.h>

#include "battle/scene/GameController.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/GameConfig.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "scenes/end/BattleEndRoute.h"
#include "scenes/end/GameFinishedUI.h"
#include "scenes/end/GameOverUI.h"
#include "tests/data/RulesFixture.h"

namespace {

using namespace rulestest;
using GameScripts::Game::GamingDataManager;
using GameScripts::UI::BattleEndDecision;
using GameScripts::UI::BattleEndRoute;
using GameScripts::UI::BattleEndState;
using GameScripts::UI::ContentInfo;
using GameScripts::UI::DecideBattleEndRoute;
using GameScripts::UI::GameFinishedUI;
using GameScripts::UI::GameOverUI;
using GameScripts::UI::UIArgs;

// ---------------------------------------------------------------- routing

TEST(GameOverRoute, TableOfOutcomes) {
  struct Case {
    const char* what;
    bool succ, adventure, level, tutorial;
    const char* levelId;
    int eventSign, moves, enemyMoves;
    BattleEndRoute route;
    bool setSign;
  };
  using R = BattleEndRoute;
  // The rows show which rule wins. A lost level battle ends the game even with moves left, and a
  // won tutorial goes to camp even with three. The final battle leads to the ending only while the
  // event sign is 0. Otherwise a remaining move of either side returns to the board, and none
  // leads to camp. On these ordinary routes the sign is set when it was 0, whichever screen
  // follows.
  const Case cases[] = {
      {"lost level battle", false, false, true, false, "10001", 0, 2, 1, R::GameEnd, false},
      {"lost final battle", false, false, true, false, "30004", 0, 0, 0, R::GameEnd, false},
      {"lost tutorial level", false, false, true, true, "90001", 1, 0, 0, R::GameEnd, false},
      {"won tutorial level", true, false, true, true, "90001", 0, 3, 0, R::Camp, false},
      {"won final battle, first of the round", true, false, true, false, "30004", 0, 3, 3, R::Finished, false},
      {"won final battle after another", true, false, true, false, "30004", 1, 0, 0, R::Camp, false},
      {"won first battle, moves left", true, false, true, false, "10001", 0, 2, 0, R::Board, true},
      {"won later battle, enemy moves left", true, false, true, false, "10001", 1, 0, 1, R::Board, false},
      {"won, no moves left", true, false, true, false, "10001", 1, 0, 0, R::Camp, false},
      {"lost adventure, moves left", false, true, false, false, "", 0, 1, 0, R::Board, true},
      {"lost adventure, no moves", false, true, false, false, "", 1, 0, 0, R::Camp, false},
      {"won adventure, no moves", true, true, false, false, "", 0, 0, 0, R::Camp, true},
  };
  for (const auto& c : cases) {
    BattleEndState s;
    s.succ = c.succ;
    s.adventure = c.adventure;
    s.levelBattle = c.level;
    s.tutorialLevel = c.tutorial;
    s.levelId = c.levelId;
    s.eventSign = c.eventSign;
    s.restMoves = c.moves;
    s.restEnemyMoves = c.enemyMoves;
    BattleEndDecision d = DecideBattleEndRoute(s);
    EXPECT_EQ(d.route, c.route) << c.what;
    EXPECT_EQ(d.setEventSign, c.setSign) << c.what;
  }
}

// ---------------------------------------------------------------- lines

GamingDataManager* Stats(int time, int gold, int beat, int dead, int saved, int generated, int generals, int slaves,
                         int equips) {
  // The statistics belong to a new scene object on each call, so the returned pointer holds only
  // until the world is cleared.
  auto* go = eng::GameObject::Create("stats");
  auto* s = go->AddComponent<GamingDataManager>();
  s->gameTime.Value(time);
  s->gold.Value(gold);
  s->beatEnemyCount.Value(beat);
  s->deadArmyCount.Value(dead);
  s->savedArmyCount.Value(saved);
  s->generatedArmyCount.Value(generated);
  s->deadGeneralCount.Value(generals);
  s->slaveCount.Value(slaves);
  s->gainEquipCount.Value(equips);
  return s;
}

// Lines takes the statistics and the talent bonus as arguments, so these tests need a world for
// the component but no player save.
class GameOverLines : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
  }
  void TearDown() override { eng::World::Clear(); }
};

TEST_F(GameOverLines, TextsWithTheirBlanks) {
  // The survival rate is (generated - dead + saved) / generated, here (10 - 4 + 1) / 10 = 70 %.
  // The 75 seconds become 01:15.
  auto* s = Stats(75, 120, 9, 4, 1, 10, 1, 3, 2);
  auto lines = GameOverUI::Lines(*s, 0);
  std::vector<std::pair<std::string, std::string>> want = {
      {"textTime", "战斗用时:                        01:15"},
      {"textGold", "获得金币:                        120 枚"},
      {"surviveArmy", "士兵存活率:                    70%"},
      {"beatEnemyCount", "歼灭敌人:                        9 个"},
      {"deadGeneral", "武将受伤:                        1 人"},
      {"slaveCount", "俘虏人数:                        3 人"},
      {"getEquip", "获取装备:                        2 件"},
  };
  // A wrong count stops the test here, before the loop indexes both lists. The comparison is by
  // position, so the order of the lines and their runs of blanks are fixed as well.
  ASSERT_EQ(lines.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(lines[i].field, want[i].first);
    EXPECT_EQ(lines[i].text, want[i].second);
  }
}

TEST_F(GameOverLines, SurvivalLineByDroppedSoldiersAndTalent) {
  // No soldier dropped: no survival line, six lines remain.
  auto none = GameOverUI::Lines(*Stats(5, 0, 0, 0, 0, 0, 0, 0, 0), 20);
  ASSERT_EQ(none.size(), 6u);
  for (auto& l : none) EXPECT_NE(l.field, "surviveArmy");
  // 3 generated, 0 saved, 1 dead: 66 % (floored), with the talent bonus noted.
  auto withTalent = GameOverUI::Lines(*Stats(5, 0, 0, 1, 0, 3, 0, 0, 0), 20);
  // The survival line is third, after time and gold. The bonus of 20 is only noted behind the rate
  // and not added to it; a bonus of 0 leaves the note out.
  EXPECT_EQ(withTalent[2].text, "士兵存活率:                    66%+(天赋加成20%)");
  // Saved soldiers can lift the rate past 100 %.
  auto saved = GameOverUI::Lines(*Stats(5, 0, 0, 1, 2, 4, 0, 0, 0), 0);
  // Here (4 - 1 + 2) / 4 gives 125 %, and the result is not capped.
  EXPECT_EQ(saved[2].text, "士兵存活率:                    125%");
}

// ---------------------------------------------------------------- the screen over a save

class GameOverScreen : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    // The end screens must be registered before Build can create them by name.
    GameScripts::UI::RegisterEndScreens();
    // The restart action is static and decides whether the restart button shows, so a value left
    // by another test would change the outcome.
    GameOverUI::onRestart = nullptr;
    // These static hooks capture the fixture. TearDown resets them, as a later call would
    // otherwise reach a destroyed object.
    GameOverUI::playAudio = [this](const std::string& n) { effects.push_back({n, frame}); };
    GameFinishedUI::showPage = [this](const ContentInfo& p) { finishedPages.push_back(p); };
    canvas = eng::GameObject::Create("uiRoot");
  }
  void TearDown() override {
    GameOverUI::playAudio = nullptr;
    GameFinishedUI::showPage = nullptr;
    eng::World::Clear();
    RulesTest::TearDown();
  }
  // Creates a screen by its registered name under the canvas, activates it and runs OnInit.
  // OnEnter is left to the tests, because its arguments are what they vary.
  template <class T>
  T* Build(const char* name) {
    auto* go = GameScripts::Config::GameConfig::Instance().CreateUI(name, canvas);
    EXPECT_TRUE(go);
    go->SetActive(true);
    auto* ui = go->GetComponent<T>();
    ui->OnInit(GameScripts::UI::EmptyArgs());
    return ui;
  }
  // One step is 20 ms of game time, so 50 steps make a second. The counter rises after the step,
  // which gives a sound played during a step the number of that step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      eng::App::Step(1);
      ++frame;
    }
  }
  // An unset reference counts as not shown. Only the text's own active flag is read, not that of
  // its parents.
  bool Shown(eng::Ref<eng::ui::Text>& t) { return t && t->gameObject()->activeSelf(); }

  eng::GameObject* canvas = nullptr;
  std::vector<std::pair<std::string, int>> effects;  // (sound, frame)
  std::vector<ContentInfo> finishedPages;
  int frame = 0;
};

TEST_F(GameOverScreen, RevealsLinesApartAndShowsBackLast) {
  auto* ui = Build<GameOverUI>(GameOverUI::kName);
  auto* s = Stats(30, 50, 2, 0, 0, 0, 0, 0, 1);
  // The arguments are the statistics followed by the victory flag. The flag picks the picture
  // through alterSucc: 1 for a victory, 0 for a defeat.
  ui->OnEnter(UIArgs{s, true});
  EXPECT_FALSE(ui->btnBack->gameObject()->activeSelf());
  EXPECT_EQ(ui->alterSucc->Index(), 1);
  // 200 steps are 4 s, well beyond the 1.5 s that six lines at 250 ms need, so the back button
  // must have appeared by then.
  Steps(200);
  // Six lines (no soldiers dropped), each with the score sound, 250 ms (12 or 13 steps of 20 ms) apart.
  ASSERT_EQ(effects.size(), 6u);
  for (auto& [name, f] : effects) EXPECT_EQ(name, "score");
  for (size_t i = 1; i < effects.size(); ++i) {
    int gap = effects[i].second - effects[i - 1].second;
    // 250 ms are 12.5 steps, so a gap rounds to 12 or 13; the upper limit allows one step more.
    EXPECT_GE(gap, 12) << i;
    EXPECT_LE(gap, 14) << i;
  }
  EXPECT_FALSE(Shown(ui->surviveArmy));
  EXPECT_TRUE(Shown(ui->textTime));
  EXPECT_TRUE(Shown(ui->getEquip));
  EXPECT_EQ(ui->getEquip->text, "获取装备:                        1 件");
  EXPECT_TRUE(ui->btnBack->gameObject()->activeSelf());
  // No restart action: no restart button.
  EXPECT_FALSE(ui->btnRestart->gameObject()->activeSelf());
}

TEST_F(GameOverScreen, PrisonersJoinRecruitsOnlyAfterVictory) {
  auto* ui = Build<GameOverUI>(GameOverUI::kName);
  int before = S().Human()->value();
  // The booking happens within OnEnter, so no steps are needed. The same screen is entered twice
  // with four prisoners each time, and only the second entry, the victory, adds them.
  ui->OnEnter(UIArgs{Stats(10, 0, 0, 0, 0, 0, 0, 4, 0), false});
  EXPECT_EQ(S().Human()->value(), before);
  EXPECT_EQ(ui->alterSucc->Index(), 0);
  ui->OnEnter(UIArgs{Stats(10, 0, 0, 0, 0, 0, 0, 4, 0), true});
  EXPECT_EQ(S().Human()->value(), before + 4);
}

TEST_F(GameOverScreen, WithoutStatisticsStaysEmpty) {
  auto* ui = Build<GameOverUI>(GameOverUI::kName);
  // The first argument is a string where the statistics belong. The screen then reveals no lines
  // and plays no sound, even though the flag says victory.
  ui->OnEnter(UIArgs{std::string("nothing"), true});
  Steps(100);
  EXPECT_TRUE(effects.empty());
  EXPECT_FALSE(Shown(ui->textTime));
}

TEST_F(GameOverScreen, TalentBonusFromOwnedMedicine) {
  EXPECT_EQ(GameOverUI::MedicineTalentRatio(), 0);
  GameScripts::AutoGenerated::TalentTable::Line l;
  l.ID = "现代医术";
  // The level is the index into this list, with entry 0 standing for a talent not owned. Level 2
  // therefore gives 20.
  l.affectValue = {0, 10, 20, 30};
  l.maxLevel = 3;
  auto asset = RulesAsset();
  asset->talents.push_back(l);
  TableAsset::SetInstance(asset);
  OwnTalent("现代医术", 2);
  EXPECT_EQ(GameOverUI::MedicineTalentRatio(), 20);
}

// ---------------------------------------------------------------- the ending

class GameFinishedScreen : public GameOverScreen {
 protected:
  void SetUp() override {
    GameOverScreen::SetUp();
    // The data directory is shared by the whole process, so the old one is kept and put back in
    // TearDown for the tests that follow.
    previousData = eng::Assets::DataDir();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
  }
  void TearDown() override {
    eng::Assets::SetDataDir(previousData);
    GameOverScreen::TearDown();
  }
  std::string previousData;
};

TEST_F(GameFinishedScreen, JumpShowsOnePage) {
  // Starting from 0 makes the change visible: entering the ending raises the remaining rounds to
  // 1.
  S().IntrudeRemainRound()->value(0);
  auto* ui = Build<GameFinishedUI>(GameFinishedUI::kName);
  ui->OnEnter(GameScripts::UI::EmptyArgs());
  EXPECT_EQ(S().IntrudeRemainRound()->value(), 1);
  EXPECT_TRUE(ui->btnJump->gameObject()->activeSelf());
  // The clip starts after a wait of 2 s, so at 3 s it has been running for about one second and
  // the jump has to interrupt it.
  Steps(150);  // 3 s: the clip is playing
  ASSERT_TRUE(ui->videoPlayer->isPlaying());
  ui->btnJump->onClick.Invoke();
  EXPECT_FALSE(ui->btnJump->gameObject()->activeSelf());
  // Calling the handler directly gets past the hidden button, so the single page must come from
  // the handler's own guard.
  ui->OnClickJump();  // a second press (or a key) queues nothing more
  Steps(100);
  ASSERT_EQ(finishedPages.size(), 1u);
  EXPECT_EQ(finishedPages[0].content, GameFinishedUI::ClosingText());
  EXPECT_TRUE(finishedPages[0].showMask);
  EXPECT_TRUE((bool)finishedPages[0].yesBtn);
}

TEST_F(GameFinishedScreen, NaturalEndShowsOnePageAndHidesJump) {
  auto* ui = Build<GameFinishedUI>(GameFinishedUI::kName);
  ui->OnEnter(GameScripts::UI::EmptyArgs());
  Steps(50 * 20);  // 20 s: 2 s wait and the 16 s clip
  ASSERT_EQ(finishedPages.size(), 1u);
  EXPECT_FALSE(ui->btnJump->gameObject()->activeSelf());
  // The clip's end has already shown the page, so a late jump must count as a repeat and add none.
  ui->OnClickJump();
  EXPECT_EQ(finishedPages.size(), 1u);
}

TEST_F(GameFinishedScreen, JumpBeforeTheClipStartsKeepsItStill) {
  auto* ui = Build<GameFinishedUI>(GameFinishedUI::kName);
  ui->OnEnter(GameScripts::UI::EmptyArgs());
  // The jump falls into the 2 s wait, when there is no running clip to stop; the pending start has
  // to be called off instead.
  ui->OnClickJump();
  // 20 s reach past the moment the clip would have ended at 18 s, so a second page from a natural
  // end would show up in the count.
  Steps(50 * 20);
  EXPECT_EQ(finishedPages.size(), 1u);
  EXPECT_FALSE(ui->videoPlayer->isPlaying());
}

}  // namespace
