// The lineup board over a loaded save: soldiers' places and badges, drops that change duty (and what
// they save), the refusals, squad swaps and the team order the battle receives.
#include <gtest/gtest.h>

#include "data/managers/ArmysData.h"
#include "data/managers/GeneralData.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "battle/character/BaseCharacter.h"
#include "battle/unit/Role.h"
#include "camp/cards/RoleHolder.h"
#include "run_screens/level/LevelCharacters.h"
#include "story/TalkBox.h"
#include "tests/data/RulesFixture.h"

namespace {
using namespace rulestest;
using namespace GameScripts::UI::Lineup;
using GameScripts::UI::LevelCharacterInfo;
using State = GameScripts::UI::Components::GeneralCharacterInfo::State;

// Runs one lineup board on a test canvas against a loaded save, with drops decided by pointers
// instead of screen positions. The board's hit tests compare with target and targetLane, so a test
// picks where a drag lands by setting them before the drag ends. Build must come before lanes or
// off-stage cards are read, since it hands over the on-duty generals and squads and then fills the
// off-stage strip. After a drop the tests compare the lanes, the generals' shared state, a reread
// save and the team order.
class LineupBoard : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    GameScripts::UI::Cards::RegisterRoleCards();
    GameScripts::Game::RegisterUnitTalkBoxes();
    auto* canvas = eng::ui::CreateCanvas("Canvas");
    board = LevelCharacters::Create(canvas->gameObject(), "selfCamp", 1, {860, 690});
    board->offStage = eng::ui::CreateUiObject("offStage", canvas->gameObject(), {400, 150})->ref();
    // The position argument is ignored, so the {0, 0} passed by the tests carries no meaning.
    board->hitTest = [this](LineupCard* t, eng::Vec2) { return t == target; };
    board->laneHitTest = [this](LevelCharacterItem* l, eng::Vec2) { return l == targetLane; };
  }
  void TearDown() override {
    eng::World::Clear();
    RulesTest::TearDown();
  }
  // The generals are the roster's own shared objects, so a duty change made by the board shows up
  // in Roster() too. They keep roster order, which is the order the indices from TeamSequence
  // refer to.
  LevelCharacterInfo Own() {
    LevelCharacterInfo own;
    own.playerCharacterInfo = S().playerData().playerCharacterInfo;
    for (auto& g : Roster())
      if (g->state == State::OnState) own.generalCharacterInfos.push_back(g);
    own.armyCharacterInfos = S().armysData()->armyInfos;
    return own;
  }
  std::vector<std::shared_ptr<GameScripts::UI::Components::GeneralCharacterInfo>>& Roster() {
    return S().generalData().generalCharacterInfos;
  }
  void Build() {
    board->Setup(Own(), 1, true, 0);
    board->FillOffStage();
  }
  // Counts children of the off-stage strip, so i must be below its child count.
  LineupCard* Off(int i) { return board->offStage->children()[(size_t)i]->GetComponent<LineupCard>(); }
  // A drag of the card that ends on `on`: the card's own drag, its copy and its drag-end callbacks.
  void Drop(LineupCard* dropped, LineupCard* on) {
    // Has to be set before EndDrag, because the board's hit test reads it when the drag ends.
    target = on;
    auto* card = dynamic_cast<GameScripts::UI::Cards::LeaderHolder*>(dropped->leaderCard());
    // A failed assertion leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(card);
    card->BeginDrag({0, 0});
    card->EndDrag();
  }
  LevelCharacters* board = nullptr;
  LineupCard* target = nullptr;
  LevelCharacterItem* targetLane = nullptr;
};

TEST_F(LineupBoard, SoldiersStandBehindTheirCardWithOneBadge) {
  S().armysData()->armyInfos[1]->ArmyCount(0);
  Build();
  auto soldiers = board->Lane(0)->Soldiers();
  ASSERT_EQ(soldiers.size(), 3u);
  // The first soldier stands 50 behind the card and each next one 70 further: -50 - 2 * 70 = -190
  // for soldier 2.
  float xs[] = {-50, -120, -190};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(eng::ui::RT(soldiers[(size_t)i]->gameObject())->anchoredPosition().x, xs[i]);
    EXPECT_EQ(soldiers[(size_t)i]->weaponAttribute()->activeSelf(), i == 2) << "the own board badges soldier 2";
    EXPECT_TRUE(GameScripts::UI::Cards::FindCard<GameScripts::UI::Cards::IArmyCard>(soldiers[(size_t)i]->gameObject()))
        << "soldiers stand on the shared army cards";
  }
  // Only the difference is compared, so the check holds whatever base order the board adds: 202 -
  // 200 = 2.
  EXPECT_EQ(soldiers[2]->character()->SortingOrder() - soldiers[0]->character()->SortingOrder(), 2) << "order 200 + index";
  // The leading character's card and a general's card: the card kind follows the look.
  auto* leader = board->Lane(2)->Card();
  EXPECT_TRUE(dynamic_cast<GameScripts::UI::Cards::PlayerHolder*>(leader->leaderCard()));
  EXPECT_TRUE(dynamic_cast<GameScripts::UI::Cards::GeneralHolder*>(board->Lane(0)->Card()->leaderCard()));
  EXPECT_TRUE(leader->talkBox()) << "the leader's unit carries the bubble of the exchange";
  auto* enemy = LevelCharacters::Create(board->gameObject()->parent(), "otherCamp", -1, {860, 690});
  // Both boards get the same lineup data, so the moved badge and the mirrored offset come from the
  // side arguments alone.
  enemy->Setup(Own(), -1, false, 1);
  auto theirs = enemy->Lane(0)->Soldiers();
  ASSERT_EQ(theirs.size(), 3u);
  EXPECT_TRUE(theirs[0]->weaponAttribute()->activeSelf()) << "the enemy board badges soldier 0";
  EXPECT_FALSE(theirs[2]->weaponAttribute()->activeSelf());
  EXPECT_FLOAT_EQ(eng::ui::RT(theirs[0]->gameObject())->anchoredPosition().x, 50) << "mirrored";
}

TEST_F(LineupBoard, AnOffDutyGeneralDroppedOnALaneTakesItsDutyAndTheFileIsWritten) {
  Build();
  ASSERT_EQ(board->offStage->children().size(), 2u);
  auto* off = Off(0);
  auto* lane0 = board->Lane(0)->Card();
  ASSERT_TRUE(off && lane0);
  // Offered to the board a second time, the card still hears it once (twice would swap back).
  board->Subscribe(off);
  // Taken before the drop, so the checks follow these two generals and not whichever card a lane
  // holds afterwards.
  auto offGeneral = off->general, laneGeneral = lane0->general;
  Drop(off, lane0);
  EXPECT_EQ(board->Lane(0)->Card(), off);
  EXPECT_EQ(offGeneral->state, State::OnState);
  EXPECT_EQ(laneGeneral->state, State::OffState);
  EXPECT_EQ(lane0->gameObject()->parent(), board->offStage.get());
  EXPECT_FALSE(lane0->roleProperties()->activeSelf()) << "off stage: no stat panel";
  EXPECT_TRUE(off->roleProperties()->activeSelf());
  // The roster in memory shares its objects with the board and would show the new duty even if
  // nothing had been written, so the state is checked on a freshly loaded save.
  auto reread = LoadPlayer();
  int on = 0;
  for (auto& g : reread->storageDataManager->generalData().generalCharacterInfos)
    if (g->path == offGeneral->path) {
      EXPECT_EQ(g->state, State::OnState);
      ++on;
    }
  // Zero would mean that no general matched the path and the loop had checked nothing; two would
  // mean a duplicate entry.
  EXPECT_EQ(on, 1) << "the generals' file holds the new duty";
  // The team order maps each lane to the general's index in the new on-duty list.
  auto seq = board->TeamSequence();
  // Rebuilt after the drop, because the swap changes who is on duty and may shift the positions
  // that the sequence indexes.
  std::vector<std::shared_ptr<GameScripts::UI::Components::GeneralCharacterInfo>> onDuty;
  for (auto& g : Roster())
    if (g->state == State::OnState) onDuty.push_back(g);
  EXPECT_EQ(onDuty[(size_t)seq[0]].get(), offGeneral.get());
  // The leader is not in the on-duty list; two generals take indices 0 and 1, and the leader's
  // lane gives 2.
  EXPECT_EQ(seq[2], 2);
}

TEST_F(LineupBoard, RefusalsAndTheLeadersLane) {
  Build();
  auto* leader = board->Lane(2)->Card();
  ASSERT_TRUE(leader && leader->IsPlayerHolder() && leader->isMainRole);
  auto* off = Off(0);
  Drop(leader, off);
  EXPECT_EQ(board->Lane(2)->Card(), leader) << "the leading character never goes off stage";
  Drop(off, leader);
  EXPECT_EQ(board->Lane(2)->Card(), leader) << "an off-duty general never takes the leader's lane";
  EXPECT_EQ(off->general->state, State::OffState);
  auto* g0 = board->Lane(0)->Card();
  Drop(leader, g0);
  EXPECT_EQ(board->Lane(0)->Card(), leader) << "leader and an on-duty general swap lanes";
  EXPECT_EQ(board->Lane(2)->Card(), g0);
  EXPECT_EQ(g0->general->state, State::OnState) << "duty untouched";
  auto seq = board->TeamSequence();
  // The leader's 2 moves with the card to lane 0, and general 0 now stands in lane 2, so {0, 1, 2}
  // has become {2, 1, 0}.
  EXPECT_EQ(seq[0], 2);
  EXPECT_EQ(seq[1], 1);
  EXPECT_EQ(seq[2], 0);
  // Squads swap only visually.
  targetLane = board->Lane(1);
  // Ends a squad drag directly, without a card: lane 0's squad lands on targetLane, and the two
  // lanes exchange their armyIndex values. The team order stays equal to seq because it follows
  // the generals, not the squads.
  board->OnArmyDragEnd({0, 0}, board->Lane(0)->armyHolderRoot.get());
  EXPECT_EQ(board->Lane(0)->armyIndex, 1);
  EXPECT_EQ(board->Lane(1)->armyIndex, 0);
  EXPECT_EQ(board->TeamSequence(), seq);
}

TEST_F(LineupBoard, AShortLineupFillsWhatItCanAndAnEmptyLaneGivesTwo) {
  // Leaves at most roster entry 0 on duty. This must precede Own(), which filters by state at the
  // moment of the call.
  for (size_t i = 1; i < Roster().size(); ++i) Roster()[i]->state = State::OffState;
  auto own = Own();
  // Shortens only the copied list, so the save keeps its squads. Lanes 0 and 1 get the two that
  // remain, and lane 2 has a card without soldiers.
  own.armyCharacterInfos.resize(2);
  board->Setup(own, 1, true, 0);
  EXPECT_TRUE(board->Lane(0)->Card());
  EXPECT_FALSE(board->Lane(1)->Card());
  EXPECT_TRUE(board->Lane(2)->Card());
  EXPECT_TRUE(board->Lane(2)->Soldiers().empty()) << "no third squad";
  auto seq = board->TeamSequence();
  // Lane 0 gives general 0, empty lane 1 gives 2 and the leader in lane 2 also gives 2, so a 2
  // alone does not tell the leader from an empty lane.
  EXPECT_EQ(seq, (std::array<int, 3>{0, 2, 2}));
}

}  // namespace
