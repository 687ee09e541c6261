// The tutorial camp's steps and advisers: a step without a message checks at once and leaves the
// allowed storage actions alone; a confirmed message sets them until the step completes; rewards
// of 0 or less add nothing; the predicates; advisers tried in their order and only in range; and
// nothing of a lesson (ability flag, sure merge) outlives its controller.
#include <gtest/gtest.h>

#include "battle/unit/Role.h"
#include "data/records/EquipItem.h"
#include "engine/core/App.h"
#include "foundation/GlobalScript.h"
#include "foundation/messagebox/ContentInfo.h"
#include "story/tutorial/StorageGuideSeam.h"
#include "story/tutorial/TutorialCamp.h"
#include "tests/data/RulesFixture.h"

namespace {
using namespace rulestest;
using GameScripts::UI::ContentInfo;
using GameScripts::UI::StorageAbilityFlag;
using GameScripts::UI::StorageGuide;
using GameScripts::Game::Plot::Guide;
using GameScripts::Game::Plot::GuideController;
using GameScripts::Game::Plot::GuideMap;

// The hooks and the ability flag are statics, so each test sets them up and clears them again.
// Messages are recorded in shown instead of opening a page, and a test confirms one by calling its
// yesBtn.
class TutorialCampTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    // The lambda captures this fixture, so TearDown has to clear the hook before the fixture is
    // gone.
    Guide::showPage = [this](const ContentInfo& c) { shown.push_back(c); };
    GuideMap::inCampScene = [] { return false; };  // no entry walk in these tests
    StorageGuide::abilityFlag = 0;
    global = eng::GameObject::Create("global")->AddComponent<GameScripts::GlobalScript>();
  }
  void TearDown() override {
    Guide::showPage = nullptr;
    GuideMap::inCampScene = nullptr;
    StorageGuide::abilityFlag = 0;
    eng::World::Clear();
    GameScripts::GlobalScript::ResetForTests();
    RulesTest::TearDown();
  }
  // Makes a step on an object of its own; func is the name by which its predicate is looked up.
  // The tests call Setup and Update themselves instead of stepping the app, so each check happens
  // at a known point.
  Guide* Step(const std::string& content, const std::string& func) {
    auto* g = eng::GameObject::Create("step")->AddComponent<Guide>();
    g->content = content;
    g->funcName = func;
    return g;
  }
  std::vector<ContentInfo> shown;
  GameScripts::GlobalScript* global = nullptr;
};

TEST_F(TutorialCampTest, AStepWithoutMessageChecksAtOnceAndLeavesTheFlagAlone) {
  // Set before Setup, so that a write by Setup would show.
  StorageGuide::SetFlag(StorageAbilityFlag::Sell);
  auto* g = Step("", "CheckTrueFunc");
  g->rewardCoin = 0;
  // Zero and a negative amount are both tried: -5 must neither add people nor take five away.
  g->rewardHuman = -5;
  const int gold = S().Gold()->value(), human = S().Human()->value();
  auto t = g->Setup(nullptr, nullptr);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(StorageGuide::abilityFlag, (int)StorageAbilityFlag::Sell) << "not applied without a message";
  // Setup does not finish the step even though its predicate is true from the start; the first
  // Update does.
  EXPECT_FALSE(t.IsDone());
  g->Update();
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.Result());
  EXPECT_FALSE(g->enabled()) << "its predicate is not called again";
  EXPECT_EQ(S().Gold()->value(), gold);
  EXPECT_EQ(S().Human()->value(), human);
  EXPECT_EQ(StorageGuide::abilityFlag, 0) << "completion resets the flag";
}

TEST_F(TutorialCampTest, AConfirmedMessageSetsTheAbilitiesUntilTheRewardsAreGiven) {
  // This predicate is false while storage is empty, which keeps the step open until the test adds
  // an item.
  auto* g = Step("把装备拖到卡片上", "CheckEquipNotEmpty");
  g->storageAbilityFlag = StorageAbilityFlag::Drag;
  g->rewardCoin = 100;
  g->rewardHuman = 20;
  // One count for each squad by index: squad 0 gets nothing and squad 1 gets three.
  g->addArmyCounts = {0, 3};
  // The last two numbers are the level and the count, so two helmets of level 0 are expected in
  // levelCounts[0] below.
  g->rewardEquipInfos = {{"铁盔", "Helmet", 0, 2}};
  auto t = g->Setup(nullptr, nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].showMask);
  g->Update();
  EXPECT_FALSE(g->checking()) << "no check before the message is confirmed";
  shown[0].yesBtn();
  EXPECT_EQ(StorageGuide::abilityFlag, (int)StorageAbilityFlag::Drag);
  g->Update();
  EXPECT_FALSE(t.IsDone()) << "storage is still empty";
  S().AddEquip("铁剑", "Melee1H", 0);
  // Read just before the Update that pays the rewards, so the check measures the grant alone,
  // whatever size the squad starts with.
  const int squad1 = S().armysData()->armyInfos[1]->ArmyCount();
  g->Update();
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(S().Gold()->value(), 100);
  EXPECT_EQ(S().Human()->value(), 20);
  EXPECT_EQ(S().GetEquip("铁盔")->levelCounts[0]->Value(), 2);
  EXPECT_EQ(S().armysData()->armyInfos[1]->ArmyCount(), squad1 + 3);
  EXPECT_EQ(StorageGuide::abilityFlag, 0);
}

TEST_F(TutorialCampTest, PredicatesByName) {
  // An unknown name gives back an empty callable that tests false, so a caller has to check the
  // result before calling it.
  EXPECT_FALSE(Guide::Predicate("CheckNothing")) << "a name outside the table is a content fault";
  EXPECT_TRUE(Guide::Predicate("CheckEquipEmpty")());
  EXPECT_FALSE(Guide::Predicate("CheckHasHighEquipLevel")());
  S().AddEquip("铁盔", "Helmet", 0);
  EXPECT_FALSE(Guide::Predicate("CheckEquipEmpty")());
  EXPECT_TRUE(Guide::Predicate("CheckEquipNotEmpty")());
  // A level 0 helmet is not enough and a level 1 helmet is, so the predicate looks at the level
  // and not at whether storage holds something.
  EXPECT_FALSE(Guide::Predicate("CheckHasHighEquipLevel")());
  S().AddEquip("铁盔", "Helmet", 1);
  EXPECT_TRUE(Guide::Predicate("CheckHasHighEquipLevel")());
  S().Human()->value(3);
  EXPECT_FALSE(Guide::Predicate("CheckArmyCount")());
  // The predicate holds when Human is down to 0 and fails while 3 are left.
  S().Human()->value(0);
  EXPECT_TRUE(Guide::Predicate("CheckArmyCount")());
  EXPECT_FALSE(Guide::Predicate("CheckStorageUIStatusIsSell")()) << "no storage window loaded";
}

TEST_F(TutorialCampTest, AdvisersAreTriedInOrderAndOnlyInRange) {
  auto* root = eng::GameObject::Create("camp");
  auto* controller = root->AddComponent<GuideController>();
  auto* train = eng::GameObject::Create("train", root);
  // A sequence has as many steps as its object has Guide components. This one has two, so its
  // lesson is done at index 2; the store object has none and is done at index 0.
  train->AddComponent<Guide>();
  train->AddComponent<Guide>();
  controller->equipTrainGuide = train->ref();
  controller->storgeGuide = eng::GameObject::Create("store", root)->ref();
  auto* map = root->AddComponent<GuideMap>();
  map->guideController = eng::Ref<GuideController>(controller);
  auto* leader = eng::GameObject::Create("leader")->AddComponent<GameScripts::Game::GameUnit::Role>();
  map->player = eng::Ref<GameScripts::Game::GameUnit::Role>(leader);
  auto put = [](eng::GameObject* go, float x, float y) { go->transform().localPosition = {x, y, 0}; };
  eng::GameObject* advisers[4];
  const char* names[4] = {"brask", "corwen", "dolmar", "evrin"};
  for (int i = 0; i < 4; ++i) advisers[i] = eng::GameObject::Create(names[i]);
  map->brask = advisers[0]->ref(), map->corwen = advisers[1]->ref();
  map->dolmar = advisers[2]->ref(), map->evrin = advisers[3]->ref();
  // With the same distance to all four, the result can depend only on the order and on which
  // lessons are done.
  for (int i = 0; i < 4; ++i) put(advisers[i], 10, 0);  // all on one spot
  // The leader is 0.99 away, about 0.98 squared, which is just inside the limit of 1.0.
  put(leader->gameObject(), 10.99f, 0);
  EXPECT_EQ(map->AdviserToStart(), 0) << "brask first";
  S().TrainGuideIndex()->value(2);  // both steps done
  EXPECT_EQ(map->AdviserToStart(), 1) << "a finished lesson never starts again";
  S().ArmyGuideIndex()->value(1);
  S().GeneralGuideIndex()->value(1);
  EXPECT_EQ(map->AdviserToStart(), -1) << "evrin's sequence has no steps: it counts as done";
  // Reopens a lesson, so that the -1 below comes from the distance and not from every lesson being
  // done.
  S().ArmyGuideIndex()->value(0);
  put(leader->gameObject(), 11.0f, 0);
  EXPECT_EQ(map->AdviserToStart(), -1) << "a squared distance of 1.0 is out of range";
}

// The selling-and-merging lesson's shape: a gift, the mode switch, a sale, a merge, a closing word.
TEST_F(TutorialCampTest, AResumedLessonGoesBackToTheStepItsStepNeeds) {
  std::vector<Guide*> steps = {Step("gift", "CheckTrueFunc"), Step("mode", "CheckStorageUIStatusIsSell"),
                               Step("sell", "CheckEquipEmpty"), Step("merge", "CheckHasHighEquipLevel"),
                               Step("bye", "CheckTrueFunc")};
  steps[1]->storageAbilityFlag = StorageAbilityFlag::StorageSellStatus;
  steps[2]->storageAbilityFlag = StorageAbilityFlag::Sell;
  steps[3]->storageAbilityFlag = StorageAbilityFlag::Compound;
  // stored is the saved step index and status is the storage window's mode, where 1 is the sell
  // mode. resumes is the index the lesson should continue from.
  struct Case {
    const char* what;
    int stored, status;
    std::vector<std::pair<int, int>> helmets;  // (level, count) of 铁盔 in storage
    int resumes;
  };
  // The row with one level 0 helmet goes back twice: step 3 needs a pair, so it falls to the sale
  // at 2, and the sale needs the sell mode, so with status 0 it falls to the switch at 1. A level
  // 1 helmet already meets the merge's own predicate, so that row stays at 3. Indexes outside the
  // list are held to 0 and 5, where 5 is one past the last step and means finished.
  const Case cases[] = {
      {"a lesson not begun", 0, 0, {}, 0},
      {"the mode switch itself", 1, 0, {}, 1},
      {"a sale in the normal mode goes back to the switch", 2, 0, {}, 1},
      {"a sale in the sell mode stays", 2, 1, {}, 2},
      {"a merge with its pair stays", 3, 0, {{0, 2}}, 3},
      {"a merge already made stays", 3, 0, {{1, 1}}, 3},
      {"a merge without its pair goes back through the sale to the switch", 3, 0, {{0, 1}}, 1},
      {"a finished lesson", 5, 0, {}, 5},
      {"an index past the end", 9, 0, {}, 5},
      {"a negative index", -1, 0, {}, 0},
  };
  for (const auto& c : cases) {
    // Helmets left from an earlier row could supply a pair or a finished merge, so storage is
    // emptied for each row.
    S().Dispose();
    for (auto [level, count] : c.helmets)
      for (int k = 0; k < count; ++k) S().AddEquip("铁盔", "Helmet", level);
    EXPECT_EQ(GuideController::ResumeIndex(steps, c.stored, c.status), c.resumes) << c.what;
  }
}

TEST_F(TutorialCampTest, NothingOfALessonOutlivesItsController) {
  auto* controller = eng::GameObject::Create("tutorial")->AddComponent<GuideController>();
  // The sign lives in GlobalScript and the ability flag in a static, so neither goes away with the
  // controller's object by itself. The controller has to clear both when it is destroyed.
  global->guideSign |= (int)GameScripts::GuideSign::CompoundProbFull;
  StorageGuide::SetFlag(StorageAbilityFlag::Drag);
  // Destroyed at once because no frame is stepped before the checks.
  eng::GameObject::DestroyImmediate(controller->gameObject());  // the camp left mid-step
  EXPECT_EQ(StorageGuide::abilityFlag, 0);
  EXPECT_EQ(global->guideSign & (int)GameScripts::GuideSign::CompoundProbFull, 0);
  // A flag of 0 means no restriction, not that nothing is allowed: selling is permitted again
  // although the lesson had allowed only dragging.
  EXPECT_TRUE(StorageGuide::Allows(StorageAbilityFlag::Sell));
}

}  // namespace
