// The storage rules: result codes and what they change, in their order of tests; equipment
// storage and sale prices.
#include <gtest/gtest.h>

#include <functional>

#include "data/records/RecordJson.h"
#include "tests/data/RulesFixture.h"

using namespace rulestest;
using GameScripts::UI::Components::FeatureData;

namespace {

class RulesStorageTest : public RulesTest {};

// What a rule may have changed.
struct Observed {
  int gold, human, squad0, traits0, traitLevel0, quality, souls;
  // Compares all members, so a case also fails when a rule changes something it should have left
  // alone.
  bool operator==(const Observed&) const = default;
};

// Lets the test library print both sides of a failed comparison by name.
std::ostream& operator<<(std::ostream& o, const Observed& s) {
  return o << "{gold " << s.gold << ", human " << s.human << ", squad0 " << s.squad0 << ", traits " << s.traits0
           << ", trait level " << s.traitLevel0 << ", quality " << s.quality << ", souls " << s.souls << "}";
}

struct Start {
  int gold = 0, human = 0, squad0 = 0;
  std::vector<int> traitLevels;  // general 0's traits (ids f1, f2, f3...) at these levels
  int quality = -1, souls = 0;   // general record of "guanyu"; quality -1: none
};

struct Case {
  const char* name;
  Start start;
  // Runs the rule under test. The starting state is set from outside, so the function holds just
  // the call itself.
  std::function<Result(StorageDataManager&)> act;
  Result result;
  Observed after;
};

TEST_F(RulesStorageTest, ResultCodesAndTheirOrder) {
  auto trainArmy = [](StorageDataManager& s) { return s.TryTrainArmy(0); };
  auto trainFeature = [](StorageDataManager& s) { return s.TryTrainFeature(0); };
  auto upgradeFirst = [](StorageDataManager& s) { return s.TryUpgradeFeature(s.generalData().generalCharacterInfos[0], 0); };
  auto upgradeF3 = [](StorageDataManager& s) { return s.TryUpgradeFeature(0, "f3"); };
  auto raise = [](StorageDataManager& s) { return s.TryUpgradeGeneralLevel("guanyu"); };
  // The order of tests inside a rule shows where two reasons for refusal meet. Training a trait
  // reports the limit of five before missing gold, but upgrading one reports missing gold before
  // the last level or a trait not held. Raising a general looks at the top quality first, then
  // gold, then souls. A refusal leaves gold, recruits and souls as they were.
  const Case cases[] = {
      {"cost 0", {}, [](StorageDataManager& s) { return s.TryCost(0); }, Result::Success, {0, 0, 0, 0, -1, -1, 0}},
      {"cost short", {.gold = 499}, [](StorageDataManager& s) { return s.TryCost(500); }, Result::AssetNotEnough, {499, 0, 0, 0, -1, -1, 0}},
      {"cost exact", {.gold = 500}, [](StorageDataManager& s) { return s.TryCost(500); }, Result::Success, {0, 0, 0, 0, -1, -1, 0}},
      {"train squad 29 of 30", {.human = 3, .squad0 = 29}, trainArmy, Result::Success, {0, 2, 30, 0, -1, -1, 0}},
      {"train full squad, recruits to spare", {.human = 3, .squad0 = 30}, trainArmy, Result::LevelAlreadyMax, {0, 3, 30, 0, -1, -1, 0}},
      {"train squad without recruits", {.squad0 = 3}, trainArmy, Result::AssetNotEnough, {0, 0, 3, 0, -1, -1, 0}},
      {"train trait, five held, no gold", {.traitLevels = {0, 0, 0, 0, 0}}, trainFeature, Result::LevelAlreadyMax, {0, 0, 0, 5, 0, -1, 0}},
      {"train trait without gold", {.gold = 499}, trainFeature, Result::AssetNotEnough, {499, 0, 0, 0, -1, -1, 0}},
      {"train trait", {.gold = 600}, trainFeature, Result::Success, {100, 0, 0, 1, 0, -1, 0}},
      {"last level, no gold", {.gold = 99, .traitLevels = {2}}, upgradeFirst, Result::AssetNotEnough, {99, 0, 0, 1, 2, -1, 0}},
      {"last level with gold", {.gold = 100, .traitLevels = {2}}, upgradeFirst, Result::LevelAlreadyMax, {100, 0, 0, 1, 2, -1, 0}},
      {"upgrade trait", {.gold = 150, .traitLevels = {1}}, upgradeFirst, Result::Success, {50, 0, 0, 1, 2, -1, 0}},
      {"upgrade trait not held", {.gold = 100, .traitLevels = {0}}, upgradeF3, Result::NotFound, {100, 0, 0, 1, 0, -1, 0}},
      {"trait not held, no gold: gold first", {.gold = 0, .traitLevels = {0}}, upgradeF3, Result::AssetNotEnough, {0, 0, 0, 1, 0, -1, 0}},
      {"raise: gold but no souls", {.gold = 500}, raise, Result::SoleNotEnough, {500, 0, 0, 0, -1, 0, 0}},
      {"raise: neither: gold first", {.gold = 0}, raise, Result::AssetNotEnough, {0, 0, 0, 0, -1, 0, 0}},
      {"raise at quality 3", {.gold = 0, .quality = 3}, raise, Result::LevelAlreadyMax, {0, 0, 0, 0, -1, 3, 0}},
      {"raise 0 to 1", {.gold = 600, .quality = 0, .souls = 2}, raise, Result::Success, {100, 0, 0, 0, -1, 1, 1}},
      {"raise 2 to 3", {.gold = 2000, .quality = 2, .souls = 3}, raise, Result::Success, {0, 0, 0, 0, -1, 3, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = S();
    auto general = s.generalData().generalCharacterInfos[0];
    s.Gold()->value(c.start.gold);
    s.Human()->value(c.start.human);
    s.armysData()->armyInfos[0]->ArmyCount(c.start.squad0);
    // Starts the general with an empty trait list, so the count in the result comes from this case
    // alone.
    general->featureDatas.emplace();
    // The ids alternate between f1 and f2, so "f3" is not held in any case, which the two cases
    // for a missing trait rely on.
    for (size_t i = 0; i < c.start.traitLevels.size(); ++i)
      general->featureDatas->push_back(FeatureData{"f" + std::to_string(i % 2 + 1), c.start.traitLevels[i]});
    // Quality -1 leaves the record alone. Raising creates a missing record, and the clean-up below
    // blanks it without removing it, so the cases that expect -1 afterwards have to stand before
    // the first raise in the table.
    if (c.start.quality >= 0) {
      s.AddGeneralSole("guanyu", c.start.souls);
      s.GetGeneralRecord("guanyu")->quality = c.start.quality;
    }
    Script({50});  // no double training (10 % chance)

    EXPECT_EQ(c.act(s), c.result);
    // Looked up after the action, since a raise may just have created the record.
    auto* rec = s.GetGeneralRecord("guanyu");
    Observed after{s.Gold()->value(),
                   s.Human()->value(),
                   s.armysData()->armyInfos[0]->ArmyCount(),
                   (int)general->featureDatas->size(),
                   general->featureDatas->empty() ? -1 : general->featureDatas->front().level,
                   rec ? rec->quality : -1,
                   rec ? rec->soleCount : 0};
    EXPECT_EQ(after, c.after);

    // Undo for the next case.
    general->featureDatas.reset();
    // Resets quality and souls to those of a new record, because the same storage serves the next
    // case.
    if (rec) *rec = GameScripts::GameData::GeneralRecord{};
  }
}

TEST_F(RulesStorageTest, ZeroCostAndFailedRaiseWriteNothing) {
  auto& s = S();
  EXPECT_EQ(s.TryCost(0), Result::Success);
  // A cost of 0 succeeds without touching the gold counter, so the record file is not even
  // created.
  EXPECT_EQ(Files().count("player/storage/NormalItem"), 0u);
  s.Gold()->value(500);
  // Taken after the gold is set and before the raise, so a difference could come only from the
  // refused raise.
  auto records = ReadRecord("player/storage/GeneralRecord");
  EXPECT_EQ(s.TryUpgradeGeneralLevel("zhaoyun"), Result::SoleNotEnough);
  EXPECT_EQ(s.Gold()->value(), 500);
  ASSERT_NE(s.GetGeneralRecord("zhaoyun"), nullptr);  // made, not yet written
  EXPECT_EQ(ReadRecord("player/storage/GeneralRecord"), records);
}

// One payment of 500 trains two traits when the double chance hits. They must come from different
// rows, and both start at level 0.
TEST_F(RulesStorageTest, TrainingTwoTraitsDrawsTwoDifferentRows) {
  auto& s = S();
  s.Gold()->value(500);
  Script({5, 0.0, 0.0});  // the 10 % double chance hits; the shuffle rotates the rows
  ASSERT_EQ(s.TryTrainFeature(1), Result::Success);
  auto& fs = *s.generalData().generalCharacterInfos[1]->featureDatas;
  ASSERT_EQ(fs.size(), 2u);
  EXPECT_NE(fs[0].id, fs[1].id);
  EXPECT_EQ(fs[0].level, 0);
  EXPECT_NE(ReadRecord("player/storage/GeneralData").find("\"f"), std::string::npos);
}

TEST_F(RulesStorageTest, QualityRaiseAdvancesItsTask) {
  auto& s = S();
  s.Gold()->value(500);
  s.AddGeneralSole("guanyu", 1);
  ASSERT_EQ(s.TryUpgradeGeneralLevel("guanyu"), Result::Success);
  // The raise also moves the task on, so callers need not report it separately.
  EXPECT_EQ(s.GetTaskData("天下无双2")->reapLevel, 1);
  EXPECT_NE(ReadRecord("player/storage/GeneralRecord").find("\"quality\":1"), std::string::npos)
      << ReadRecord("player/storage/GeneralRecord");
}

TEST_F(RulesStorageTest, SellPricesInSinglePrecision) {
  struct Sale {
    int talentLevel;  // -1: not owned
    int level;
    int gain;
  };
  // The row's cost is 100, and levels 0, 1 and 2 sell for 100, 150 and 200. Talent level 1
  // multiplies by 1.2, so 200 becomes 240, and level 2 by 1.4. The last sale depends on float
  // arithmetic: 150 × 1.4f rounds to 210, while the same float factor widened to double gives
  // 209.999996, which a cut to int turns into 209.
  const Sale sales[] = {{-1, 2, 200}, {1, 2, 240}, {-1, 0, 100}, {-1, 1, 150}, {2, 1, 210}};
  for (auto& c : sales) {
    SCOPED_TRACE(c.talentLevel * 10 + c.level);
    // A new manager for each sale, so the talent of one row does not raise the price in the next.
    root->talentDataManager = std::make_shared<TalentDataManager>("player");
    if (c.talentLevel >= 0) OwnTalent("拍卖光环", c.talentLevel);
    auto& s = S();
    s.Gold()->value(0);
    s.AddEquip("铁剑", "Melee1H", c.level);
    // Clears what the set-up may have played, so the count below covers the sale alone.
    sounds.clear();
    s.SellEquip("铁剑", c.level);
    EXPECT_EQ(s.Gold()->value(), c.gain);
    // The piece sold was the only one, so the whole stack goes with it.
    EXPECT_EQ(s.GetEquip("铁剑"), nullptr);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, ConstData::Instance().audio_gold);
    EXPECT_FLOAT_EQ(sounds[0].second, 0.5f);
  }
}

// The stack exists but has pieces at level 2 alone. An empty level, a level far past the counts
// and an unknown id are all refused. No gold, sound or write may come of it, and no count may drop
// below 0.
TEST_F(RulesStorageTest, SellingOrRemovingALevelWithoutPiecesIsRefused) {
  auto& s = S();
  s.AddEquip("铁剑", "Melee1H", 2);
  s.Gold()->value(7);
  // Read after the piece is added, as the text that the refused calls must leave as it is.
  auto record = ReadRecord("player/storage/EquipItem");
  sounds.clear();
  s.SellEquip("铁剑", 1);  // holds none at level 1
  EXPECT_EQ(s.Gold()->value(), 7);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(s.Remove("铁剑", 1));
  EXPECT_FALSE(s.Remove("铁剑", 99));
  EXPECT_FALSE(s.Remove("无此物", 0));
  s.SellEquip("无此物", 0);
  EXPECT_EQ(s.GetEquip("铁剑")->levelCounts[1]->Value(), 0);
  EXPECT_EQ(ReadRecord("player/storage/EquipItem"), record);
  EXPECT_TRUE(eng::Log::Contains("没有可出售的装备"));
}

TEST_F(RulesStorageTest, AddingAndRemovingPieces) {
  auto& s = S();
  EXPECT_TRUE(s.AddEquip("铁剑", "Melee1H", 1));
  // The result tells whether the id was new, not whether the piece was stored: this call returns
  // false and the count still rises to 2.
  EXPECT_FALSE(s.AddEquip("铁剑", "Melee1H", 1));
  EXPECT_FALSE(s.AddEquip("铁剑", "Melee1H", 3));
  auto sword = s.GetEquip("铁剑");
  EXPECT_EQ(sword->levelCounts[1]->Value(), 2);
  EXPECT_EQ(sword->levelCounts[3]->Value(), 1);
  EXPECT_NE(ReadRecord("player/storage/EquipItem").find("铁剑"), std::string::npos);

  // Merging stacks: counts add up into the held stack; a new id is stored as it is.
  auto more = GameScripts::GameData::EquipItem::Create("铁剑", "Melee1H", 1);
  auto helmet = GameScripts::GameData::EquipItem::Create("铁盔", "Helmet", 0);
  s.AddEquips({more, helmet});
  // Read through the pointer fetched before the merge, which shows that the held stack itself is
  // updated and not replaced.
  EXPECT_EQ(sword->levelCounts[1]->Value(), 3);
  // Compares pointers: the stack passed in becomes the stored one, so later changes to it are
  // changes to the storage.
  EXPECT_EQ(s.GetEquip("铁盔"), helmet);
  EXPECT_EQ(s.EquipCount(), 2);

  // Removing the only piece drops the stack.
  EXPECT_TRUE(s.Remove("铁盔", 0));
  EXPECT_EQ(s.GetEquip("铁盔"), nullptr);
  EXPECT_EQ(s.EquipCount(), 1);
  EXPECT_EQ(ReadRecord("player/storage/EquipItem").find("铁盔"), std::string::npos);
}

// Both pieces go to a level the stack had no count for. The first makes the count and the second
// changes it, and that change has to be saved as well; otherwise the file would still say 1.
TEST_F(RulesStorageTest, PiecesAtALevelTheStackLackedAreWrittenEveryTime) {
  auto& s = S();
  auto old = GameScripts::GameData::EquipItem::Create("旧盾", "Shield", 0);
  old->levelCounts.resize(1);  // a stack kept from fewer quality colours
  s.AddEquips({old});
  EXPECT_FALSE(s.AddEquip("旧盾", "Shield", 2));
  EXPECT_FALSE(s.AddEquip("旧盾", "Shield", 2));
  // Parses the stored text rather than asking the storage, because the value in memory would be 2
  // even if the second write were missing.
  auto stored = GameScripts::Json::FromJson<StorageDataManager::Equips>(ReadRecord("player/storage/EquipItem"));
  auto* shield = stored.find("旧盾");
  ASSERT_TRUE(shield && *shield);
  ASSERT_GT((*shield)->levelCounts.size(), 2u);
  EXPECT_EQ((*shield)->levelCounts[2]->Value(), 2);
}

TEST_F(RulesStorageTest, LooksAndSquadCounts) {
  auto& s = S();
  // Sets look, name and equipment of the squad in one call; the index comes first and the level
  // last.
  s.ChangeArmyEquip(2, "{\"look\":\"new\"}", "弓兵", "Bow", 3);
  auto& squad = s.armysData()->armyInfos[2];
  EXPECT_EQ(squad->name, "弓兵");
  ASSERT_EQ(squad->equipDatas.size(), 1u);
  EXPECT_EQ(squad->equipDatas[0].level, 3);
  s.ChangePlayerEquip("{\"look\":\"hero2\"}", "Bow", 1);
  // The same type again replaces the level of the entry already held, so the list keeps one entry
  // and the later look wins.
  s.ChangePlayerEquip("{\"look\":\"hero3\"}", "Bow", 2);
  auto& hero = s.playerData().playerCharacterInfo;
  EXPECT_EQ(hero->path, "{\"look\":\"hero3\"}");
  ASSERT_EQ(hero->equipDatas.size(), 1u);
  EXPECT_EQ(hero->equipDatas[0].level, 2);
  EXPECT_NE(ReadRecord("player/storage/PlayerData").find("hero3"), std::string::npos);

  // The count is held between 0 and the limit of 30: adding 40 ends at 30, and taking 45 from that
  // ends at 0 instead of -15.
  s.AddArmy(1, 40);
  EXPECT_EQ(s.armysData()->armyInfos[1]->ArmyCount(), 30);
  s.AddArmy(1, -45);
  EXPECT_EQ(s.armysData()->armyInfos[1]->ArmyCount(), 0);
  EXPECT_EQ(s.TryTrainArmy(7), Result::NotFound);  // a bad index is refused, not a crash
}

}  // namespace
