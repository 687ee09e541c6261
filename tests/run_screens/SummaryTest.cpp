// The settlement summary: what it shows against what it books, the one raise of each listed talent
// (capped), the lost piece of the lowest held quality, hidden empty lists and the way back to camp.
#include <gtest/gtest.h>

#include "data/records/EquipItem.h"
#include "data/records/Talent.h"
#include "engine/core/App.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/GameConfig.h"
#include "foundation/RewardLedger.h"
#include "run_screens/events/GeneralEventAffects.h"
#include "run_screens/summary/GeneralEventSummaryUI.h"
#include "tests/data/RulesFixture.h"

namespace {
using namespace rulestest;
using GameScripts::UI::GeneralEventSummaryUI;
using GameScripts::UI::LiquidateData;

class SummaryTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    GameScripts::UI::RegisterSummaryWindows();
    GeneralEventSummaryUI::toCamp = [this] { ++toCamp; };
    auto* go = GameScripts::Config::GameConfig::Instance().CreateUI("GeneralEventSummaryUI", nullptr);
    ASSERT_TRUE(go);
    ui = go->GetComponent<GeneralEventSummaryUI>();
  }
  void TearDown() override {
    GeneralEventSummaryUI::toCamp = nullptr;
    eng::World::Clear();
    RulesTest::TearDown();
  }
  void Enter(const LiquidateData& d) { ui->OnEnter({std::any(d)}); }
  bool Shown(eng::ui::ScrollRect* list) { return list->gameObject()->parent()->activeSelf(); }
  GeneralEventSummaryUI* ui = nullptr;
  int toCamp = 0;
};

TEST_F(SummaryTest, TotalsIncludeTheBoardButOnlyBaseHaloAndEventAreBooked) {
  struct Case {
    int base, halo, event, board;
    int shown, stored;
  };
  const Case cases[] = {{100, 10, 30, 50, 190, 140}, {10, 1, 5, 3, 19, 16}, {0, 0, 0, 7, 7, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const int gold0 = S().Gold()->value(), human0 = S().Human()->value();
    LiquidateData gold;
    gold.baseGold = c.base, gold.haloGold = c.halo, gold.eventGold = c.event, gold.attachGold = c.board;
    Enter(gold);
    EXPECT_EQ(ui->textGold->text, "获得金币：" + std::to_string(c.shown));
    EXPECT_EQ(S().Gold()->value(), gold0 + c.stored);
    LiquidateData human;
    human.baseHuman = c.base, human.haloHuman = c.halo, human.eventHuman = c.event, human.attachHuman = c.board;
    Enter(human);
    EXPECT_EQ(ui->textHuman->text, "征得兵力：" + std::to_string(c.shown));
    EXPECT_EQ(S().Human()->value(), human0 + c.stored);
  }
}

TEST_F(SummaryTest, TalentsRiseOnceCappedAndTheLowestLostQualityGoes) {
  OwnTalent("拍卖光环", 1);
  OwnTalent("血拼光环", 2);  // at its maximum
  LiquidateData d;
  d.upgradedTalents->push_back(T().GetTalent("拍卖光环"));
  d.upgradedTalents->push_back(T().GetTalent("血拼光环"));
  S().AddEquip("铁剑", "Melee1H", 1);
  S().AddEquip("铁剑", "Melee1H", 3);
  S().AddEquip("铁盔", "Helmet", 2);
  d.loseEquips->push_back(S().GetEquip("铁剑"));
  d.loseEquips->push_back(S().GetEquip("铁盔"));
  Enter(d);
  EXPECT_EQ(T().GetTalent("拍卖光环")->level->Value(), 2);
  EXPECT_EQ(T().GetTalent("血拼光环")->level->Value(), 2) << "a talent at its maximum stays";
  auto sword = S().GetEquip("铁剑");
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->levelCounts[1]->Value(), 0) << "the lowest held quality loses its piece";
  EXPECT_EQ(sword->levelCounts[3]->Value(), 1);
  EXPECT_FALSE(S().GetEquip("铁盔")) << "a stack whose last piece goes leaves storage";
  EXPECT_TRUE(Shown(ui->loseEquipRoot.get()));
  EXPECT_TRUE(Shown(ui->upgradeTalentRoot.get()));
  EXPECT_FALSE(Shown(ui->gainEquipRoot.get()));
  EXPECT_TRUE(ui->itemsRoot->activeSelf());
}

TEST_F(SummaryTest, EmptyListsStayHiddenAndClosingLeadsToTheCamp) {
  Enter(LiquidateData::Create(5, 1));
  EXPECT_FALSE(Shown(ui->gainEquipRoot.get()));
  EXPECT_FALSE(Shown(ui->loseEquipRoot.get()));
  EXPECT_FALSE(Shown(ui->upgradeTalentRoot.get()));
  EXPECT_FALSE(ui->itemsRoot->activeSelf());
  EXPECT_FALSE(ui->characterRoot->activeSelf());
  LiquidateData d;
  d.AddPropChange("张飞", "zhangfei", LiquidateData::CharacterPropChangeData::PropertyType::攻击, 12);
  d.gainEquips->push_back(GameScripts::GameData::EquipItem::Create("铁盔", "Helmet", 0));
  Enter(d);
  EXPECT_TRUE(ui->characterRoot->activeSelf());
  EXPECT_EQ(ui->characterRoot->transform().childCount(), 1u);
  EXPECT_TRUE(Shown(ui->gainEquipRoot.get()));
  EXPECT_FALSE(S().GetEquip("铁盔")) << "gained equipment is shown, not stored again";
  ui->OnExit({});
  EXPECT_EQ(toCamp, 1);
}

// The second settlement window books the income once and leaves the gained equipment where the board
// and the events already put it: a found piece and an upgraded stack keep their counts.
TEST_F(SummaryTest, RoundLiquidateStoresNoGainedPieceASecondTime) {
  using GameScripts::UI::RoundLiquidateUI;
  S().AddEquip("铁盔", "Helmet", 0);  // found on the board: stored then, listed as a fresh copy
  S().AddEquip("铁剑", "Melee1H", 2);  // raised by the blacksmith: the stored stack itself is listed
  LiquidateData d;
  d.baseGold = 100;
  d.baseHuman = 10;
  d.gainEquips->push_back(GameScripts::GameData::EquipItem::Create("铁盔", "Helmet", 0));
  d.gainEquips->push_back(S().GetEquip("铁剑"));
  const int gold0 = S().Gold()->value();
  auto* go = GameScripts::Config::GameConfig::Instance().CreateUI("RoundLiquidateUI", nullptr);
  ASSERT_TRUE(go);
  auto* w = go->GetComponent<RoundLiquidateUI>();
  w->OnEnter({std::any(d)});
  for (int i = 0; i < 400; ++i) eng::App::Step();
  EXPECT_EQ(S().Gold()->value(), gold0 + 100);
  EXPECT_EQ(S().GetEquip("铁盔")->levelCounts[0]->Value(), 1);
  EXPECT_EQ(S().GetEquip("铁剑")->levelCounts[2]->Value(), 1);
  EXPECT_TRUE(GameScripts::RewardLedger::Unbalanced().empty());
}

// What the summary shows new is what it stores: the booked income and the events' equipment (stored
// by the event, shown here); the board's amounts were shown on the board's own pages.
TEST_F(SummaryTest, ShownRewardsMatchWhatIsStored) {
  using GameScripts::RewardLedger;
  using GameScripts::UI::GeneralEventAffects;
  RewardLedger::Reset();
  LiquidateData d;
  d.baseGold = 100, d.haloGold = 10, d.eventGold = 30, d.attachGold = 50;
  d.baseHuman = 5;
  GameScripts::UI::Components::GeneralCharacterInfo general;
  GeneralEventAffects::GainEquip(general, d, "any");
  ASSERT_EQ(d.gainEquips->size(), 1u);
  const std::string kind = "equip:" + (*d.gainEquips)[0]->tableId;
  EXPECT_EQ(RewardLedger::StoredTotal(kind), 1) << "the event stores its piece at once";
  EXPECT_EQ(RewardLedger::ShownTotal(kind), 0);
  // A board find of another row.
  const std::string found = (*d.gainEquips)[0]->tableId == "木剑" ? "神弓" : "木剑";
  d.gainEquips->push_back(GameScripts::GameData::EquipItem::Create(found, found == "木剑" ? "Melee1H" : "Bow", 0));
  Enter(d);
  EXPECT_EQ(RewardLedger::ShownTotal("gold"), 140);
  EXPECT_EQ(RewardLedger::StoredTotal("gold"), 140);
  EXPECT_EQ(RewardLedger::ShownTotal("human"), 5);
  EXPECT_EQ(RewardLedger::ShownTotal(kind), 1);
  EXPECT_EQ(RewardLedger::ShownTotal("equip:" + found), 0) << "the board's find showed on its own page";
  EXPECT_TRUE(RewardLedger::Unbalanced().empty());
}

}  // namespace
