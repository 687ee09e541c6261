// Who the next side is: the lob's target choice and the developer target setter (Tab) both take
// the first unit of camp root (own camp + 1) mod the number of roots, so with three roots camp 2
// goes for camp 0. The setter shows its choice over the chosen unit.
#include <gtest/gtest.h>

#include "SkillBattleContext.h"
#include "UnitFixture.h"
#include "battle/skill/LocationSkill.h"
#include "battle/skill/SkillController.h"
#include "engine/input/Input.h"

namespace unittest {
namespace {

using namespace GameScripts::Game::RoleSkills;

class SkillTargetTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    scene = TestBattleContext::Make(3);
  }
  void TearDown() override {
    GameScripts::Game::GameScene::instance = nullptr;
    eng::Input::Reset();
    UnitTest::TearDown();
  }
  Role* In(int camp, float x) {
    Role* r = Make(UnitKind::SkeletalGeneral, camp, x);
    r->gameObject()->SetParent(scene->roots[(size_t)camp], true);
    return r;
  }
  static GU::RoleController* Ctl(Role* r) { return r->GetComponent<GU::RoleController>(); }
  static void ReleaseTab(GU::RoleTargetSetter* s) {
    eng::Input::InjectKey(eng::Key::Tab, true);
    eng::Input::InjectKey(eng::Key::Tab, false);
    s->Update();
    eng::Input::BeginFrame();
  }
  TestBattleContext* scene = nullptr;
};

TEST_F(SkillTargetTest, TheNextSideWrapsAroundTheCampRoots) {
  Role* a0 = In(0, 1);
  In(0, 2);
  Role* b0 = In(1, 3);
  Role* c0 = In(2, 4);
  struct Case {
    Role* unit;
    Role* expected;
  };
  for (const Case& c : {Case{a0, b0}, Case{b0, c0}, Case{c0, a0}}) {
    SCOPED_TRACE(c.unit->Camp());
    // the lob
    LocationSkill* lob = nullptr;
    for (auto& s : Ctl(c.unit)->skillController->skills)
      if (auto* l = dynamic_cast<LocationSkill*>(s.get())) lob = l;
    ASSERT_NE(lob, nullptr);
    lob->Setup(Ctl(c.unit));
    Ctl(c.unit)->followTarget.reset();
    EXPECT_TRUE(lob->CanCast());
    EXPECT_EQ(Ctl(c.unit)->followTarget.get(), c.expected);
    // the target setter, on release of Tab only
    Ctl(c.unit)->followTarget.reset();
    auto* setter = c.unit->gameObject()->AddComponent<GU::RoleTargetSetter>();
    setter->roleController = Ctl(c.unit);
    eng::Input::InjectKey(eng::Key::Tab, true);
    setter->Update();
    EXPECT_EQ(Ctl(c.unit)->followTarget.get(), nullptr) << "pressing is not releasing";
    eng::Input::BeginFrame();
    eng::Input::InjectKey(eng::Key::Tab, false);
    setter->Update();
    eng::Input::BeginFrame();
    EXPECT_EQ(Ctl(c.unit)->followTarget.get(), c.expected);
  }
}

TEST_F(SkillTargetTest, TheSetterShowsItsChoiceAndKeepsTheTargetWhenTheNextSideIsEmpty) {
  Role* a = In(0, 1);
  Role* b = In(1, 3);
  auto* setter = a->gameObject()->AddComponent<GU::RoleTargetSetter>();
  setter->roleController = Ctl(a);
  size_t before = b->gameObject()->children().size();
  ReleaseTab(setter);
  EXPECT_EQ(Ctl(a)->followTarget.get(), b);
  EXPECT_GT(b->gameObject()->children().size(), before) << "a floating text over the chosen unit";
  b->gameObject()->SetParent(scene->roots[2], true);  // camp 1 is empty now
  ReleaseTab(setter);
  EXPECT_EQ(Ctl(a)->followTarget.get(), b);
  EXPECT_TRUE(eng::Log::Contains("target setter: nobody on the next side"));
}

}  // namespace
}  // namespace unittest
