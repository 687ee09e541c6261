// The tutorial's screens on a hand-built scene: the introduction pages pass only after their four
// seconds of real time, one click one page; the counter-relation lesson
// calls its hooks in order, sets the troop titles, keeps the attribute title, and ends with the
// close button shown and the animator stopped.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "story/GameIntroUI.h"
#include "story/GuideUI.h"

namespace {
using namespace GameScripts;

// Each test loads a screen through the hand-built frame's UIManager, lets time pass with Seconds
// or App::Step, and reads the screen's widgets directly. SetUp has to register both screens before
// LoadUI can build them, and it resets the static SceneMgr so that no scene of an earlier test
// carries over.
class GuideScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    Managers::SceneMgr::Reset();
    UI::RegisterGameIntroUI();
    UI::RegisterGuideUI();
    auto f = UI::Widgets::BuildSceneFrame("GuideGameScene", eng::Color::Rgb(0, 0, 0));
    auto* scene = f.sceneObject->AddComponent<Scene::SceneBase>();
    scene->sceneName = "GuideGameScene";
    scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
    // The scene has its name and its UI manager by now, so Init and OnInit work on a complete
    // scene.
    Managers::SceneMgr::Init();
    scene->OnInit();
    ui = f.ui;
  }
  void TearDown() override {
    eng::World::Clear();
    Managers::SceneMgr::Reset();
  }
  void Seconds(double s) {
    // The 1e-9 absorbs the rounding of repeated additions, which could otherwise add a frame.
    // Times that are no multiple of 0.02 round up: Seconds(1.05) makes 53 steps, 1.06 s.
    for (double t = 0; t < s - 1e-9; t += 0.02) eng::App::StepReal(0.02);
  }
  // Borrowed from the scene frame and not deleted here; it must not be used once TearDown has
  // cleared the world.
  Managers::UIManager* ui = nullptr;
};

TEST_F(GuideScreenTest, AnIntroductionPageCannotBePassedBeforeItsFourSeconds) {
  auto* intro = ui->LoadUI<UI::GameIntroUI>("GameIntroUI");
  ASSERT_NE(intro, nullptr);
  ASSERT_GE(intro->gos.size(), 4u);
  auto press = [&] { intro->btnClick->onClick.Invoke(); };
  EXPECT_TRUE(intro->gos[0]->activeSelf());
  Seconds(1.05);
  EXPECT_EQ(intro->text->text, "点击任意位置继续(3秒)");
  press();
  EXPECT_TRUE(intro->gos[0]->activeSelf()) << "not before its time";
  // 1.06 s and 3.0 s make 4.06 s, just past the page's four seconds.
  Seconds(3.0);
  EXPECT_EQ(intro->text->text, "点击任意位置继续");
  EXPECT_TRUE(intro->btnClick->interactable);
  press();
  EXPECT_FALSE(intro->gos[0]->activeSelf());
  EXPECT_TRUE(intro->gos[1]->activeSelf());
  EXPECT_FALSE(intro->btnClick->interactable) << "the next page counts down again";
  // Page 0 is already passed, so the loop starts at 1. The press on the last page is the one that
  // closes the screen.
  for (size_t i = 1; i < intro->gos.size(); ++i) {
    Seconds(4.05);
    press();
  }
  EXPECT_FALSE(ui->IsOpen("GameIntroUI")) << "after the last page the screen unloads itself";
}

TEST_F(GuideScreenTest, TheTroopLessonCallsItsHooksInOrderAndEndsWithTheCloseButton) {
  auto* guide = ui->LoadUI<UI::GuideUI>("GuideUI");
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(guide->btnClose->gameObject()->activeSelf());
  EXPECT_EQ(guide->textTitle->text, UI::GuideUI::kAttributeTitle);
  guide->Play("LongBeatShort");
  // Five frames, 0.1 s, bring the animator into its first state. The later checks then fall at
  // about 3.2, 6.2 and 9.7 s after Play.
  eng::App::Step(5);
  EXPECT_EQ(guide->textTitle->text, "克制关系说明：\n双手兵器克单手兵器");
  EXPECT_EQ(guide->animator->CurrentStateName(1), "GuideUI_LongBeatShort");
  Seconds(3.1);
  EXPECT_EQ(guide->textTitle->text, "克制关系说明：\n单手兵器克远程");
  Seconds(3.0);
  EXPECT_EQ(guide->textTitle->text, "克制关系说明：\n远程克双手兵器");
  EXPECT_FALSE(guide->btnClose->gameObject()->activeSelf());
  Seconds(3.5);
  EXPECT_TRUE(guide->btnClose->gameObject()->activeSelf());
  EXPECT_FALSE(guide->animator->enabled());
  // Again: the same lesson from its start.
  guide->btnAgain->onClick.Invoke();
  // The lesson's end had disabled the animator, so this shows that the button started it again.
  EXPECT_TRUE(guide->animator->enabled());
  EXPECT_EQ(guide->aniName, "LongBeatShort");
}

TEST_F(GuideScreenTest, TheAttributeLessonKeepsTheTemplatesTitle) {
  auto* guide = ui->LoadUI<UI::GuideUI>("GuideUI");
  guide->Play("ForceBeatCharm");
  eng::App::Step(5);
  // The lesson is named ForceBeatCharm, but its first state is force over intelligence; the three
  // states checked here form a closed circle.
  EXPECT_EQ(guide->animator->CurrentStateName(1), "GuideUI_ForceBeatIntelligence");
  Seconds(3.1);
  EXPECT_EQ(guide->animator->CurrentStateName(1), "GuideUI_IntelligenceBeatCharm");
  Seconds(3.0);
  EXPECT_EQ(guide->animator->CurrentStateName(1), "GuideUI_CharmBeatForce");
  Seconds(3.5);
  EXPECT_EQ(guide->textTitle->text, UI::GuideUI::kAttributeTitle);
  EXPECT_TRUE(guide->btnClose->gameObject()->activeSelf());
}

}  // namespace
