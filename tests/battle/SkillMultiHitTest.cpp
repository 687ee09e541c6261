// The held multi-hit on real units (stand-in looks): its template by name, one strike, a whole cast
// through the skill controller (the whirl's passes strike eight times, only enemies in the area,
// then the cast completes and the slowdown goes), an interrupt mid-cast, an idle slot that leaves a
// hit-frozen look alone, and a skeletal general's Skill3 falling through to the lob.
#include <gtest/gtest.h>

#include "UnitFixture.h"
#include "battle/skill/LocationSkill.h"
#include "battle/skill/MutiAttackSkill.h"
#include "battle/skill/SkillController.h"
#include "battle/skill/SkillTemplates.h"

namespace unittest {
namespace {

using namespace GameScripts::Game::RoleSkills;
using B = GameScripts::OperateButtonType;

class SkillMultiHitTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    RegisterSkillTemplates();
    RegisterMutiAttackSkill();
    RoleSkillBase::OverrideClock([this] { return now; });
  }
  void TearDown() override {
    RoleSkillBase::OverrideClock(nullptr);
    UnitTest::TearDown();
  }
  static GU::RoleController* Ctl(Role* r) { return r->GetComponent<GU::RoleController>(); }
  static SkillController* Skills(Role* r) { return Ctl(r)->skillController; }
  static MutiAttackSkill* Whirl(Role* r) { return dynamic_cast<MutiAttackSkill*>(Skills(r)->GetSkillData(B::Skill3)); }
  static bool WhirlShown(MutiAttackSkill* m) { return m->skillFrameData.spriteFramePlayer->gameObject()->activeSelf(); }
  // Presses Skill3 for one frame (the body state's release check runs), then lets it go unless held.
  static void PressSkill3(Role* r, bool hold = false) {
    Ctl(r)->AddButton(B::Skill3);
    eng::App::Step();
    if (!hold) Ctl(r)->RemoveButton(B::Skill3);
  }
  float now = 100;  // every cooldown has run out
};

TEST_F(SkillMultiHitTest, TemplateIsRegisteredByName) {
  eng::GameObject* go = eng::Templates::Instantiate("MutiAttackSkill", world_);
  ASSERT_NE(go, nullptr);
  auto* m = go->GetComponent<MutiAttackSkill>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->type, B::Skill3);
  EXPECT_GT(m->cd, 0.f);
  ASSERT_NE(m->attackJudgment.get(), nullptr);
  ASSERT_NE(m->skillFrameData.spriteFramePlayer.get(), nullptr);
  EXPECT_NE(m->skillFrameData.spriteFramePlayer->gameObject(), go) << "hiding the whirl must not hide the skill";
  EXPECT_FALSE(WhirlShown(m));
  EXPECT_EQ(m->skillFrameData.attackData.eventDatas.size(), 2u);
  for (auto* d : {&m->skillFrameData.startData, &m->skillFrameData.attackData, &m->skillFrameData.endData})
    for (auto& f : d->frames) EXPECT_NE(f, nullptr) << "every frame of the whirl loads";
}

TEST_F(SkillMultiHitTest, OneStrikeHitsTheEnemiesInTheAreaOnly) {
  Role* general = Make(UnitKind::SkeletalGeneral, 0, 10);
  Role* near = Make(UnitKind::LayeredSoldier, 1, 11);
  Role* far = Make(UnitKind::LayeredSoldier, 1, 16);
  Role* friendNear = Make(UnitKind::LayeredSoldier, 0, 9);
  eng::App::Step();
  auto* m = Whirl(general);
  ASSERT_NE(m, nullptr);
  int hpNear = Hp(near), hpFar = Hp(far), hpFriend = Hp(friendNear);
  m->Attack();
  EXPECT_LT(Hp(near), hpNear);
  EXPECT_EQ(Hp(far), hpFar);
  EXPECT_EQ(Hp(friendNear), hpFriend);
  general->battleComp->attackProp.hp->Value(0);
  general->Die(1);
  int after = Hp(near);
  m->Attack();  // the dead strike no more
  EXPECT_EQ(Hp(near), after);
}

TEST_F(SkillMultiHitTest, AWholeCastStrikesEightTimesThenCompletes) {
  Role* general = Make(UnitKind::SkeletalGeneral, 0, 10);
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 10.8f);
  eng::App::Step();
  auto* sc = Skills(general);
  auto* m = Whirl(general);
  ASSERT_NE(m, nullptr);
  int speed = general->prop.moveSpeed->Value();
  PressSkill3(general);
  ASSERT_EQ(sc->CastingSkill(), m);
  EXPECT_LT(general->prop.moveSpeed->Value(), speed) << "the caster is slowed while it whirls";
  EXPECT_TRUE(WhirlShown(m));
  Look(general)->RaiseCustomEvent("Hold");  // the look reaches its held pose
  EXPECT_FLOAT_EQ(Look(general)->PlaySpeed(), 0);

  int strikes = 0, last = Hp(enemy);
  int frames = StepUntil(
      [&] {
        if (Hp(enemy) < last) ++strikes;
        last = Hp(enemy);
        return !sc->IsCasting();
      },
      1000);
  ASSERT_GE(frames, 0) << "the frozen pose never sends its \"Finished\": the end of the whirl completes the cast";
  EXPECT_EQ(strikes, 8) << "four attack passes of two strikes";
  EXPECT_FALSE(WhirlShown(m));
  EXPECT_TRUE(m->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(Look(general)->PlaySpeed(), 1);
  EXPECT_EQ(general->prop.moveSpeed->Value(), speed);
  EXPECT_FALSE(m->CanCastSkill()) << "cooling down";
  now += m->cd + 0.01f;
  EXPECT_TRUE(m->CanCastSkill());
}

TEST_F(SkillMultiHitTest, TheLooksFinishedCompletesOnceAndAnInterruptEndsTheWhirl) {
  Role* general = Make(UnitKind::SkeletalGeneral, 0, 10);
  eng::App::Step();
  auto* m = Whirl(general);
  int finished = 0;
  m->Cast([&](RoleSkillBase*) { ++finished; });
  Look(general)->RaiseCustomEvent("Finished");
  EXPECT_EQ(finished, 1);
  StepUntil([&] { return !WhirlShown(m); }, 1000);
  EXPECT_EQ(finished, 1) << "the end of the whirl does not complete it again";

  // Hit mid-cast: the controller interrupts every slot; the whirl ends and the slowdown goes.
  auto* sc = Skills(general);
  now += 50;
  int speed = general->prop.moveSpeed->Value();
  PressSkill3(general);
  ASSERT_EQ(sc->CastingSkill(), m);
  sc->InterruptAll();
  EXPECT_FALSE(sc->IsCasting());
  EXPECT_FALSE(WhirlShown(m));
  EXPECT_EQ(general->prop.moveSpeed->Value(), speed);
}

TEST_F(SkillMultiHitTest, AnIdleSlotLeavesAHitFrozenLookAlone) {
  Role* general = Make(UnitKind::SkeletalGeneral, 0, 10);
  eng::App::Step();
  auto* m = Whirl(general);
  int finished = 0;
  m->onFinished = [&](RoleSkillBase*) { ++finished; };
  Look(general)->PlaySpeed(0);  // the hit freeze
  m->Interrupt();
  EXPECT_FLOAT_EQ(Look(general)->PlaySpeed(), 0);
  EXPECT_EQ(finished, 0);
}

TEST_F(SkillMultiHitTest, SkeletalSkill3WhirlsFirstThenFallsThroughToTheLob) {
  Role* general = Make(UnitKind::SkeletalGeneral, 0, 10);
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 14);
  Role* soldier = Make(UnitKind::LayeredSoldier, 0, 6);
  eng::App::Step();
  auto* sc = Skills(general);
  auto* m = Whirl(general);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Skills(soldier)->GetSkillData(B::Skill3), nullptr) << "only skeletal units carry Skill3";
  LocationSkill* lob = nullptr;
  for (auto& s : sc->skills)
    if (auto* l = dynamic_cast<LocationSkill*>(s.get())) lob = l;
  ASSERT_NE(lob, nullptr);
  sc->Setup("", "");  // as a battle does when it creates the unit: every slot gets the controller
  PressSkill3(general, true);
  EXPECT_EQ(sc->CastingSkill(), m);
  ASSERT_GE(StepUntil([&] { return !sc->IsCasting(); }, 1000), 0);
  Ctl(general)->followTarget = eng::Ref<Role>(enemy);  // the lob's target (no battle context here)
  eng::App::Step();
  EXPECT_EQ(sc->CastingSkill(), lob) << "the held button casts the lob while the whirl cools down";
  int hp = Hp(enemy);
  StepUntil([&] { return Hp(enemy) < hp; }, 400);
  EXPECT_LT(Hp(enemy), hp) << "the pot lands on the target where it stood";
}

}  // namespace
}  // namespace unittest
