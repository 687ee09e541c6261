// The body machine of the unit (graph assets battle/fsm/role_body.json): movement, the jump, the
// stagger, the knock-down, the flight, the capture, the controller's part.
#include "tests/battle/UnitFixture.h"

#include "foundation/Layers.h"
#include "engine/physics/Physics2D.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace unittest {
namespace {

using GameScripts::Layers;
using GameScripts::OperateButtonType;

// Drives the body machine through directions, buttons, events sent to mainFsm and deaths, then
// steps the app until the state's name changes. Each test steps the app after making its units, so
// that the machine stands in Idle before it is driven. A state's side effects (hit box layer, AI,
// battle component, signs) are checked on entering and, in several tests, again on leaving.
// Durations are the counted frames times 0.005 s.
class UnitStatesTest : public UnitTest {
 protected:
  static GU::RoleController* Ctrl(Role* r) { return r->gameObject()->GetComponent<GU::RoleController>(); }
  static int HitBoxLayer(Role* r) { return r->attackJudgment->hitBox->gameObject()->layer; }
};

TEST_F(UnitStatesTest, SteeringMovesTheUnitAndMoveDropsAttackAndSkillSpeed) {
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10);
  eng::App::Step();
  ASSERT_EQ(State(r), "Idle");
  auto& speed = r->prop.moveSpeed;
  // Three kinds of bonus, so that entering Move is seen to drop the Attack and SkillIncrease ones
  // and to keep the Buff.
  speed->Add(PropertyChangeType::Attack, 100);
  speed->Add(PropertyChangeType::SkillIncrease, 100);
  speed->Add(PropertyChangeType::Buff, 100);
  r->Dir({-1, 0});
  eng::App::Step(2);
  EXPECT_EQ(State(r), "Move");
  EXPECT_EQ(speed->Find(PropertyChangeType::Attack), nullptr);
  EXPECT_EQ(speed->Find(PropertyChangeType::SkillIncrease), nullptr);
  EXPECT_NE(speed->Find(PropertyChangeType::Buff), nullptr);
  EXPECT_EQ(r->character->Face(), LayeredSprite::FaceDirection::Left);
  // The kept Buff makes the speed 500 + 100 = 600. Half a second at 6 units a second is 3 units,
  // from 10 to about 7, which leaves a margin below 8.
  eng::App::Step(100);
  EXPECT_LT(r->gameObject()->transform().localPosition.x, 8.f);  // 6 units a second
  r->Dir({0, 0});
  eng::App::Step(2);
  EXPECT_EQ(State(r), "Idle");
}

TEST_F(UnitStatesTest, AJumpRisesAndLandsAtExactlyZeroAfterAboutHalfASecond) {
  Role* r = Make(UnitKind::Leader, 0, 10);
  eng::App::Step();
  Ctrl(r)->AddButton(OperateButtonType::Jump);
  eng::App::Step();
  Ctrl(r)->RemoveButton(OperateButtonType::Jump);
  ASSERT_EQ(State(r), "Jump");
  // The height is on the character's own object, not on the unit's. It is a reference, so the
  // lambda below reads the current value at each step.
  auto& y = r->character->gameObject()->transform().localPosition.y;
  float top = 0;
  int frames = StepUntil([&] {
    top = std::max(top, y);
    return State(r) != "Jump";
  });
  EXPECT_NEAR(frames * 0.005f, 0.5f, 0.02f);
  // Compared exactly: a landing that left the sprite slightly above or below the ground would add
  // up over many jumps.
  EXPECT_EQ(y, 0.f);
  EXPECT_NEAR(top, 0.1f + 1.25f, 0.05f);  // from 0.1 up by v^2 / 2a
  EXPECT_EQ(State(r), "Idle");
}

TEST_F(UnitStatesTest, AStaggerLastsHitDurationOnTheCaptureLayer) {
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10);
  eng::App::Step();
  // The event takes effect at once: the layer and the switched-off components are checked without
  // a step in between.
  r->mainFsm->SendEvent("Hit");
  EXPECT_EQ(HitBoxLayer(r), Layers::SLAVE_BOX_INT);
  EXPECT_FALSE(r->aiFsm->enabled());
  EXPECT_FALSE(r->battleComp->enabled());
  int frames = StepUntil([&] { return State(r) != "Hit"; });
  EXPECT_NEAR(frames * 0.005f, 1.f, 0.011f);
  EXPECT_EQ(State(r), "Idle");
  // Leaving the stagger must undo all that entering did; a unit left on the capture layer could
  // still be captured while standing.
  EXPECT_EQ(HitBoxLayer(r), Layers::HIT_BOX_INT);
  EXPECT_TRUE(r->aiFsm->enabled());
  EXPECT_TRUE(r->battleComp->enabled());
}

TEST_F(UnitStatesTest, AKnockDownLastsItsDurationPlusTheTalentThenTheUnitGetsUp) {
  // The plain case runs first, because a talent once owned stays for the rest of the test. It
  // lengthens an enemy's knock-down from 5 s to 7 s.
  for (bool talent : {false, true}) {
    if (talent) Own("霸气光环之冥冥定数");  // +2 s
    Role* r = Make(UnitKind::LayeredSoldier, 1, 10);
    eng::App::Step();
    r->mainFsm->SendEvent("HitDown");
    EXPECT_EQ(HitBoxLayer(r), Layers::SLAVE_BOX_INT);
    EXPECT_EQ(Ctrl(r)->alterSign->Index(), 1);
    int down = StepUntil([&] { return State(r) != "HitDown"; });
    EXPECT_NEAR(down * 0.005f, talent ? 7.f : 5.f, 0.011f);
    EXPECT_EQ(State(r), "GetUp");
    EXPECT_EQ(Ctrl(r)->alterSign->Index(), -1);
    // Getting up is a state of its own, so Idle comes 1 s after the knock-down ends: 6 s in all,
    // or 8 s with the talent.
    int up = StepUntil([&] { return State(r) != "GetUp"; });
    EXPECT_NEAR(up * 0.005f, 1.f, 0.011f);
    EXPECT_EQ(State(r), "Idle");
  }
}

TEST_F(UnitStatesTest, AFlightFinishesAfterOnePointThreeSecondsUnlessTheUnitIsDead) {
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10);
  eng::App::Step();
  r->mainFsm->SendEvent("HitFly");
  int frames = StepUntil([&] { return State(r) != "HitFly"; });
  EXPECT_NEAR(frames * 0.005f, 1.3f, 0.011f);
  EXPECT_EQ(State(r), "GetUp");
}

TEST_F(UnitStatesTest, ACaptureWithTheTalentLastsTwoAndAHalfSecondsAndTurnsTheTarget) {
  Own("霸气光环之弃暗投明");  // +500 ms
  Role* player = Make(UnitKind::Leader, 0, 10);
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 10.3f);
  // Starts at -1 because 0 is a real camp and could not be told from an event that never came.
  int slaved = -1;
  GameScripts::EventBus::On(GameScripts::EventBus::onRoleSlaved,
                            GameScripts::Handler<int>(this, "slaved", [&](int camp) { slaved = camp; }));
  eng::App::Step();
  enemy->mainFsm->SendEvent("HitDown");
  // The target has to be set before the event, since the Slave state already links catcher and
  // target when the event returns.
  player->mainFsm->SetComponent("slaveTarget", Ctrl(enemy));
  player->mainFsm->SendEvent("Slave");
  ASSERT_EQ(State(player), "Slave");
  EXPECT_EQ(Ctrl(enemy)->catcher.get(), Ctrl(player));
  EXPECT_EQ(Ctrl(player)->alterSign->Index(), 0);
  int frames = StepUntil([&] { return State(player) != "Slave"; });
  // The plain 2 s plus the talent's 500 ms.
  EXPECT_NEAR(frames * 0.005f, 2.5f, 0.011f);
  EXPECT_EQ(enemy->Camp(), 0);
  EXPECT_EQ(slaved, 0);
  EXPECT_EQ(enemy->battleComp->hpbar->CurrentColor(), GU::HpBar::Green());
  EXPECT_EQ(Ctrl(enemy)->catcher.get(), nullptr);
  EXPECT_FALSE(Ctrl(player)->roleProgress->gameObject()->activeSelf());
  // The handler is matched by its owner and name, so an empty lambda is enough to remove it. It
  // must go, because the registered one writes to a local variable of this test.
  GameScripts::EventBus::Off(GameScripts::EventBus::onRoleSlaved, GameScripts::Handler<int>(this, "slaved", [](int) {}));
}

TEST_F(UnitStatesTest, WalkingAwayCancelsACaptureAndTheTargetsTimerResumes) {
  Role* player = Make(UnitKind::Leader, 0, 10);
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 10.3f);
  eng::App::Step();
  enemy->mainFsm->SendEvent("HitDown");
  player->mainFsm->SetComponent("slaveTarget", Ctrl(enemy));
  player->mainFsm->SendEvent("Slave");
  eng::App::Step(300);  // 1.5 s caught: the knock-down timer stands still meanwhile
  EXPECT_EQ(State(enemy), "HitDown");
  EXPECT_EQ(enemy->Camp(), 1);
  // A direction is enough to leave the capture. At 1.5 s of the 2 s needed, the enemy keeps its
  // side.
  player->Dir({1, 0});
  eng::App::Step(2);
  EXPECT_EQ(State(player), "Move");
  EXPECT_EQ(enemy->Camp(), 1);
  EXPECT_EQ(Ctrl(enemy)->catcher.get(), nullptr);
  // Counted from the release. Had the timer run on during the capture, only about 3.5 s would be
  // left.
  int frames = StepUntil([&] { return State(enemy) != "HitDown"; });
  EXPECT_NEAR(frames * 0.005f, 5.f, 0.03f);  // the full knock-down is still ahead: 5 s
}

TEST_F(UnitStatesTest, StandingOnAKnockedDownEnemyCapturesIt) {
  Role* player = Make(UnitKind::Leader, 0, 10);
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 10.2f);
  eng::App::Step(2);
  enemy->mainFsm->SendEvent("HitDown");
  // No Slave event is sent here; the detector has to start the capture by itself. The limit of
  // 2000 steps is 10 s, well above the 4 s expected.
  int frames = StepUntil([&] { return enemy->Camp() == 0; }, 2000);
  // the detector raises after enterDuration (2 s) on the enemy, then the capture runs 2 s
  EXPECT_NEAR(frames * 0.005f, 4.f, 0.05f);
}

TEST_F(UnitStatesTest, ADeadUnitsControllerTurnsItselfOff) {
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10);
  eng::App::Step();
  auto* c = Ctrl(r);
  c->AddButton(OperateButtonType::Attack);
  r->Die(1);
  // The controller notices the death on its next step, switches itself off and drops the held
  // button.
  eng::App::Step();
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(c->buttonType, OperateButtonType::None);
  EXPECT_EQ(State(r), "HitFly");
  // Called directly, so it runs even though the controller is disabled; the machine still has to
  // refuse the change.
  c->Victory();
  EXPECT_EQ(State(r), "HitFly");  // nothing leaves a dead unit's flight
  EXPECT_FALSE(r->aiFsm->enabled());
}

TEST_F(UnitStatesTest, VictoryAndDefeatSwitchTheAiOff) {
  Role* a = Make(UnitKind::LayeredSoldier, 0, 10);
  Role* b = Make(UnitKind::LayeredSoldier, 0, 12);
  eng::App::Step();
  // With its AI already off, this unit must still reach Defeat.
  b->aiFsm->setEnabled(false);
  Ctrl(a)->Victory();
  Ctrl(b)->Defeat();
  EXPECT_FALSE(a->aiFsm->enabled());
  EXPECT_EQ(State(a), "Victory");
  EXPECT_EQ(State(b), "Defeat");
}

}  // namespace
}  // namespace unittest
