// Which writes of the records save, which raise their event, and in which order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/managers/GeneralData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/EquipItem.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/records/NormalItem.h"
#include "data/records/RecordJson.h"
#include "tests/data/RecordsFixture.h"

using namespace GameScripts::UI::Components;
using namespace GameScripts::GameData;
using GameScripts::Handler;
using GameScripts::PropertyChangeType;

namespace {

// Everything a case's record reported, in order: "save" or "event <value>".
struct Journal {
  // Saves and events share one list, so a case can check their order relative to each other as
  // well as their number.
  std::vector<std::string> lines;
  // The callback keeps a pointer to this journal, so the journal must outlive the records wired to
  // it; the test declares it before running the case.
  std::function<void()> Saver() {
    return [this] { lines.push_back("save"); };
  }
  Handler<int> Listener() {
    return Handler<int>(this, "listen", [this](const int& v) { lines.push_back("event " + std::to_string(v)); });
  }
};

struct SetterCase {
  const char* name;
  std::function<void(Journal&)> run;  // builds a wired record, changes it
  std::vector<std::string> expected;
};

// Builds a squad whose starting counts are already in place when the callbacks are attached. Set
// later, they would add lines of their own to the journal and blur what the case itself caused.
std::shared_ptr<ArmyCharacterInfo> Squad(Journal& j, int count, int saved) {
  auto s = std::make_shared<ArmyCharacterInfo>();
  s->ArmyCount(count);
  s->ArmySavedCount(saved);
  s->updateFunc(j.Saver());
  s->onArmyCountChanged.On(j.Listener());
  return s;
}
// Follows the same order as Squad: the value first, then the save callback and the listener, so
// the journal starts empty.
std::shared_ptr<NormalItem> Counter(Journal& j, int value) {
  auto c = NormalItem::Create("Gold");
  c->value(value);
  c->updateFunc(j.Saver());
  c->onChanged.On(j.Listener());
  return c;
}

class SetterTest : public ::testing::TestWithParam<SetterCase> {};

// The records report into the journal while the case runs, and the whole list is compared, so an
// extra save or event fails the case just as a missing one does.
TEST_P(SetterTest, SavesAndNotifiesAsSpecified) {
  Journal j;
  GetParam().run(j);
  EXPECT_EQ(j.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SetterTest,
    ::testing::Values(
        SetterCase{"LevelEqualStillSaves", [](Journal& j) {
                     CharacterInfo c;
                     c.updateFunc(j.Saver());
                     c.Level(0);
                   }, {"save"}},
        SetterCase{"ExpSaves", [](Journal& j) {
                     CharacterInfo c;
                     c.updateFunc(j.Saver());
                     c.Exp(12);
                     // The same value again is saved again: this setter does not compare with the
                     // old value, unlike ArmyCount and the counter's value further down.
                     c.Exp(12);
                   }, {"save", "save"}},
        SetterCase{"ArmyCountEqualIsSilent", [](Journal& j) { Squad(j, 5, 0)->ArmyCount(5); }, {}},
        SetterCase{"ArmyCountSavesBeforeNotifying", [](Journal& j) { Squad(j, 5, 0)->ArmyCount(6); },
                   {"save", "event 6"}},
        SetterCase{"ArmySavedCountSavesOnlyOnChange", [](Journal& j) {
                     // The squad already has a saved count of 2, so writing 2 is silent. Writing 3
                     // saves once and raises no event, although a listener is attached to the army
                     // count.
                     auto s = Squad(j, 5, 2);
                     s->ArmySavedCount(2);
                     s->ArmySavedCount(3);
                   }, {"save"}},
        SetterCase{"NotifyRaisesWithoutSaving", [](Journal& j) { Squad(j, 7, 0)->Notify(); }, {"event 7"}},
        SetterCase{"CounterEqualIsSilent", [](Journal& j) { Counter(j, 10)->value(10); }, {}},
        SetterCase{"CounterSavesBeforeNotifying", [](Journal& j) { Counter(j, 10)->value(4); },
                   {"save", "event 4"}},
        SetterCase{"CounterAddItemAddsExactlyOne", [](Journal& j) {
                     // The counter grows by one, 10 to 11, though the item passed in is of another
                     // kind, "Human" on "Gold"; the kind is not checked.
                     auto c = Counter(j, 10);
                     c->Add(*NormalItem::Create("Human"));
                   }, {"save", "event 11"}},
        SetterCase{"CounterAddAmount", [](Journal& j) { Counter(j, 10)->Add(-3); }, {"save", "event 7"}},
        SetterCase{"AddPropUnknownNameStillSaves", [](Journal& j) {
                     GeneralCharacterInfo g;
                     g.updateFunc(j.Saver());
                     // The name matches no stat, so all four modifiers stay at 0, but the save
                     // callback still runs.
                     g.AddProp("军团攻击", 5);
                     EXPECT_EQ(g.attachAttack.Value() + g.attachArmyMaxHp.Value() + g.attachMaxHp.Value() +
                                   g.attachArmyAttack.Value(), 0);
                   }, {"save"}},
        SetterCase{"GeneralOnDeadIsHurtAndSaved", [](Journal& j) {
                     GeneralCharacterInfo g;
                     g.updateFunc(j.Saver());
                     g.OnDead();
                     EXPECT_EQ(g.state, GeneralCharacterInfo::State::Hurt);
                   }, {"save"}},
        SetterCase{"PlayerAndSquadOnDeadChangeNothing", [](Journal& j) {
                     PlayerCharacterInfo p;
                     p.updateFunc(j.Saver());
                     p.OnDead();
                     // The squad has a listener too, so the empty journal also rules out an event
                     // on death.
                     Squad(j, 3, 0)->OnDead();
                   }, {}},
        SetterCase{"UpdateEquipSetsTheFirstOfTheTypeThenSaves", [](Journal& j) {
                     CharacterInfo c;
                     // Two entries share the type "Helmet". The update reaches the first, whose
                     // level becomes 3, and leaves the second at 1. "Cape" is not held, so it is
                     // appended as a fourth entry. Both calls save.
                     c.equipDatas = {{"Helmet", 1}, {"Armor", 1}, {"Helmet", 1}};
                     c.updateFunc(j.Saver());
                     c.UpdateEquip("{}", "Helmet", 3);
                     c.UpdateEquip("{}", "Cape", 2);
                     ASSERT_EQ(c.equipDatas.size(), 4u);
                     EXPECT_EQ(c.equipDatas[0].level, 3);
                     EXPECT_EQ(c.equipDatas[2].level, 1);
                     EXPECT_EQ(c.equipDatas[3].type, "Cape");
                   }, {"save", "save"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeated calls for one stat add up in a single Attach entry, 5 + 5 = 10, instead of replacing
// it. No save callback is set here, so AddProp has to work on a record that is not wired.
TEST(RecordsAddProp, AccumulatesOnTheAttachModifierOfTheNamedStat) {
  LeaderCharactereInfo l;
  l.AddProp("攻击", 5);
  l.AddProp("攻击", 5);
  l.AddProp("军团血量", 7);
  l.AddProp("血量", 9);
  ASSERT_NE(l.attachAttack.Find(PropertyChangeType::Attach), nullptr);
  EXPECT_EQ(l.attachAttack.Find(PropertyChangeType::Attach)->value, 10);
  EXPECT_EQ(l.attachAttack.Value(), 10);
  EXPECT_EQ(l.attachArmyMaxHp.Value(), 7);
  EXPECT_EQ(l.attachMaxHp.Value(), 9);
}

// The save callback is attached merely to prove that it is not called; a caller that wants the
// reset state on disk has to write it itself.
TEST(RecordsResetRoundData, RestoresTheRoundStateWithoutSaving) {
  PlayerCharacterInfo p;
  int saves = 0;
  p.updateFunc([&] { ++saves; });
  // Moves a value away from its round state first, so that the 0 below can come only from the
  // reset.
  p.trainProbAttach = 30;
  p.ResetRoundData();
  EXPECT_EQ(p.trainRatio, 1.0f);
  EXPECT_EQ(p.trainProbAttach, 0);
  EXPECT_TRUE(p.canBattle);
  EXPECT_TRUE(p.canTrain);
  EXPECT_EQ(saves, 0);
}

class RecordsEquipTest : public recordstest::RecordsTest {};

// The index into levelCounts is the equipment level, so a piece at level 2 puts its 1 at the third
// place and leaves the other four counts at 0.
TEST_F(RecordsEquipTest, NewStackHoldsOnePieceAtItsLevel) {
  auto e = EquipItem::Create("sword", "Melee1H", 2);
  ASSERT_EQ(e->levelCounts.size(), 5u);
  std::vector<int> counts;
  for (auto& c : e->levelCounts) counts.push_back(c->Value());
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 0, 0}));
  EXPECT_TRUE(e->isUnlocked->Value());
  EXPECT_EQ(e->startUnlockTime->Value(), 0);
}

TEST_F(RecordsEquipTest, WiringFillsNullCountsAndSavesOncePerSubscription) {
  auto e = GameScripts::Json::FromJson<EquipItem>(
      R"({"type":"Helmet","isUnlocked":{"Value":true,"HasValue":true},"startUnlockTime":{"Value":0,"HasValue":true},)"
      R"("levelCounts":[null,{"Value":2,"HasValue":true},null],"tableId":"cap","updateFunc":null})");
  ASSERT_EQ(e.levelCounts.size(), 3u);
  EXPECT_EQ(e.levelCounts[0], nullptr);
  int saves = 0;
  // The save callback is in place before OnAdded, because the subscriptions made there fire at
  // once and those first calls are part of the count.
  e.updateFunc([&] { ++saves; });
  e.OnAdded();
  EXPECT_EQ(saves, 2 + 3);  // unlock state, unlock time and every count deliver their value at once
  // A null count at level 0 is filled with 1, whereas the null at level 2 becomes 0; the stored 2
  // between them is left alone.
  EXPECT_EQ(e.levelCounts[0]->Value(), 1);
  EXPECT_EQ(e.levelCounts[1]->Value(), 2);
  EXPECT_EQ(e.levelCounts[2]->Value(), 0);
  e.levelCounts[2]->SetValue(4);
  // Five saves from the wiring plus one for this change; a count subscribed twice would give more.
  EXPECT_EQ(saves, 6);
}

TEST_F(RecordsEquipTest, AddingAStackAddsOnlyTheIndexesItHas) {
  auto a = EquipItem::Create("sword", "Melee1H", 1);
  EquipItem fewer("sword", "Melee1H", 0);
  // Cuts the stack to levels 0 and 1, holding 1 and then 3 pieces. Added to {0, 1, 0, 0, 0} this
  // gives {1, 4, 0, 0, 0}, and the levels it lacks must not be read.
  fewer.levelCounts.resize(2);
  fewer.levelCounts[1]->SetValue(3);
  a->Add(fewer);
  a->Add(7);                           // an amount adds nothing to a stack
  a->Add(*NormalItem::Create("Gold"));  // nor does another kind of item
  std::vector<int> counts;
  for (auto& c : a->levelCounts) counts.push_back(c->Value());
  EXPECT_EQ(counts, (std::vector<int>{1, 4, 0, 0, 0}));
}

TEST_F(RecordsEquipTest, CountsAddedToAWiredStackSaveTheirChanges) {
  auto e = GameScripts::Json::FromJson<EquipItem>(
      R"({"type":"Helmet","levelCounts":[{"Value":1,"HasValue":true}],"tableId":"cap","updateFunc":null})");
  int saves = 0;
  e.updateFunc([&] { ++saves; });
  e.OnAdded();
  // The wired stack has one count and the added one has five, so the missing counts are created
  // here. They need the same subscription as the first, or later changes at those levels would not
  // be saved.
  e.Add(*EquipItem::Create("cap", "Helmet", 3));
  ASSERT_EQ(e.levelCounts.size(), 5u);
  EXPECT_EQ(e.levelCounts[3]->Value(), 1);
  // Adding may itself save, so the check is relative to the number of saves up to this point.
  int before = saves;
  e.levelCounts[3]->SetValue(2);  // a later piece at the new level is written at once
  EXPECT_EQ(saves, before + 1);
}

}  // namespace
