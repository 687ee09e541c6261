// Squad recovery after a battle, the duty refresh of the generals, and the special chapter roster.
#include <gtest/gtest.h>

#include "data/records/RecordJson.h"
#include "tests/data/RecordsFixture.h"

using namespace recordstest;
using GameScripts::UI::Components::ArmyCharacterInfo;
using GameScripts::UI::Components::GeneralCharacterInfo;
using State = GeneralCharacterInfo::State;

namespace {

class StorageSquadsTest : public RecordsTest {};

// Recovery adds the saved soldiers to the count and cuts the sum at 30: 25 + 10 gives 30, 3 + 2
// gives 5, and 30 + 1 stays 30. The saved count goes to 0 even when not all of it fitted, so the
// surplus is dropped rather than kept for later.
TEST_F(StorageSquadsTest, RecoveryAddsSavedSoldiersOnceClampedToTheTrainingLimit) {
  int saves = 0;
  std::vector<ArmysData::Squad> squads;
  for (auto [count, saved] : {std::pair{25, 10}, {3, 2}, {0, 0}, {30, 1}}) {
    auto s = std::make_shared<ArmyCharacterInfo>();
    s->ArmyCount(count);
    s->ArmySavedCount(saved);
    squads.push_back(s);
  }
  ArmysData armys(squads, [&] { ++saves; });
  armys.RecoverSavedArmies();
  std::vector<int> counts, savedCounts;
  for (auto& s : armys.armyInfos) {
    counts.push_back(s->ArmyCount());
    savedCounts.push_back(s->ArmySavedCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{30, 5, 0, 30}));
  EXPECT_EQ(savedCounts, (std::vector<int>{0, 0, 0, 0}));
  // Only that saving happened is fixed here, not how often.
  EXPECT_GT(saves, 0);
  // A second recovery without new saved soldiers adds nothing.
  armys.RecoverSavedArmies();
  EXPECT_EQ(armys.armyInfos[1]->ArmyCount(), 5);
}

TEST_F(StorageSquadsTest, LoadedSquadsSaveThroughTheirOwnCallbackButNotTheSwap) {
  auto root = LoadPlayer();
  ASSERT_TRUE(root);
  auto* armys = root->storageDataManager->armysData();
  root->storageDataManager->UpdateArmy();
  // Copies of the shared pointers, so a and b keep naming the same squads after they trade places
  // in the list.
  auto a = armys->armyInfos[0], b = armys->armyInfos[3];
  armys->ChangeElement(a, b);  // a loaded record has no record-level callback
  auto stored = GameScripts::Json::FromJson<ArmysData>(ReadRecord("player/storage/ArmysData"));
  // Read back from the file rather than from memory: a is still first there, because the swap
  // alone wrote nothing.
  EXPECT_EQ(stored.armyInfos[0]->path, a->path);
  // Changing a count saves through the squad's own callback, which writes the whole record. The
  // swap made earlier reaches the file along with it, so b with its 4 soldiers is now stored
  // first.
  armys->AddCounts({{b, 4}});
  stored = GameScripts::Json::FromJson<ArmysData>(ReadRecord("player/storage/ArmysData"));
  EXPECT_EQ(stored.armyInfos[0]->ArmyCount(), 4);  // written through the squad, in the swapped order
}

struct RefreshCase {
  const char* name;
  std::vector<std::pair<State, int>> roster;  // state, level
  std::vector<State> expected;
  bool saves;
};

class RefreshTest : public ::testing::TestWithParam<RefreshCase> {};

// Refresh fills up to two generals on duty from those off duty, highest level first. It changes
// states in place and keeps the list order, which is why the expected states are compared by
// position.
TEST_P(RefreshTest, KeepsTwoOnDutyAsFarAsTheRosterAllows) {
  std::vector<GeneralData::General> list;
  for (auto [state, level] : GetParam().roster) {
    auto g = std::make_shared<GeneralCharacterInfo>();
    g->Level(level);
    g->state = state;
    list.push_back(g);
  }
  int saves = 0;
  GeneralData roster(list, [&] { ++saves; });
  roster.Refresh();
  std::vector<State> states;
  for (auto& g : roster.generalCharacterInfos) states.push_back(g->state);
  EXPECT_EQ(states, GetParam().expected);
  EXPECT_EQ(saves > 0, GetParam().saves);
}

// In the first case one place is open: level 6 beats 4, and of the two at level 6 the earlier one
// is taken. Hurt generals are passed over whatever their level, so the third case ends with only
// one on duty. Three on duty are not cut back to two, and a refresh that changes nothing must not
// save. The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Generals, RefreshTest,
    ::testing::Values(
        RefreshCase{"HighestLevelFirstStableOnTies",
                    {{State::OnState, 1}, {State::OffState, 4}, {State::OffState, 6}, {State::OffState, 6}},
                    {State::OnState, State::OffState, State::OnState, State::OffState}, true},
        RefreshCase{"TwoOnDutyChangesNothing",
                    {{State::OnState, 1}, {State::OnState, 1}, {State::OffState, 9}},
                    {State::OnState, State::OnState, State::OffState}, false},
        RefreshCase{"TooFewOffDutyFillsWhatItCan",
                    {{State::Hurt, 8}, {State::OffState, 2}, {State::Hurt, 9}},
                    {State::Hurt, State::OnState, State::Hurt}, true},
        RefreshCase{"MoreThanTwoOnDutyStaysAsItIs",
                    {{State::OnState, 1}, {State::OnState, 1}, {State::OnState, 1}, {State::OffState, 5}},
                    {State::OnState, State::OnState, State::OnState, State::OffState}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageSquadsTest, SpecialChapterRosterHasBothGeneralsOnDuty) {
  int saves = 0;
  auto roster = GeneralData::CreateTarvin([&] { ++saves; });
  ASSERT_EQ(roster.generalCharacterInfos.size(), 2u);
  EXPECT_EQ(roster.generalCharacterInfos[0]->name, "赵云");
  EXPECT_EQ(roster.generalCharacterInfos[1]->path, "lvbu");
  for (auto& g : roster.generalCharacterInfos) EXPECT_EQ(g->state, State::OnState);
  roster.generalCharacterInfos[1]->Level(5);  // every general saves through the roster's callback
  // Exactly one save, so making the roster did not call the callback itself; only the level change
  // did.
  EXPECT_EQ(saves, 1);
}

}  // namespace
