// The screen manager and the screen base classes on a hand-built scene: the order of the life-cycle
// calls, the two close events of a window, and the catcher that closes the description box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIBase.h"
#include "foundation/ui/UIManager.h"
#include "foundation/widgets/DescItem.h"
#include "foundation/widgets/TipBox.h"

using namespace GameScripts;

namespace {

// Windows are created by the engine and cannot be handed a list, so they reach the running test's
// calls through this pointer. It is set only between SetUp and TearDown, and the overrides below
// use it without a null check.
std::vector<std::string>* g_calls = nullptr;

struct RecordingWindow : UI::UIWindow {
  void OnInit(const UI::UIArgs& a) override {
    UIWindow::OnInit(a);
    g_calls->push_back("init");
  }
  void OnEnter(const UI::UIArgs& a) override {
    UIWindow::OnEnter(a);
    g_calls->push_back("enter");
  }
  void OnExit(const UI::UIArgs& a) override {
    // Recorded before the base call, unlike the other three, so whatever the base class raises
    // while exiting lands after "exit" in the list.
    g_calls->push_back("exit");
    UIWindow::OnExit(a);
  }
  void OnDeinit(const UI::UIArgs& a) override {
    UIWindow::OnDeinit(a);
    g_calls->push_back("deinit");
  }
};

class ScreenManagerTest : public ::testing::Test {
 protected:
  // Also called by hand from the Escape test, so it has to build a complete scene each time,
  // whatever the run before left behind.
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    Managers::SceneMgr::Reset();
    g_calls = &calls;
    auto* canvas = eng::ui::CreateCanvas("Canvas");
    scene = canvas->gameObject()->AddComponent<Scene::SceneBase>();
    ui = canvas->gameObject()->AddComponent<Managers::UIManager>();
    scene->uiManager = eng::Ref<Managers::UIManager>(ui);
    // Windows are placed under this object, which itself hangs below the canvas that carries the
    // manager. Destroying the manager's object therefore takes the windows along.
    ui->uiRoot = eng::ui::CreateUiObject("uiRoot", canvas->gameObject())->ref();
  }
  void TearDown() override {
    // The description box is held in a static of DescItem, so it would otherwise outlive the test.
    UI::DescItem::DestroyBox();
    // The world goes before g_calls is nulled, so a window that is told of its end here still has
    // a list to write to.
    eng::World::Clear();
    Managers::SceneMgr::Reset();
    g_calls = nullptr;
  }
  // A window placed in the scene, with its close button.
  RecordingWindow* PlaceWindow(const std::string& name) {
    auto* go = eng::ui::CreateUiObject(name, ui->uiRoot.get());
    auto* w = go->AddComponent<RecordingWindow>();
    w->btnClose = eng::Ref<eng::ui::Button>(eng::ui::CreateButton("btnClose", go, "X"));
    // Windows start hidden, and the tests place them before calling Init on the manager and open
    // them by name afterwards.
    go->SetActive(false);
    return w;
  }
  std::vector<std::string> calls;
  Scene::SceneBase* scene = nullptr;
  Managers::UIManager* ui = nullptr;
};

TEST_F(ScreenManagerTest, HidingAndReopeningEntersAgainWithoutASecondInit) {
  PlaceWindow("OptionUI");
  ui->Init();
  ui->LoadUI("OptionUI");
  // With false the window is only hidden: no "deinit" is recorded, and the second load goes
  // straight to "enter".
  ui->UnloadUI("OptionUI", false);
  ui->LoadUI("OptionUI");
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "enter", "exit", "enter"}));
  EXPECT_TRUE(ui->IsOpen("OptionUI"));
}

TEST_F(ScreenManagerTest, CloseButtonRaisesOwnEventThenBaseEventAndEscapeOnlyTheBaseOne) {
  struct Case {
    bool byButton;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{true, {"own", "exit", "base", "deinit"}}, Case{false, {"exit", "base", "deinit"}}}) {
    calls.clear();
    auto* w = PlaceWindow(c.byButton ? "SettingUI" : "TaskUI");
    ui->Init();
    ui->LoadUI(w->gameObject()->name);
    // Drops the "init" and "enter" of opening, so the list holds only what closing causes.
    calls.clear();
    w->onCloseEvent.AddListener([this] { calls.push_back("own"); });
    // UIWindow has an onCloseEvent of its own that hides the one in UIBase. The cast picks the
    // base member; without it both listeners would sit on the same event.
    static_cast<UI::UIBase*>(w)->onCloseEvent.AddListener([this] { calls.push_back("base"); });
    if (c.byButton) w->btnClose->Press();
    else EXPECT_TRUE(ui->UnloadFront());
    EXPECT_EQ(calls, c.expected) << (c.byButton ? "close button" : "Escape");
    // "deinit" is already in the list before this frame; the lookup by name is checked only after
    // it.
    eng::App::Step();
    EXPECT_EQ(ui->GetUI(c.byButton ? "SettingUI" : "TaskUI"), nullptr);
  }
}

// Escape with a full screen (the level map) open over a window (the round screen): the window the
// player cannot see stays open; the screen goes back when its back button shows.
TEST_F(ScreenManagerTest, EscapeDoesNotCloseAWindowHiddenBehindAFullScreen) {
  struct Case {
    const char* name;
    // The first two are the set-up. Of the other three, closed is the result of UnloadFront, and
    // the last two are what IsOpen reports one frame later.
    bool screenOpen, backShown;
    bool closed, screenOpenAfter, windowOpenAfter;
  };
  const Case cases[] = {
      {"a full screen with its back button goes back", true, true, true, false, true},
      {"a full screen without a back button stops Escape", true, false, false, true, true},
      {"a hidden full screen is passed over", false, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh scene. The pair runs in this order because the fixture has already
    // called SetUp once and will call TearDown once more after the last case.
    TearDown();
    SetUp();
    PlaceWindow("RoundUI");
    auto* screenGo = eng::ui::CreateUiObject("SelectLevelUI", ui->uiRoot.get());
    auto* screen = screenGo->AddComponent<UI::UIScreen>();
    auto* back = eng::ui::CreateButton("backBtn", screenGo, "返回");
    screen->backBtn = eng::Ref<eng::ui::Button>(back);
    back->gameObject()->SetActive(c.backShown);
    screenGo->SetActive(false);
    ui->Init();
    ui->LoadUI("RoundUI");
    // Opened after the window, so it lies in front of it. In the third case it stays hidden, and
    // Escape closes RoundUI instead.
    if (c.screenOpen) ui->LoadUI("SelectLevelUI");
    EXPECT_EQ(ui->UnloadFront(), c.closed);
    eng::App::Step();
    EXPECT_EQ(ui->IsOpen("SelectLevelUI"), c.screenOpenAfter);
    EXPECT_EQ(ui->IsOpen("RoundUI"), c.windowOpenAfter);
  }
}

TEST_F(ScreenManagerTest, TheDescriptionCatcherHidesItselfAndClosesTheDescriptionBox) {
  auto* catcher = eng::ui::CreateButton("descCloseBtn", ui->gameObject(), "");
  ui->descCloseBtn = eng::Ref<eng::ui::Button>(catcher);
  auto* box = eng::GameObject::Create("tipBox");
  // Both the catcher and the box are in place before Init, since the test expects them to be
  // showing straight after it.
  UI::DescItem::tipBox = eng::Ref<UI::TipBox>(box->AddComponent<UI::TipBox>());
  ui->Init();
  ASSERT_TRUE(UI::DescItem::IsShowing());
  ASSERT_TRUE(catcher->gameObject()->activeSelf());
  catcher->Press();
  EXPECT_FALSE(catcher->gameObject()->activeSelf());
  EXPECT_FALSE(UI::DescItem::IsShowing());
}

}  // namespace

namespace {
TEST_F(ScreenManagerTest, EndingTheSceneDeinitsEveryScreenStillPresentOnce) {
  PlaceWindow("OptionUI");
  auto* gone = PlaceWindow("TaskUI");
  ui->Init();
  ui->LoadUI("OptionUI");
  ui->LoadUI("TaskUI");
  ui->UnloadUI("OptionUI", false);  // hidden screens are still present
  ui->UnloadUI(gone, true);          // destroyed already: not a second time
  // Removes the "deinit" that TaskUI recorded when it was destroyed, so the one entry expected at
  // the end can only come from the hidden OptionUI.
  calls.clear();
  eng::GameObject::Destroy(ui->gameObject());
  eng::App::Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"deinit"}));
}
}  // namespace
