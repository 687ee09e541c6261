// Round slots, training and shop offers, adventure offers, the talk and event queues and the
// leading character's boasts, with scripted random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/GameConst.h"
#include "tests/data/RulesFixture.h"

using namespace rulestest;
using GameScripts::GameConst;
using GameScripts::GameData::RoundItemType;

namespace {

class RulesOffersTest : public RulesTest {};

TEST_F(RulesOffersTest, RoundSlotsCarryWhatTheRoundScreenReads) {
  // The first round of a new game: all battles, every item with its sign, nothing chosen.
  ASSERT_EQ(S().RoundDatas().size(), 4u);
  for (auto& r : S().RoundDatas()) {
    EXPECT_EQ(r->roundItemType, RoundItemType::Battle);
    ASSERT_TRUE(r->roundIndexes.has_value());
    EXPECT_EQ(*r->roundIndexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r->selectIndex, -1);
    EXPECT_FALSE(r->isFinished);
  }
  // The untouched state has to be in the stored text too, not just in memory.
  EXPECT_NE(ReadRecord("player/storage/_roundDatas").find("\"selectIndex\":-1"), std::string::npos);
}

TEST_F(RulesOffersTest, ShopSlotOnlyNearTheInvasion) {
  struct Roll {
    int remain, intruded;
    // The first draw decides whether there is a shop, the second which of the four slots it takes.
    // 49 gives one and 50 does not, so the chance is 50 in 100.
    std::vector<double> draws;
    int shopSlot;  // -1: none
  };
  // At 6 rounds left and nothing intruded yet, even a draw of 0 brings no shop; at 5 it can. With
  // one intrusion behind, a shop is possible at 9 rounds left as well.
  const Roll rolls[] = {{9, 0, {0, 0}, -1}, {6, 0, {0, 0}, -1}, {5, 0, {10, 2}, 2},
                        {5, 0, {60, 2}, -1}, {9, 1, {49, 3}, 3},  {9, 1, {50, 0}, -1}};
  for (auto& r : rolls) {
    SCOPED_TRACE(r.remain * 10 + r.intruded);
    S().IntrudeRemainRound()->value(r.remain);
    S().IntrudedCount()->value(r.intruded);
    Script(r.draws);
    auto slots = S().CreateRoundDatas();
    ASSERT_EQ(slots.size(), 4u);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(slots[(size_t)i]->roundItemType, i == r.shopSlot ? RoundItemType::Shop : RoundItemType::Battle);
  }
}

// Runs without a script, so the draws are random. About 1000 of 2000 rolls should have a shop with
// a standard deviation near 22, so limits 120 away make a chance failure very unlikely while still
// catching a wrong probability.
TEST_F(RulesOffersTest, HalfTheRollsNearTheInvasionHaveAShop) {
  S().IntrudeRemainRound()->value(5);
  int withShop = 0;
  for (int i = 0; i < 2000; ++i) {
    auto slots = S().CreateRoundDatas();
    int shops = (int)std::count_if(slots.begin(), slots.end(), [](auto& s) { return s->roundItemType == RoundItemType::Shop; });
    // A roll may hold one shop at most, which is also what lets the sum count rolls.
    ASSERT_LE(shops, 1);
    withShop += shops;
  }
  EXPECT_GT(withShop, 880);
  EXPECT_LT(withShop, 1120);
}

TEST_F(RulesOffersTest, TrainingOffers) {
  // Groups in table order: q0 {t1, t2}, q1 {t3}, q2 {t4}. The first draw shuffles group 0
  // (1.0 keeps it in order); then one weighted draw in [0, 100) per offer over {80, 15, 5}.
  struct Roll {
    const char* name;
    int talentLevel;  // "特训图书馆占座秘笈": level 1 → 3 offers, level 2 → 12 asked
    std::vector<int> weights;
    std::vector<double> draws;
    std::vector<std::string> offers;
  };
  // With weights {80, 15, 5} a draw of 0 falls in group 0, 85 in group 1 and 99 in group 2. In the
  // second case the first 99 takes t4 and empties group 2, so the next 99 goes on to group 0 and
  // gives t1. When more offers are asked than there are rows, the result ends after the four rows
  // without repeats.
  const Roll rolls[] = {
      {"two offers", -1, {80, 15, 5}, {1.0, 0, 85}, {"t1", "t3"}},
      {"last group emptied wraps to the first", -1, {80, 15, 5}, {1.0, 99, 99}, {"t4", "t1"}},
      {"talent: three distinct", 1, {80, 15, 5}, {1.0, 0, 0, 0}, {"t1", "t2", "t3"}},
      {"more asked than rows", 2, {80, 15, 5}, {1.0}, {"t1", "t2", "t3", "t4"}},
      {"more weights than groups", -1, {0, 0, 0, 100}, {1.0, 99, 99}, {"t4", "t1"}},
  };
  for (auto& r : rolls) {
    SCOPED_TRACE(r.name);
    // A fresh manager per case keeps a talent owned in one row from adding offers in the next.
    root->talentDataManager = std::make_shared<TalentDataManager>("player");
    if (r.talentLevel >= 0) OwnTalent("特训图书馆占座秘笈", r.talentLevel);
    auto c = std::make_shared<ConstData>();
    c->trainProbPerLevel = r.weights;
    ConstData::SetInstance(c);
    Script(r.draws);
    EXPECT_EQ(S().CreateCurrentTrainDatas(), r.offers);
  }
}

// An empty table has to end in an empty list and a log entry, not in a draw from nothing.
TEST_F(RulesOffersTest, NoTrainingRowsNoOffers) {
  auto a = RulesAsset();
  a->trains.clear();
  TableAsset::SetInstance(a);
  EXPECT_TRUE(S().CreateCurrentTrainDatas().empty());
  EXPECT_TRUE(eng::Log::Contains("特训表为空"));
}

TEST_F(RulesOffersTest, ShopOffers) {
  // Story 1 (三国): q2 rows {铁剑 100, 铁盔 50}, q3 rows {神弓 200, 青龙刀 300}; 外星枪 is another story's.
  // Per offer: quality draw in [0, 10) over {0, 0, 8, 2}, the row, the level draw over {0, 6, 3, 1},
  // the price factor in [5, 15] (an empty script gives 0 for draws and 15 for the factor).
  struct Offer {
    std::string id, type;
    int level, price;
  };
  auto check = [&](const std::vector<Offer>& want) {
    auto got = S().CreateShopItems();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i]->id, want[i].id);
      EXPECT_EQ(got[i]->equipType, want[i].type);
      EXPECT_EQ(got[i]->level, want[i].level);
      EXPECT_EQ(got[i]->price, want[i].price);
      EXPECT_FALSE(got[i]->isSellout);
    }
  };
  // Offer one: quality draw 0 gives q2, row 1 is 铁盔, level draw 9 gives level 3, price 50 × 15 =
  // 750. Offer two: 9 gives q3, row 1 is 青龙刀, 0 gives level 1, price 300 × 5 = 1500. The last two
  // offers run on the empty script: 铁剑 at level 1 for 100 × 15.
  Script({0, 1, 9, 15, 9, 1, 0, 5});
  check({{"铁盔", "Helmet", 3, 750}, {"青龙刀", "Melee2H", 1, 1500}, {"铁剑", "Melee1H", 1, 1500}, {"铁剑", "Melee1H", 1, 1500}});

  OwnTalent("血拼光环", 1);  // prices × 1.2
  // Level draw 6 is the first value past the weight 6 of level 1, so it gives level 2. The price
  // is 50 × 15 × 1.2 = 900.
  Script({0, 1, 6, 15});
  check({{"铁盔", "Helmet", 2, 900}, {"铁剑", "Melee1H", 1, 1800}, {"铁剑", "Melee1H", 1, 1800}, {"铁剑", "Melee1H", 1, 1800}});
}

// Uses unscripted draws and checks each price against its row's own cost. Level 0 has weight 0,
// hence the lower limit of 1.
TEST_F(RulesOffersTest, ShopPricesStayWithinTheirRange) {
  for (int i = 0; i < 200; ++i)
    for (auto& o : S().CreateShopItems()) {
      int cost = GameScripts::AutoGenerated::EquipTable::getline(o->id, o->equipType)->cost;
      ASSERT_GE(o->price, 5 * cost);
      ASSERT_LE(o->price, 15 * cost);
      ASSERT_GE(o->level, 1);
      ASSERT_LE(o->level, 3);
    }
}

TEST_F(RulesOffersTest, AQualityWithoutRowsMakesNoOffer) {
  auto a = RulesAsset();
  std::erase_if(a->equips, [](auto& e) { return e.quality == 3; });
  TableAsset::SetInstance(a);
  Script({9});  // first offer draws quality 3
  // The offer that drew the missing quality is left out and not drawn again, so three of four
  // remain. The others use the empty script's 0 and get quality 2.
  EXPECT_EQ(S().CreateShopItems().size(), 3u);
  EXPECT_TRUE(eng::Log::Contains("商店没有品质 3 的装备可卖"));
}

TEST_F(RulesOffersTest, TalkQueuesRefillWhenUsedUp) {
  auto& s = S();
  s.DutyTalks() = {4};
  s.RemoveDutyTalk();
  // Sorts a copy: a refilled queue must hold each index from 0 once, while its order is random.
  auto duty = s.DutyTalks();
  ASSERT_EQ(duty.size(), GameConst::DutyTalks().size());
  std::sort(duty.begin(), duty.end());
  for (int i = 0; i < (int)duty.size(); ++i) EXPECT_EQ(duty[(size_t)i], i);
  EXPECT_NE(ReadRecord("player/storage/_dutyTalks").find(std::to_string(s.DutyTalks().back())), std::string::npos);

  s.GeneralTalks() = {1, 0};
  s.RemoveGeneralTalk();
  // The entry at the front is the one used up, so 1 goes and 0 stays.
  EXPECT_EQ(s.GeneralTalks(), (std::vector<int>{0}));

  s.RandomEvents() = {2, 1};
  s.RemoveRandomEvent();
  s.RemoveRandomEvent();
  EXPECT_EQ(s.RandomEvents().size(), 3u);  // the three rows of the table, reshuffled
}

// An insert takes a place before the last entry: with one entry it goes in front, with three it
// can land at 0, 1 or 2. An empty queue has no last entry to stay behind, so the new event becomes
// its only one.
TEST_F(RulesOffersTest, InsertedEventsNeverGoLast) {
  auto& s = S();
  s.RandomEvents() = {7};
  s.InsertRandomEvent(1);
  EXPECT_EQ(s.RandomEvents(), (std::vector<int>{1, 7}));
  s.RandomEvents().clear();
  s.InsertRandomEvent(2);
  EXPECT_EQ(s.RandomEvents(), (std::vector<int>{2}));
  std::set<size_t> places;
  // Enough repeats that each of the three places practically has to come up; a missing place would
  // point to a wrong range.
  for (int i = 0; i < 300; ++i) {
    s.RandomEvents() = {0, 1, 2};
    s.InsertRandomEvent(9);
    auto& q = s.RandomEvents();
    places.insert((size_t)(std::find(q.begin(), q.end(), 9) - q.begin()));
  }
  EXPECT_EQ(places, (std::set<size_t>{0, 1, 2}));
  EXPECT_NE(ReadRecord("player/storage/_randomEvents").find("9"), std::string::npos);
}

// The queue is emptied as well as the table, so there is neither an entry to remove nor a row to
// refill from.
TEST_F(RulesOffersTest, EmptyEventTableDoesNotCrash) {
  auto a = RulesAsset();
  a->randomevents.clear();
  TableAsset::SetInstance(a);
  S().RandomEvents().clear();
  S().RemoveRandomEvent();
  EXPECT_TRUE(S().RandomEvents().empty());
  EXPECT_TRUE(eng::Log::Contains("随机事件表为空"));
}

TEST_F(RulesOffersTest, BoastsBeforeBattle) {
  const auto& lines = ConstData::Instance().mainRoleTalksBeforeBattle;
  ASSERT_EQ(lines.size(), 74u);
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 74u);
  EXPECT_EQ(lines[0], "刀不锋利，马太瘦，你还不配我和斗");
  EXPECT_EQ(lines[4], "双赢，就是我赢两次，懂？");
  // 73 is the last valid index of the 74 lines, so this also checks the upper end of the draw.
  Script({73});
  EXPECT_EQ(S().GetMainRoleTalk(), lines[73]);
}

// Pushing a finished adventure does two things: it goes into the history, and the current offers
// are drawn again. Both results have to reach their own stored record.
TEST_F(RulesOffersTest, FinishedAdventureRerollsTheOffers) {
  Script({});
  S().PushAdventure({"r1"});
  ASSERT_EQ(S().AdventureDatas().size(), 1u);
  EXPECT_EQ(S().AdventureDatas()[0].id, "r1");
  EXPECT_EQ(S().CurrentAdventures().size(), 2u);  // both faction-war rows
  EXPECT_NE(ReadRecord("player/storage/AdventureData").find("r1"), std::string::npos);
  EXPECT_NE(ReadRecord("player/storage/_currentAdventures").find("r3"), std::string::npos);
}

}  // namespace
