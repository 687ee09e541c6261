// Task progress with staged rewards, their pages and the completion callback; histories.
#include <gtest/gtest.h>

#include "foundation/RewardLedger.h"
#include "tests/data/RulesFixture.h"

using namespace rulestest;
using CloseType = GameScripts::GameData::NoticePage::CloseType;

namespace {

class RulesTaskTest : public RulesTest {};

TEST_F(RulesTaskTest, ProgressCases) {
  struct Report {
    const char* task;
    int amount;
  };
  struct Case {
    const char* name;
    std::vector<Report> before;  // earlier reports (their pages closed)
    Report report;
    // False does not mean that nothing changed: 先记 returns false while its prerequisite is open,
    // yet its progress goes to 5. True does not mean a payment either, as 两段 at 2 shows.
    bool result;
    int progress, reapLevel, gold, intrude;
    std::vector<std::string> pages;  // contents of the pages shown by the report
  };
  // The invasion countdown starts at this value. Rows that grant no extra rounds expect it
  // unchanged, while 缓兵 adds 2.
  const int intrude = ConstData::Instance().gameoverRoundCount;
  // 两段 pays 100 at progress 3 and 200 at 5. A single report of 5 passes both stages and shows one
  // page with the sum, 300; reports of 3 and then 2 show 100 and 200 on separate pages. 循环 goes
  // back to progress 0 once paid and drops any excess, so a report of 3 pays 50 once and carries
  // nothing over.
  const Case cases[] = {
      {"two stages in one report", {}, {"两段", 5}, true, 5, 2, 300, intrude, {"完成任务：两段，黄金+300"}},
      {"short of the first stage", {}, {"两段", 2}, true, 2, 0, 0, intrude, {}},
      {"second stage later", {{"两段", 3}}, {"两段", 2}, true, 5, 2, 300, intrude, {"完成任务：两段，黄金+200"}},
      {"prerequisite open", {}, {"后续", 5}, false, 0, 0, 0, intrude, {}},
      {"prerequisite open, counted early", {}, {"先记", 5}, false, 5, 0, 0, intrude, {}},
      {"counted early, paid after the prerequisite", {{"先记", 5}, {"前置", 1}}, {"先记", 0}, true, 5, 1, 80, intrude,
       {"完成任务：先记，黄金+80"}},
      {"prerequisite done", {{"前置", 1}}, {"后续", 2}, true, 2, 1, 70, intrude, {"完成任务：后续，黄金+70"}},
      {"loop starts over", {}, {"循环", 3}, true, 0, 0, 50, intrude, {"完成任务：循环，黄金+50"}},
      {"loop again", {{"循环", 2}}, {"循环", 2}, true, 0, 0, 100, intrude, {"完成任务：循环，黄金+50"}},
      {"no loop: ignored once paid", {{"一次", 2}}, {"一次", 5}, false, 2, 1, 50, intrude, {}},
      {"amount 0 meets a target", {}, {"已满", 0}, true, 3, 1, 30, intrude, {"完成任务：已满，黄金+30"}},
      {"invasion rounds only", {}, {"缓兵", 1}, true, 1, 1, 0, intrude + 2, {}},
      {"unknown task", {}, {"无此任务", 1}, false, 0, 0, 0, intrude, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh save for each case.
    TearDown();
    // Rows reuse task names, so without a new save the second 两段 row would start from progress 5.
    // The pair is called in this order because the framework has already run SetUp and will run
    // TearDown after the last row.
    SetUp();
    auto& s = S();
    for (auto& r : c.before) {
      // Pages of earlier reports are closed here, so that the pages list later holds only those of
      // the report under test.
      s.OnTaskProgress(r.task, r.amount, nullptr);
      while (!pages.empty()) ClosePage();
    }
    int calls = 0;
    bool result = s.OnTaskProgress(c.report.task, c.report.amount, [&] { ++calls; });
    EXPECT_EQ(result, c.result);
    std::vector<std::string> shown;
    // The contents are copied first, because closing a page takes it off the list.
    for (auto& p : pages) shown.push_back(p.content);
    EXPECT_EQ(shown, c.pages);
    EXPECT_EQ(calls, c.pages.empty() ? 1 : 0);  // at once without pages, else when they close
    while (!pages.empty()) ClosePage(CloseType::Time);
    // The count is exactly one on both paths: called at once without pages, or after the last page
    // has closed by its timer.
    EXPECT_EQ(calls, 1);
    // A record comes back even for the unknown task, with progress and stage at 0, so it can be
    // read without a null check.
    auto t = s.GetTaskData(c.report.task);
    EXPECT_EQ(t->progress, c.progress);
    EXPECT_EQ(t->reapLevel, c.reapLevel);
    EXPECT_EQ(s.Gold()->value(), c.gold);
    EXPECT_EQ(s.IntrudeRemainRound()->value(), c.intrude);
  }
}

TEST_F(RulesTaskTest, GoldPageLooksAsItShould) {
  S().OnTaskProgress("两段", 3, nullptr);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].title, "提示");
  EXPECT_TRUE(pages[0].showMask);
  EXPECT_FLOAT_EQ(pages[0].autoCloseTime, 1.25f);
  EXPECT_EQ(S().NeedUpdateTask()->value(), 1);  // a stage is left
  EXPECT_NE(ReadRecord("player/storage/TaskData").find("\"reapLevel\":1"), std::string::npos);
}

// A stage that grants both kinds shows the equipment page first and the gold page second. Closing
// the first must not run the callback yet, or the caller would go on while the gold page is still
// waiting.
TEST_F(RulesTaskTest, GoldAndEquipmentCallBackOnceAfterTheLastPage) {
  int calls = 0;
  ASSERT_TRUE(S().OnTaskProgress("双赏", 1, [&] { ++calls; }));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].title, "完成任务：双赏, 获得装备");
  EXPECT_EQ(pages[0].equipItems.size(), 2u);
  EXPECT_TRUE(pages[0].showMask);
  // Unlike the gold page with its 1.25, the equipment page carries no auto-close time.
  EXPECT_EQ(pages[0].autoCloseTime, 0.f);
  EXPECT_EQ(pages[1].content, "完成任务：双赏，黄金+100");
  // Two different rows of the current story, one piece each at quality 1, now in storage.
  EXPECT_NE(pages[0].equipItems[0]->tableId, pages[0].equipItems[1]->tableId);
  for (auto& e : pages[0].equipItems) {
    EXPECT_EQ(e->levelCounts[1]->Value(), 1);
    ASSERT_NE(S().GetEquip(e->tableId), nullptr);
    EXPECT_NE(e->tableId, "外星枪");
  }
  ClosePage();
  EXPECT_EQ(calls, 0);
  ClosePage(CloseType::Time);
  EXPECT_EQ(calls, 1);
}

// The two pages carry what they grant, and the grant books what it wrote: the same amounts.
TEST_F(RulesTaskTest, RewardPagesCarryWhatTheStageStored) {
  using GameScripts::Reward;
  using GameScripts::RewardLedger;
  // The ledger's totals are static and would otherwise include grants booked by earlier tests.
  RewardLedger::Reset();
  ASSERT_TRUE(S().OnTaskProgress("双赏", 1, nullptr));
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].rewards.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::string kind = "equip:" + pages[0].equipItems[i]->tableId;
    EXPECT_EQ(pages[0].rewards[i], (Reward{kind, 1}));
    EXPECT_EQ(RewardLedger::StoredTotal(kind), 1);
  }
  EXPECT_EQ(pages[1].rewards, (std::vector<Reward>{{"gold", 100}}));
  EXPECT_EQ(RewardLedger::StoredTotal("gold"), 100);
  // The recorder stands in for the box, so nothing is booked as shown yet: the ledger says so.
  EXPECT_EQ(RewardLedger::Unbalanced().size(), 3u);
  // Three kinds are open, two pieces of equipment and the gold. Booking both pages as shown sets
  // 1, 1 and 100 against the same stored amounts, which leaves nothing unbalanced.
  for (auto& p : pages) RewardLedger::Shown(p.rewards, p.title);
  EXPECT_TRUE(RewardLedger::Unbalanced().empty());
}

TEST_F(RulesTaskTest, EquipmentOnlyCallsBackOnConfirm) {
  int calls = 0;
  S().OnTaskProgress("只给装备", 1, [&] { ++calls; });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(calls, 0);
  ClosePage();
  EXPECT_EQ(calls, 1);
}

// With no sink to show pages, the reward is still granted and the callback runs before
// OnTaskProgress returns. Otherwise a caller waiting for it would never go on.
TEST_F(RulesTaskTest, WithoutAMessageBoxTheFlowGoesOn) {
  GameScripts::GameData::DataNotices::SetPageSink(nullptr);
  int calls = 0;
  EXPECT_TRUE(S().OnTaskProgress("双赏", 1, [&] { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(S().Gold()->value(), 100);
}

// Merely asking about a task makes its record and writes it. 已满 starts with progress 3, enough for
// a report of 0 to be paid in ProgressCases, but it does not count as completed before that.
TEST_F(RulesTaskTest, TaskRecordsAreMadeAtFirstUse) {
  EXPECT_FALSE(S().IsTaskCompleted("已满"));
  EXPECT_EQ(S().GetTaskData("已满")->progress, 3);
  EXPECT_NE(ReadRecord("player/storage/TaskData").find("已满"), std::string::npos);
}

// Reading a history makes its record in memory only; activating it writes it to storage, and the
// pointer fetched earlier sees the change. ActiveNewHistory then takes the next inactive entry in
// order, so it skips h2, returns h1 and h3, and has nothing left for the third call.
TEST_F(RulesTaskTest, Histories) {
  auto& s = S();
  auto h = s.GetHistoryData("h2");
  EXPECT_EQ(h->isActive->Value(), 0);
  EXPECT_EQ(ReadRecord("player/storage/History").find("h2"), std::string::npos);  // not yet written
  s.ActiveHistory("h2");
  EXPECT_EQ(h->isActive->Value(), 1);
  EXPECT_NE(ReadRecord("player/storage/History").find("h2"), std::string::npos);
  EXPECT_EQ(s.ActiveNewHistory(), std::optional<std::string>("h1"));
  EXPECT_EQ(s.ActiveNewHistory(), std::optional<std::string>("h3"));
  EXPECT_EQ(s.ActiveNewHistory(), std::nullopt);
}

}  // namespace
