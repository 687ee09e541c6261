// The level battle's fixed rules: the squads kept after a battle, the formation rows and the first
// wave's grid, and the princess task chain that a won normal level walks.
#include <gtest/gtest.h>

#include "scenes/level/GameSceneInitArg.h"
#include "scenes/level/LevelRules.h"

namespace {
namespace R = GameScripts::Game::LevelRules;

TEST(LevelRulesTest, SquadsKeepTheUnsentAndTheLivingWithinZeroAndTheTrainingLimit) {
  struct Case {
    int army, sent, alive, expect;
  };
  // The rule is army - sent + alive, cut to 0..30. 45 - 5 + 5 = 45 is cut to 30, and 5 - 9 + 1 =
  // -3 gives 0, so sending more than the squad holds leaves no negative count.
  const Case cases[] = {{10, 4, 2, 8}, {10, 0, 0, 10}, {10, 10, 0, 0}, {45, 5, 5, 30}, {0, 3, 0, 0}, {5, 9, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(R::SquadAfterBattle(c.army, c.sent, c.alive, 30), c.expect) << c.army << "/" << c.sent << "/" << c.alive;
}

TEST(LevelRulesTest, FormationRowsStandAboveAndBelowTheAnchor) {
  // Without a second argument the rows are 7 apart: 3.9 + 7 = 10.9 and 3.9 - 7 = -3.1. With 2.4
  // the outer rows come to 6.3 and 1.5.
  auto rows = R::FormationRows({9, 3.9f});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FLOAT_EQ(rows[0].y, 10.9f);
  EXPECT_FLOAT_EQ(rows[1].y, 3.9f);
  EXPECT_FLOAT_EQ(rows[2].y, -3.1f);
  auto near = R::FormationRows({9, 3.9f}, 2.4f);
  EXPECT_FLOAT_EQ(near[0].y, 6.3f);
  EXPECT_FLOAT_EQ(near[2].y, 1.5f);
}

TEST(LevelRulesTest, TheFirstWaveFillsColumnsOfNineFromEachRowOutwards) {
  auto rows = R::FormationRows({10, 20});
  struct Case {
    int i;
    float x0, y, x1;  // camp 0 x, both y, camp 1 x
  };
  // Row i mod 3, line (i / 3) mod 3 at -1.7, 0, +1.7, column i / 9 at 1.8 + 2.1 c away from the anchor.
  const Case cases[] = {{0, 11.8f, 25.3f, 8.2f},  {1, 11.8f, 18.3f, 8.2f}, {2, 11.8f, 11.3f, 8.2f},
                        {3, 11.8f, 27.f, 8.2f},   {8, 11.8f, 14.7f, 8.2f}, {9, 13.9f, 25.3f, 6.1f},
                        {26, 16.f, 14.7f, 4.f}};
  for (const auto& c : cases) {
    auto a = R::WaveDropPosition(c.i, rows, 0);
    auto b = R::WaveDropPosition(c.i, rows, 1);
    EXPECT_NEAR(a.x, c.x0, 1e-4) << c.i;
    EXPECT_NEAR(a.y, c.y, 1e-4) << c.i;
    EXPECT_NEAR(b.x, c.x1, 1e-4) << c.i;
    EXPECT_NEAR(b.y, c.y, 1e-4) << c.i;
  }
}

TEST(LevelRulesTest, ThePrincessChainTriesTheLastStepFirstAndStopsAtTheFirstTaken) {
  std::vector<std::string> tried;
  // Makes a callback that logs the ids it is asked about and accepts one. The id is copied into
  // it, so it does not depend on the argument's lifetime; the log is shared by reference.
  auto takes = [&](const std::string& which) {
    return [&, which](const std::string& id) {
      tried.push_back(id);
      return id == which;
    };
  };
  auto step = R::RunPrincessChain(takes("解救公主2"));
  ASSERT_TRUE(step);
  EXPECT_EQ(*step, 1);
  EXPECT_EQ(R::PrincessChain()[1].intrudeRemainRound, 3);
  EXPECT_EQ(tried, (std::vector<std::string>{"解救公主3", "解救公主2"}));
  tried.clear();
  step = R::RunPrincessChain(takes("解救公主1"));
  ASSERT_TRUE(step);
  EXPECT_EQ(R::PrincessChain()[(size_t)*step].intrudeRemainRound, 6);
  EXPECT_EQ(tried.size(), 3u);
  EXPECT_FALSE(R::RunPrincessChain(takes("消灭敌人")));
  EXPECT_EQ(R::PrincessChain()[0].intrudeRemainRound, -1);  // the full invasion countdown
  EXPECT_EQ(std::string(R::PrincessChain()[2].text).rfind("完成任务：解救公主1。", 0), 0u);
}

TEST(LevelRulesTest, TheLeaderStandsInTheFirstRowWithoutAGeneral) {
  GameScripts::Game::TeamSequence s;
  EXPECT_EQ(GameScripts::Game::LeaderRow(s), 2);
  // The value 2 stands for no general in these cases, and the lowest such row is taken: {0, 2, 2}
  // gives 1, not 2.
  s.generaIndexes = {2, 0, 1};
  EXPECT_EQ(GameScripts::Game::LeaderRow(s), 0);
  s.generaIndexes = {0, 2, 2};
  EXPECT_EQ(GameScripts::Game::LeaderRow(s), 1);
}

}  // namespace
