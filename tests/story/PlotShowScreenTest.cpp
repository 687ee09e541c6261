// The story page: the hero's title in the text, one continuation per press however often the
// reused page was entered, and the page closed before the continuation runs.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "story/PlotShowUI.h"

namespace {
using namespace GameScripts;
using UI::PlotShowUI;

class PlotShowScreenTest : public ::testing::Test {
 protected:
  // SceneMgr is used through static calls, so clearing the world does not reset it. It is reset
  // before the scene is built and again in TearDown, or one test's scene would reach the next.
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    Managers::SceneMgr::Reset();
    UI::RegisterPlotShowUI();
    auto f = UI::Widgets::BuildSceneFrame("MainScene", eng::Color::Rgb(0, 0, 0));
    auto* scene = f.sceneObject->AddComponent<Scene::SceneBase>();
    scene->sceneName = "MainScene";
    scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
    Managers::SceneMgr::Init();
    scene->OnInit();
    ui = f.ui;
  }
  void TearDown() override {
    eng::World::Clear();
    Managers::SceneMgr::Reset();
  }
  PlotShowUI* Open(const std::string& text, std::function<void()> next) {
    // The text comes first and the continuation second. A std::any gives back exactly the type it
    // was made with, so the parameters are typed as std::string and std::function here. A bare
    // literal or lambda would be stored as another type.
    return ui->LoadUI<PlotShowUI>("PlotShowUI", {std::any(text), std::any(std::move(next))});
  }
  // Invokes the button's event directly, so a press gets through even when the page is closed. The
  // stale press further down depends on that.
  static void PressNext(PlotShowUI* page) { page->btnNext->onClick.Invoke(); }
  Managers::UIManager* ui = nullptr;
};

TEST(PlotShowPageText, TheHeroIsCalledByTitleEverywhereAndAnEmptyTitleLeavesTheText) {
  struct Case {
    const char* text;
    const char* title;
    const char* shown;
  } cases[] = {
      {"主角来到洛阳，主角笑了。", "张大帅", "张大帅来到洛阳，张大帅笑了。"},
      {"无人提及", "张大帅", "无人提及"},
      {"主角主角", "甲", "甲甲"},
      {"主角", "", "主角"},
      {"", "甲", ""},
  };
  // 主角主角 with the title 甲 gives 甲甲, so the replacing goes on past the first match.
  for (auto& c : cases) EXPECT_EQ(PlotShowUI::PageText(c.text, c.title), c.shown) << c.text;
}

TEST_F(PlotShowScreenTest, OnePressRunsTheLatestContinuationOnceAfterThePageHasClosed) {
  int first = 0, second = 0;
  // Starts as true, so the check at the end also fails if the continuation did not run.
  bool openWhenRun = true;
  auto* page = Open("第一页", [&] { ++first; });
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(ui->IsOpen("PlotShowUI"));
  PressNext(page);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(ui->IsOpen("PlotShowUI"));
  // The reused page, entered twice more: one press still runs one continuation, the newest.
  Open("第二页", [&] { ++first; });
  auto* again = Open("第三页", [&] {
    ++second;
    openWhenRun = ui->IsOpen("PlotShowUI");
  });
  // The same object serves all three entries, so a handler added at each entry without removing
  // the last would pile up on btnNext, and one press would then run several continuations.
  ASSERT_EQ(again, page) << "the unloaded page is reused";
  EXPECT_EQ(page->desc->text, "第三页");
  PressNext(page);
  // Still 1: the second page's continuation was replaced before a press could run it.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(openWhenRun);
  // A stale press on the closed page runs nothing more.
  PressNext(page);
  EXPECT_EQ(second, 1);
}

TEST_F(PlotShowScreenTest, AnEmptyOrMissingContinuationOnlyClosesThePage) {
  // A std::function that is present but empty would throw when called, so the page has to test it
  // first. The second half of the test leaves the argument out altogether.
  auto* page = Open("无下文", std::function<void()>());
  ASSERT_NE(page, nullptr);
  PressNext(page);
  EXPECT_FALSE(ui->IsOpen("PlotShowUI"));
  page = ui->LoadUI<PlotShowUI>("PlotShowUI", {std::any(std::string("只有正文"))});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->desc->text, "只有正文");
  PressNext(page);
  EXPECT_FALSE(ui->IsOpen("PlotShowUI"));
}

TEST_F(PlotShowScreenTest, AContinuationMayOpenTheNextPage) {
  int runs = 0;
  // The inner Open runs while the first press is still being handled. Closing the page or dropping
  // the old continuation after that call would undo the page just opened.
  auto* page = Open("上", [&] { Open("下", [&] { ++runs; }); });
  PressNext(page);
  EXPECT_TRUE(ui->IsOpen("PlotShowUI"));
  EXPECT_EQ(page->desc->text, "下");
  PressNext(page);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ui->IsOpen("PlotShowUI"));
}

}  // namespace
