// The role cards' own rules, on bare cards without a display unit: press-and-hold training on a
// fake clock, the quality display and the order of the upgrade refusals, and a card acting on its
// own record (a general on a leading-character card).
#include <gtest/gtest.h>

#include "camp/cards/RoleHolder.h"
#include "camp/cards/Stage.h"
#include "data/ConstData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"
#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/EventBus.h"
#include "foundation/messagebox/ContentInfo.h"
#include "tests/data/RulesFixture.h"

namespace {
using namespace rulestest;
using namespace GameScripts::UI::Cards;
using GameScripts::UI::ContentInfo;
using GameScripts::UI::Components::GeneralCharacterInfo;

// Builds bare cards with just the labels and buttons that the tested calls write to, and drives
// them by calling their methods instead of by pointer input. Time comes from now_, which stands
// still until a test moves it, and messages the cards would show are collected in shown_.
// Recruits, gold, souls and records live in the save data behind S(): the tests set them, the
// cards change them, and the tests read them back.
class CardHolderTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    RoleHolderBase::nowMs = [this] { return now_; };
    RoleHolderBase::showPage = [this](const ContentInfo& c) { shown_.push_back(c); };
  }
  void TearDown() override {
    // Both hooks are shared by all cards and capture this fixture, so leaving them set would let a
    // later card call into a destroyed object.
    RoleHolderBase::nowMs = nullptr;
    RoleHolderBase::showPage = nullptr;
    eng::World::Clear();
    RulesTest::TearDown();
  }
  ArmyHolder* Army(int count) {
    // Each call uses the same first squad, so a second card in one test acts on the same record
    // and resets its count.
    auto squad = S().armysData()->armyInfos[0];
    squad->ArmyCount(count);
    auto* go = eng::ui::CreateUiObject("army", nullptr);
    auto* card = go->AddComponent<ArmyHolder>();
    card->textTrain = eng::Ref<eng::ui::Text>(eng::ui::CreateText("textTrain", go, ""));
    card->Setup(squad, FaceDirection::Right, 0);
    return card;
  }
  template <class Card>
  Card* Leader(std::shared_ptr<GameScripts::UI::Components::CharacterInfo> info) {
    auto* go = eng::ui::CreateUiObject("leader", nullptr);
    auto* card = go->AddComponent<Card>();
    card->textName = eng::Ref<eng::ui::Text>(eng::ui::CreateText("textName", go, ""));
    card->textSole = eng::Ref<eng::ui::Text>(eng::ui::CreateText("textSole", go, ""));
    card->btnUpgrade = eng::Ref<eng::ui::Button>(eng::ui::CreateButton("btnUpgrade", go, ""));
    // Set-up fills in the name, the soul label and the button's caption, so they have to be linked
    // before it.
    card->Setup(info, FaceDirection::Right, 0);
    return card;
  }
  std::shared_ptr<GeneralCharacterInfo> General(const std::string& path) {
    auto g = std::make_shared<GeneralCharacterInfo>();
    // The path doubles as the record's id: souls and quality are looked up under it.
    g->path = path;
    g->name = path;
    g->type = GameScripts::UI::Components::SaveCharacterType::SkeletalCharacter;
    return g;
  }
  std::string Caption(LeaderHolder* c) { return eng::ui::CaptionOf(c->btnUpgrade.get())->text; }
  int64_t now_ = 10000;
  std::vector<ContentInfo> shown_;
};

TEST_F(CardHolderTest, HoldingTrainTrainsOnPressAt250msThenEvery100msOnceAFrame) {
  // Plenty of recruits, so that only the clock limits the training.
  S().Human()->value(1000);
  auto* card = Army(3);
  auto squad = card->armyCharacterInfo;
  card->OnTrainDown();
  EXPECT_EQ(squad->ArmyCount(), 4) << "one at once";
  struct Step {
    int64_t at;
    int expected;
  };
  // first repeat 250 ms after the press, then every 100 ms of wall clock
  const Step steps[] = {{10100, 4}, {10249, 4}, {10250, 5}, {10300, 5}, {10349, 5}, {10350, 6}, {10600, 7}};
  // The press is at 10000, so the repeats fall due at 10250 and 10350. At 10600 the ones for 10450
  // and 10550 have both been missed, yet one Update trains a single soldier (6 to 7) and the
  // backlog is dropped.
  for (auto s : steps) {
    now_ = s.at;
    card->Update();
    EXPECT_EQ(squad->ArmyCount(), s.expected) << "at " << s.at;
  }
  card->Update();  // same frame time again: nothing
  EXPECT_EQ(squad->ArmyCount(), 7) << "at most one a frame";
  card->OnTrainUp();
  // 400 ms after the last training, so a hold still running would train again here.
  now_ = 11000;
  card->Update();
  EXPECT_EQ(squad->ArmyCount(), 7) << "released: no more";
  EXPECT_EQ(card->textTrain->text, "7/" + std::to_string(GameScripts::GameData::ConstData::Instance().maxTrainLevel));
}

TEST_F(CardHolderTest, TrainingIsSilentAtTheMaximumOrWithoutRecruits) {
  const int max = GameScripts::GameData::ConstData::Instance().maxTrainLevel;
  S().Human()->value(1000);
  auto* full = Army(max);
  full->OnTrainDown();
  EXPECT_EQ(full->armyCharacterInfo->ArmyCount(), max);
  // The second card has room to train, 2 soldiers, but no recruits; each refusal is thus tested by
  // itself.
  S().Human()->value(0);
  auto* poor = Army(2);
  poor->OnTrainDown();
  // Well past the 250 ms wait, so a hold that had wrongly begun would show itself in the next
  // Update.
  now_ += 1000;
  poor->Update();
  EXPECT_EQ(poor->armyCharacterInfo->ArmyCount(), 2);
  EXPECT_EQ(poor->trainCount(), 0);
  EXPECT_TRUE(shown_.empty()) << "nothing is shown";
}

TEST_F(CardHolderTest, SizeLabelCountsDownAsABattleSpawnsSoldiers) {
  auto* card = Army(20);
  // With the total display off, the label shows what is left to spawn, 20 - 6 = 14, instead of the
  // count over the maximum.
  card->displayTotalTrainCount = false;
  card->BattleGeneratedCount(6);
  card->Update();
  EXPECT_EQ(card->textTrain->text, "14");
  // The 6 already spawned still count against the new size, 18 - 6 = 12, and the label follows
  // without an Update.
  card->OnArmyCountChanged(18);
  EXPECT_EQ(card->textTrain->text, "12");
  // Without this reset the next battle would start 6 soldiers short on the label.
  card->Setup(card->armyCharacterInfo, FaceDirection::Right, 0);
  EXPECT_EQ(card->BattleGeneratedCount(), 0) << "a new set-up starts a new battle count";
}

TEST_F(CardHolderTest, QualityDisplayAndRefusalOrder) {
  const auto& k = GameScripts::GameData::ConstData::Instance();
  const auto& colours = GameScripts::GameData::ConstData::PhaseColors();
  auto* card = Leader<GeneralHolder>(General("zhaoyun"));
  // no record yet: the first step's costs, the name in white
  EXPECT_EQ(Caption(card), "升品" + std::to_string(k.upgradeGeneralQualityGold[0]) + "<sprite=0>");
  EXPECT_EQ(card->textSole->text, "魂灵(0/" + std::to_string(k.upgradeGeneralQualitySole[0]) + ")");
  EXPECT_EQ(card->textName->color, eng::Color::White());
  // too little gold and too few souls: the gold is reported first, then the souls
  S().Gold()->value(0);
  card->TryUpgradeQuality("zhaoyun");
  // With the gold in place and still no souls, the second try gets as far as the soul check.
  S().Gold()->value(100000);
  card->TryUpgradeQuality("zhaoyun");
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].content, "金币不足，升品失败");
  EXPECT_EQ(shown_[1].content, "魂灵不足，升品失败");
  EXPECT_EQ(shown_[0].title, "提示");
  EXPECT_FALSE(shown_[0].showMask);
  EXPECT_FLOAT_EQ(shown_[0].autoCloseTime, 1.f);
  // a success raises the quality event at the card and shows the next step
  int raised = 0;
  GameScripts::EventBus::On(GameScripts::EventBus::onRoleUpgradeQuality,
                            GameScripts::Handler<eng::Vec3>(card, "count", [&](const eng::Vec3&) { ++raised; }));
  // Enough for the first step and the ones after it, so that no later try fails for want of souls.
  S().AddGeneralSole("zhaoyun", 100);
  card->TryUpgradeQuality("zhaoyun");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Caption(card), "升品" + std::to_string(k.upgradeGeneralQualityGold[1]) + "<sprite=0>");
  // The colour is indexed by quality: after one upgrade the name takes entry 1.
  EXPECT_EQ(card->textName->color, colours[1]);
  // the last step hides the button and the soul label
  card->TryUpgradeQuality("zhaoyun");
  card->TryUpgradeQuality("zhaoyun");
  EXPECT_FALSE(card->btnUpgrade->gameObject()->activeSelf());
  EXPECT_FALSE(card->textSole->gameObject()->activeSelf());
  // The button is hidden by now, but a direct call must still be refused, and with a message.
  card->TryUpgradeQuality("zhaoyun");
  EXPECT_EQ(shown_.back().content, "已达到最高品级");
  // Found by owner and name, not by the lambda. It has to be removed because the registered one
  // counts into a local variable.
  GameScripts::EventBus::Off(GameScripts::EventBus::onRoleUpgradeQuality,
                             GameScripts::Handler<eng::Vec3>(card, "count", [&](const eng::Vec3&) {}));
}

TEST_F(CardHolderTest, LeadingCharacterCardRaisesTheQualityEventOnSetUp) {
  int raised = 0;
  // The event comes during set-up, before the test has a card to name as the handler's owner, so
  // the address of a local stands in for it.
  int owner = 0;
  GameScripts::EventBus::On(GameScripts::EventBus::onRoleUpgradeQuality,
                            GameScripts::Handler<eng::Vec3>(&owner, "count", [&](const eng::Vec3&) { ++raised; }));
  auto* card = Leader<PlayerHolder>(S().playerData().playerCharacterInfo);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(card->IsOnStage());
  EXPECT_TRUE(card->IsPlayerCard());
  // The leading character's record goes by a fixed id, while a general's goes by its path.
  EXPECT_EQ(card->RecordId(), "player");
  EXPECT_TRUE(card->CanChange());
  GameScripts::EventBus::Off(GameScripts::EventBus::onRoleUpgradeQuality,
                             GameScripts::Handler<eng::Vec3>(&owner, "count", [&](const eng::Vec3&) {}));
}

TEST_F(CardHolderTest, AGeneralOnALeadingCharacterCardActsOnItsOwnRecord) {
  auto general = General("lvbu");
  general->type = GameScripts::UI::Components::SaveCharacterType::EditorCharacterJson;
  // Off duty to begin with, since a leading character's card reports being on stage; a card that
  // ignored the general's state would give itself away.
  general->state = GeneralCharacterInfo::State::OffState;
  auto* card = Leader<PlayerHolder>(general);
  EXPECT_FALSE(card->IsOnStage()) << "its own on-duty state";
  // Writes through to the general's record, not just to the card.
  card->IsOnStage(true);
  EXPECT_EQ(general->state, GeneralCharacterInfo::State::OnState);
  EXPECT_EQ(card->RecordId(), "lvbu");
  S().Gold()->value(100000);
  S().AddGeneralSole("lvbu", 5);
  // The card supplies the id itself. If it answered "player" here, the upgrade would be paid for
  // and stored under the wrong character.
  card->TryUpgradeQuality(card->RecordId());
  ASSERT_TRUE(S().GetGeneralRecord("lvbu"));
  EXPECT_EQ(S().GetGeneralRecord("lvbu")->quality, 1);
  EXPECT_FALSE(S().GetGeneralRecord("player")) << "the leading character's record is untouched";
}

}  // namespace
