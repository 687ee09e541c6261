// The battle preparation's covers over the enemy lineup, on the real screen over a loaded save: one
// lane other than the leader's starts covered (its cover picture and the shade over its general),
// the reveal fades both, and a reused window covers a lane again with the cover's own picture.
#include <gtest/gtest.h>

#include "camp/cards/RoleHolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run_screens/level/LevelUI.h"
#include "story/TalkBox.h"
#include "tests/run_screens/RoundScreenFixture.h"

namespace {
using namespace GameScripts::UI;
using State = Components::GeneralCharacterInfo::State;

class LevelCovers : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Cards::RegisterRoleCards();
    GameScripts::Game::RegisterUnitTalkBoxes();
    RegisterLevelUI();
  }
  // The player's own lineup stands in for the enemy's.
  LevelItemInfo Level() {
    LevelItemInfo info;
    info.id = "test";
    info.name = "狭路相逢";
    info.enemyRandom = true;
    info.enemyPlayer = S().playerData().playerCharacterInfo;
    for (auto& g : S().generalData().generalCharacterInfos)
      if (g->state == State::OnState) info.enemyGeneralCharacterInfos.push_back(g);
    info.enemyArmyCharacterInfos = S().armysData()->armyInfos;
    return info;
  }
  LevelUI* Enter() { return Open<LevelUI>("LevelUI", {std::any(Level())}); }
  // The lanes whose general is shown behind no cover.
  static int Covered(LevelUI* ui) {
    int covered = -1;
    for (int i = 0; i < 3; ++i) {
      auto* g = ui->hideGroups[(size_t)i].get();
      if (g && g->general->gameObject()->activeSelf()) {
        EXPECT_EQ(covered, -1) << "one lane covered";
        covered = i;
      }
    }
    return covered;
  }
  static void ExpectCoveredAsNew(LevelUI* ui, int lane) {
    auto* g = ui->hideGroups[(size_t)lane].get();
    EXPECT_EQ(g->general->sprite, ui->otherCamp->coverSprite) << "the cover's own picture";
    EXPECT_FLOAT_EQ(g->general->color.a, 1.f);
    EXPECT_TRUE(g->generalMask->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(g->generalMask->color.a, 1.f);
    EXPECT_FALSE(ui->otherCamp->Lane(lane)->generalHolderRoot->activeSelf()) << "the general is hidden";
    for (int i = 0; i < 3; ++i)
      if (i != lane) {
        EXPECT_FALSE(ui->hideGroups[(size_t)i]->generalMask->gameObject()->activeSelf()) << "no shade on lane " << i;
        EXPECT_TRUE(ui->otherCamp->Lane(i)->generalHolderRoot->activeSelf());
      }
  }
};

TEST_F(LevelCovers, OneLaneIsCoveredOnEveryEntryAndTheRevealFadesItsCover) {
  auto* ui = Enter();
  ASSERT_NE(ui, nullptr);
  const int covered = Covered(ui);
  ASSERT_GE(covered, 0);
  EXPECT_FALSE(ui->otherCamp->Lane(covered)->Card()->isMainRole) << "never the leader's lane";
  ExpectCoveredAsNew(ui, covered);

  // The start reveals every lane's general.
  std::vector<eng::Task<void>> reveals;
  for (int i = 0; i < 3; ++i)
    reveals.push_back(ui->ShowGeneral(ui->hideGroups[(size_t)i].get(), ui->otherCamp->Lane(i), ui->selfCamp->Lane(i)));
  for (int i = 0; i < 80 && !reveals[(size_t)covered].IsDone(); ++i) eng::App::Step();
  ASSERT_TRUE(reveals[(size_t)covered].IsDone());
  auto* g = ui->hideGroups[(size_t)covered].get();
  EXPECT_NE(g->general->sprite, ui->otherCamp->coverSprite) << "the revealed cover holds the general's silhouette";
  EXPECT_FLOAT_EQ(g->general->color.a, 0.f);
  EXPECT_FLOAT_EQ(g->generalMask->color.a, 0.f);
  EXPECT_TRUE(ui->otherCamp->Lane(covered)->generalHolderRoot->activeSelf());
  EXPECT_FALSE(ui->selfCamp->Lane(covered)->generalRelation->text.empty()) << "the pair's relation is written";

  // The window is reused by the next encounter: again one lane covered as at first.
  ui_->UnloadUI("LevelUI", false);
  auto* again = Enter();
  ASSERT_EQ(again, ui);
  const int next = Covered(again);
  ASSERT_GE(next, 0);
  ExpectCoveredAsNew(again, next);
}

}  // namespace
