// Talent research countdown, weapon masteries and the two data-state indicators.
#include <gtest/gtest.h>

#include "data/indicators/HistoryRead.h"
#include "data/indicators/TalentUpgrading.h"
#include "engine/core/Object.h"
#include "foundation/EventBus.h"
#include "tests/data/RulesFixture.h"

using namespace rulestest;
using GameScripts::GameData::HistoryRead;
using GameScripts::GameData::TalentUpgrading;
using Sign = GameScripts::GameData::TalentDataManager::EquipSignFlag;

namespace {

class RulesTalentTest : public RulesTest {
 protected:
  // Puts a research at any point of its countdown by setting level and rounds left directly on the
  // talent. Both values are set before a test subscribes or adds an indicator, so these changes
  // are not among the events it sees.
  std::shared_ptr<GameScripts::GameData::Talent> Researching(const std::string& id, int level, int rounds) {
    auto t = T().GetOrAddTalent(id, nullptr);
    t->level->SetValue(level);
    t->upgradeRestRound->SetValue(rounds);
    return t;
  }
};

// RefreshRound counts down one research per call. With a at 2 rounds and b at 1, round one takes a
// to 1 and leaves b alone, although b has a single round left. Round two ends a and raises its
// level to 1, round three ends b at level 2, and round four finds nothing to count.
TEST_F(RulesTalentTest, OnlyTheFirstResearchCountsDown) {
  auto a = Researching("血拼光环", 0, 2);
  auto b = Researching("拍卖光环", 1, 1);
  std::vector<bool> events;
  GameScripts::EventBus::On(GameScripts::EventBus::onTalentUpgradeStateChanged,
                            GameScripts::Handler<bool>(this, "events", [&](bool v) { events.push_back(v); }));
  struct Round {
    int aRest, aLevel, bRest, bLevel;
  };
  const Round rounds[] = {{1, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 0, 2}, {0, 1, 0, 2}};
  for (auto& r : rounds) {
    T().RefreshRound();
    EXPECT_EQ(a->upgradeRestRound->Value(), r.aRest);
    EXPECT_EQ(a->level->Value(), r.aLevel);
    EXPECT_EQ(b->upgradeRestRound->Value(), r.bRest);
    EXPECT_EQ(b->level->Value(), r.bLevel);
  }
  // Each countdown step raises one event: a going 2 to 1 raises true, a reaching 0 raises false,
  // and so does b reaching 0. False therefore means that one research ended, not that none is
  // left.
  EXPECT_EQ(events, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(T().IsUpgrading());
  EXPECT_NE(ReadRecord("player/storage/talents").find("\"upgradeRestRound\""), std::string::npos);
  // The handler captures the local events vector, so it has to leave the bus before the test
  // returns. Owner and name identify it; the lambda passed here is only a filler.
  GameScripts::EventBus::Off(GameScripts::EventBus::onTalentUpgradeStateChanged,
                             GameScripts::Handler<bool>(this, "events", [](bool) {}));
}

// The countdown still runs out at the top level, 1 to 0, but the level is not raised past its
// maximum.
TEST_F(RulesTalentTest, ResearchAtTheTopKeepsTheLevel) {
  auto t = Researching("单手专精", 1, 1);  // maxLevel 1
  T().RefreshRound();
  EXPECT_EQ(t->level->Value(), 1);
  EXPECT_EQ(t->upgradeRestRound->Value(), 0);
}

TEST_F(RulesTalentTest, WeaponMasteries) {
  struct Case {
    const char* talent;
    int sign;
    std::map<int, float> affects;
  };
  const Case cases[] = {
      {"远程专精", Sign::Melee1H, {{Sign::Bow, 0.1f}, {Sign::Firearm1H, 0.1f}, {Sign::Firearm2H, 0.1f}}},
      {"远程专精", Sign::Melee2H, {}},
      {"单手专精", Sign::Melee2H | Sign::Bow, {{Sign::Melee1H, 0.1f}}},
      {"双手专精", Sign::Firearm2H, {{Sign::Melee2H, 0.1f}}},
      {"双手专精", Sign::Melee1H, {}},
      {nullptr, Sign::Melee1H | Sign::Melee2H | Sign::Bow, {}},
  };
  for (auto& c : cases) {
    // A new manager drops the talents owned by earlier rows. Otherwise the 双手专精 row with Melee1H
    // would still get the three ranged bonuses of 远程专精.
    root->talentDataManager = std::make_shared<TalentDataManager>("player");
    if (c.talent) OwnTalent(c.talent, 1);
    auto got = T().GetEquipSignAffects(c.sign);
    // The loop below visits only the expected flags, so an extra bonus would show up in the size
    // alone.
    ASSERT_EQ(got.size(), c.affects.size()) << (c.talent ? c.talent : "none") << " " << c.sign;
    for (auto& [k, v] : c.affects) EXPECT_FLOAT_EQ(got[k], v);
  }
}

TEST_F(RulesTalentTest, ResearchMarkerShowsWhileNoTalentResearches) {
  auto a = Researching("血拼光环", 0, 1);
  auto b = Researching("拍卖光环", 0, 2);
  eng::World::Clear();
  auto* holder = eng::GameObject::Create("btnTalent");
  auto* marker = eng::GameObject::Create("marker");
  // Kept inactive while the component is added, so that view is set before the indicator comes to
  // life.
  holder->SetActive(false);
  auto* ind = holder->AddComponent<TalentUpgrading>();
  ind->view = marker;
  holder->SetActive(true);  // created: follows the research from now on
  EXPECT_FALSE(marker->activeSelf());
  T().RefreshRound();  // the first research ends and raises false, but the second still runs
  EXPECT_EQ(a->upgradeRestRound->Value(), 0);
  EXPECT_FALSE(marker->activeSelf());
  T().RefreshRound();
  T().RefreshRound();
  EXPECT_TRUE(marker->activeSelf());
  b->upgradeRestRound->SetValue(3);  // a new research starts
  EXPECT_FALSE(marker->activeSelf());
  eng::World::Clear();  // destroyed: the handler leaves the event
  // Changes the value once more with the marker already destroyed: the indicator must no longer
  // react to it.
  b->upgradeRestRound->SetValue(0);
}

TEST_F(RulesTalentTest, HistoryMarkerShowsForUnlockedUnreadEntries) {
  eng::World::Clear();
  auto* holder = eng::GameObject::Create("btnHistory");
  auto* marker = eng::GameObject::Create("marker");
  holder->AddComponent<HistoryRead>()->view = marker;
  struct Case {
    bool active, read, shown;
  };
  const Case cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (auto& c : cases) {
    auto h = S().GetHistoryData("h2");
    h->isActive->SetValue(c.active ? 1 : 0);
    h->isRead = c.read;
    // The indicator picks up the history's state during the update, so each row needs one before
    // its check.
    eng::World::UpdateAll();
    EXPECT_EQ(marker->activeSelf(), c.shown) << c.active << c.read;
  }
  eng::World::Clear();
}

}  // namespace
