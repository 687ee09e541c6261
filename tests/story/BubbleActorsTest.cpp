// Story actors: animation names, the fall at even odds, commands that do not wait for each other and
// the greeter that speaks once per approach; battle units carry the bubble story steps make speak;
// the capture scene's 500 ms, 2 s and 100 ms steps.
#include <gtest/gtest.h>

#include <memory>

#include "battle/character/BaseCharacter.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "battle/unit/Role.h"
#include "battle/unit/UnitSeams.h"
#include "battle/unit/UnitTemplates.h"
#include "story/PlotActors.h"
#include "story/PlotController.h"
#include "story/TalkBox.h"
#include "story/bubbles/RolePlot.h"
#include "story/bubbles/SlaveAnimation.h"
#include "battle/unit/HpBar.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/RoleController.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace {
using namespace GameScripts::Game;
using namespace GameScripts::Game::Plot;

// The actor is created after the data folder is set, so what it loads comes from the test data.
// Both pointers are plain and stay usable until TearDown clears the world.
class BubbleActors : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    root = eng::GameObject::Create("set");
    actor = RolePlotComponent::Create(root, "张三", "", false);
  }
  void TearDown() override {
    // 200 steps of 0.02 s are 4 s, which lets a line still being spoken run out on live objects
    // before the world is cleared.
    eng::App::Step(200);
    eng::World::Clear();
  }
  eng::GameObject* root = nullptr;
  RolePlotComponent* actor = nullptr;
};

TEST_F(BubbleActors, AnimationNames) {
  EXPECT_EQ(ParsePlotAni("Idle"), PlotAni::Idle);
  EXPECT_EQ(ParsePlotAni("DieFront"), PlotAni::DieFront);
  // A number in text form is read as the enum value: "3" is Die. Text that is neither a name nor a
  // number gives no value.
  EXPECT_EQ(ParsePlotAni("3"), PlotAni::Die);
  EXPECT_FALSE(ParsePlotAni("跳舞"));
  EXPECT_FALSE(ParsePlotAni(""));
  ASSERT_TRUE(actor->plotRole->character);
  // Walk goes in first so that an unknown name has a visible state to leave alone; Idle could not
  // be told from a reset.
  actor->PlayAni(PlotAni::Walk);
  RoleCommand::ChangeState(*actor, "不是动画");
  EXPECT_EQ(actor->plotRole->character->State(), Character::CharacterState::Walk) << "an unknown name changes nothing";
}

TEST_F(BubbleActors, DieFallsBackAboutHalfTheTime) {
  ASSERT_TRUE(actor->plotRole->character);
  int back = 0, n = 200;
  for (int i = 0; i < n; ++i) {
    // Going back to Idle makes Die start from standing, so a DeathB from the round before is not
    // counted again.
    actor->PlayAni(PlotAni::Idle);
    actor->PlayAni(PlotAni::Die);
    back += actor->plotRole->character->State() == Character::CharacterState::DeathB;
  }
  // The bounds are 60 and 140 of 200. At even odds the standard deviation is about 7 around 100,
  // so chance alone hardly reaches a bound.
  EXPECT_GT(back, n * 3 / 10);
  EXPECT_LT(back, n * 7 / 10);
  actor->PlayAni(PlotAni::DieFront);
  EXPECT_EQ(actor->plotRole->character->State(), Character::CharacterState::DeathF);
}

TEST_F(BubbleActors, CommandsRunWithoutWaiting) {
  auto* cmd = root->AddComponent<RoleCommand>();
  cmd->root = root->ref();
  RoleCommandConfig config;
  // The line needs time and the rename does not. Were the commands run one after another, the name
  // would still be the old one at the check after Command, as no step has passed.
  config.commandDatas.push_back({"张三",
                                 {{RoleCommandData::RoleCommandType::Talk, "我先说一句很长很长的话"},
                                  {RoleCommandData::RoleCommandType::ChangeName, "李四"}}});
  // No actor of this name was created; the entry must leave the other actor's commands alone.
  config.commandDatas.push_back({"不在场", {{RoleCommandData::RoleCommandType::ChangeName, "无人"}}});
  cmd->Command(config);
  EXPECT_EQ(actor->textName->text, "李四") << "the name changed while the line still runs";
  EXPECT_TRUE(actor->talkBox->gameObject()->activeSelf());
  EXPECT_EQ(actor->talkBox->shownText(), "我先说一句很长很长的话");
  eng::App::Step(150);
  EXPECT_FALSE(actor->talkBox->gameObject()->activeSelf()) << "hidden when the line is over";
}

TEST_F(BubbleActors, TheGreeterSpeaksOncePerApproachAndHidesWhenLeft) {
  auto* talker = root->AddComponent<NearyTalker>();
  talker->rolePlot = eng::Ref<RolePlotComponent>(actor);
  talker->contents = {"客官里边请"};
  // Shared, not a reference to this frame: the fixture keeps stepping the talker after the test body.
  auto inReach = std::make_shared<int>(0);
  // The count comes from the test instead of the world, so a unit arrives or leaves between two
  // steps.
  talker->countInReach = [inReach] { return *inReach; };
  eng::App::Step(3);
  EXPECT_FALSE(actor->talkBox->gameObject()->activeSelf());
  *inReach = 1;
  eng::App::Step(1);
  EXPECT_TRUE(actor->talkBox->gameObject()->activeSelf());
  EXPECT_EQ(actor->talkBox->shownText(), "客官里边请");
  // The new line is set while the unit is still near. It must not appear before the count has been
  // 0 and risen again, since the rise from none starts the talk.
  talker->contents = {"第二句"};
  eng::App::Step(5);
  EXPECT_EQ(actor->talkBox->shownText(), "客官里边请") << "once per approach";
  *inReach = 0;
  eng::App::Step(1);
  EXPECT_FALSE(actor->talkBox->gameObject()->activeSelf()) << "hidden mid-line when the unit leaves";
  *inReach = 2;
  eng::App::Step(1);
  EXPECT_EQ(actor->talkBox->shownText(), "第二句") << "a new approach, a new line";
}

TEST_F(BubbleActors, BattleUnitsCarryTheBubbleStoryStepsMakeSpeak) {
  // The hook is static and shared by the tests of the process, so its value is kept and put back
  // in the last line.
  auto saved = GameUnit::UnitTalk::makeTalkBox;
  GameUnit::UnitTalk::makeTalkBox = {};
  auto* bare = GameUnit::BuildUnit(root, GameUnit::UnitKind::LayeredSoldier);
  EXPECT_EQ(bare->talkBox, nullptr) << "without the story module a unit has no bubble";
  // The hook is used when a unit is built: units made from here on get a bubble.
  RegisterUnitTalkBoxes();
  for (auto kind : {GameUnit::UnitKind::Leader, GameUnit::UnitKind::SkeletalGeneral, GameUnit::UnitKind::LayeredSoldier}) {
    auto* unit = GameUnit::BuildUnit(root, kind);
    auto* box = dynamic_cast<TalkBox*>(unit->talkBox);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->gameObject()->parent(), unit->gameObject());
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "hidden until a story step speaks";
    EXPECT_GT(box->transform().localPosition.y, 3.0f) << "over the head, above the signs";
    EXPECT_EQ(ActorTalkBox(unit->gameObject()), box);
  }
  auto* unit = GameUnit::BuildUnit(root, GameUnit::UnitKind::Leader);
  auto* box = dynamic_cast<TalkBox*>(unit->talkBox);
  auto step = std::make_shared<RoleTalkPlot>();
  step->role = unit->gameObject()->ref();
  step->content = "十个字的一句台词啊啊";
  // Execute runs to its first wait inside the call, which is why the bubble is up before any step.
  auto task = step->Execute();
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->shownText(), step->content);
  eng::App::Step(75);  // 1.5 s: a ten-character plot line holds 1.6 s
  EXPECT_TRUE(box->gameObject()->activeSelf());
  // 85 steps in all are 1.7 s, past the 1.6 s hold.
  eng::App::Step(10);
  EXPECT_FALSE(box->gameObject()->activeSelf()) << "the step hides the bubble when the line is over";
  GameUnit::UnitTalk::makeTalkBox = saved;
}

TEST_F(BubbleActors, TheCaptureSceneRunsItsStepsOnTime) {
  using Character::CharacterState;
  auto* scene = BuildSlaveAnimation(root, 1);
  auto* player = scene->player.get();
  auto* enemy = scene->enemy.get();
  ASSERT_TRUE(player && enemy && player->role->character && enemy->role->character);
  auto* pl = player->role->character;
  auto* el = enemy->role->character;
  const float enemyX = enemy->transform().localPosition.x;
  eng::App::Step(1);  // created: it starts by itself
  EXPECT_EQ(player->alterSign->Index(), -1);
  EXPECT_EQ(pl->State(), CharacterState::Idle);
  eng::App::Step(22);  // 0.46 s
  EXPECT_EQ(el->State(), CharacterState::Idle) << "the enemy stands for the first 500 ms";
  eng::App::Step(4);  // 0.54 s
  EXPECT_EQ(pl->State(), CharacterState::Run);
  EXPECT_EQ(el->State(), CharacterState::DeathF);
  EXPECT_EQ(enemy->alterSign->Index(), 1) << "the knocked-down sign";
  // The run starts at 0.5 s and takes 2 s, so 77 steps put the player between its start and the
  // stop one unit before the enemy.
  eng::App::Step(50);  // 1.54 s: half way
  const float mid = player->transform().localPosition.x;
  EXPECT_GT(mid, -2.6f);
  EXPECT_LT(mid, enemyX - 1);
  eng::App::Step(50);  // 2.54 s: the capture has begun
  EXPECT_NEAR(player->transform().localPosition.x, enemyX - 1, 0.01f) << "one unit short of the enemy";
  EXPECT_EQ(pl->State(), CharacterState::Crouch);
  EXPECT_EQ(player->alterSign->Index(), 0);
  ASSERT_TRUE(player->roleProgress->gameObject()->activeSelf());
  EXPECT_LT(player->roleProgress->Progress(), 0.01f);
  // The ring began at about 2.5 s and 153 steps are 3.06 s, so about half is expected; the wide
  // range allows for its 100 ms steps.
  eng::App::Step(26);  // half a second of ring
  EXPECT_GT(player->roleProgress->Progress(), 0.35f);
  EXPECT_LT(player->roleProgress->Progress(), 0.65f);
  EXPECT_FALSE(scene->finished());
  // 185 steps are 3.7 s, which leaves room after the full ring for the signs and states to be
  // reset.
  eng::App::Step(32);
  EXPECT_TRUE(scene->finished()) << "done once the ring reads 1";
  EXPECT_GE(player->roleProgress->Progress(), 1.f);
  EXPECT_EQ(pl->State(), CharacterState::Idle);
  EXPECT_EQ(el->State(), CharacterState::Idle);
  EXPECT_EQ(player->alterSign->Index(), -1);
  EXPECT_EQ(enemy->alterSign->Index(), -1);
  auto c = enemy->role->battleComp->hpbar->CurrentColor();
  EXPECT_EQ(c.g, GameUnit::HpBar::Green().g) << "the captured enemy's bar turns green";
}

}  // namespace
