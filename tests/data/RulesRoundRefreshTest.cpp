// A new round on a loaded save: exactly the records the round touches are rewritten with new
// contents, and a reload gives back what the round made.
#include <gtest/gtest.h>

#include <map>

#include "tests/data/RulesFixture.h"

using namespace rulestest;
using GameScripts::GameData::RoundItemType;

namespace {

class RulesRoundRefreshTest : public RulesTest {
 protected:
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> out;
    for (auto& key : Files()) out[key] = ReadRecord(key);
    return out;
  }
};

TEST_F(RulesRoundRefreshTest, ChangesExactlyTheRoundRecords) {
  auto& s = S();
  // A round in progress: trained, researching, an event seen, a slot played, offers taken.
  s.playerData().playerCharacterInfo->trainedCount = 2;
  for (auto& g : s.generalData().generalCharacterInfos) g->trainedCount = 1;
  s.UpdatePlayer();
  s.UpdateGenerateRoles();
  auto talent = T().GetOrAddTalent("血拼光环", nullptr);
  talent->upgradeRestRound->SetValue(2);
  s.EventSign()->value(1);
  s.RoundDatas()[1]->selectIndex = 2;
  s.RoundDatas()[1]->isFinished = true;
  s.UpdateRoundDatas();
  s.CurrentTrainIds() = {"t4"};
  s.UpdateCurrentTrainIds();
  s.AddEquip("铁剑", "Melee1H", 1);
  s.Gold()->value(1234);

  // Reload, as after a restart, so the round runs on what the save holds.
  root.reset();
  PlayerRoot::Set(nullptr);
  root = LoadPlayer();
  ASSERT_TRUE(root);
  PlayerRoot::Set(root.get());
  auto before = Snapshot();

  S().RefreshRound();

  auto after = Snapshot();
  std::set<std::string> changed;
  for (auto& [key, text] : after)
    if (!before.count(key) || before[key] != text) changed.insert(key);
  for (auto& [key, text] : before) EXPECT_TRUE(after.count(key)) << key;
  EXPECT_EQ(changed, (std::set<std::string>{"player/storage/PlayerData", "player/storage/GeneralData",
                                            "player/storage/talents", "player/storage/NormalItem",
                                            "player/storage/_currentTrainIds", "player/storage/_shopItems",
                                            "player/storage/_roundDatas"}));

  // What the round made survives a reload.
  auto shop = S().ShopItems().size();
  auto trains = S().CurrentTrainIds();
  root.reset();
  PlayerRoot::Set(nullptr);
  root = LoadPlayer();
  ASSERT_TRUE(root);
  auto& r = S();
  EXPECT_EQ(r.playerData().playerCharacterInfo->trainedCount, 0);
  for (auto& g : r.generalData().generalCharacterInfos) EXPECT_EQ(g->trainedCount, 0);
  EXPECT_EQ(T().GetTalent("血拼光环")->upgradeRestRound->Value(), 1);
  EXPECT_EQ(r.EventSign()->value(), 0);
  EXPECT_EQ(r.Gold()->value(), 1234);
  EXPECT_EQ(r.ShopItems().size(), shop);
  EXPECT_EQ(shop, 4u);
  EXPECT_EQ(r.CurrentTrainIds(), trains);
  ASSERT_EQ(r.RoundDatas().size(), 4u);
  for (auto& slot : r.RoundDatas()) {
    EXPECT_EQ(slot->selectIndex, -1);
    EXPECT_FALSE(slot->isFinished);
    EXPECT_EQ(slot->roundIndexes->size(), (size_t)StorageDataManager::kRoundSlotItems);
  }
  EXPECT_NE(r.GetEquip("铁剑"), nullptr);
}

}  // namespace
