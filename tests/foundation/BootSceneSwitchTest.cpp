// The scene manager's switches on hand-built scenes: the order of the steps, the argument handed to
// the scenes that take one, which targets reset the time scale, the names ChangeScene ignores and the
// loading bar's steps.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/scene/LoadingScene.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"

using namespace GameScripts;
using Managers::SceneMgr;

namespace {

std::vector<std::string> g_steps;

struct StandInScene : Scene::SceneBase {
  void OnInit() override {
    SceneBase::OnInit();
    g_steps.push_back("init " + sceneName);
  }
  void OnDeinit() override {
    SceneBase::OnDeinit();
    g_steps.push_back("deinit " + sceneName);
  }
  // The cast throws std::bad_any_cast unless arg holds exactly a std::string; a stored const char*
  // would not do.
  void OnInited(const std::any& arg) override {
    g_steps.push_back("inited " + sceneName + " " + std::any_cast<std::string>(arg));
  }
};

// The name is captured by value because the scene is built later, when the argument may be gone.
// The object is off while the component is added, so sceneName is set before it is switched on;
// OnInit writes that name to g_steps.
void RegisterStandIn(const std::string& name) {
  eng::SceneManager::Register(name, [name] {
    auto* go = eng::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<StandInScene>()->sceneName = name;
    go->SetActive(true);
  });
}

class SceneSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    SceneMgr::Reset();
    g_steps.clear();
    for (const char* n : {"MainScene", "TileScene", "PlotScene", "MenuScene"}) RegisterStandIn(n);
  }
  void TearDown() override {
    // A test may end with time stopped, and the scale outlives the fixture.
    eng::Time::setTimeScale(1);
    eng::World::Clear();
    SceneMgr::Reset();
  }
  // Steps the engine until the switch ends, for at most 200 frames. A task that faulted or did not
  // finish gives null.
  Scene::SceneBase* Run(eng::Task<Scene::SceneBase*> t) {
    for (int i = 0; i < 200 && !t.IsDone(); ++i) eng::App::Step();
    EXPECT_TRUE(t.IsDone());
    return t.IsDone() && !t.IsFaulted() ? t.Result() : nullptr;
  }
};

TEST_F(SceneSwitchTest, ASwitchDeinitsThenPassesTheLoadingSceneThenInitsAndHandsTheArgument) {
  auto* menu = Run(SceneMgr::ToMenuScene());
  ASSERT_NE(menu, nullptr);
  // Drops the steps and, below, the log lines left by the switch to the menu, so that the checks
  // judge the next switch alone.
  g_steps.clear();
  eng::Log::ClearHistory();
  auto* plot = Run(SceneMgr::ToPlotScene("5"));
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"deinit MenuScene", "init PlotScene", "inited PlotScene 5"}));
  EXPECT_TRUE(eng::Log::Contains("enter scene LoadingScene"));
  EXPECT_TRUE(eng::Log::Contains("enter scene PlotScene"));
  EXPECT_EQ(SceneMgr::CurrentScene(), plot);
}

TEST_F(SceneSwitchTest, OnlyTheBoardAndTheLevelSceneKeepTheTimeScale) {
  struct Case {
    const char* target;
    float expected;
  };
  for (const Case& c : {Case{"MainScene", 1.f}, Case{"TileScene", 0.f}}) {
    // Time is stopped before each case, so 1 shows a reset and 0 shows that the scale was left
    // alone.
    eng::Time::setTimeScale(0);
    // The std::string makes this compare text; two const char* would compare addresses.
    auto t = c.target == std::string("MainScene") ? SceneMgr::ToMainScene() : SceneMgr::ToTileScene();
    // The load runs on unscaled frames, so it finishes with time stopped too.
    ASSERT_NE(Run(std::move(t)), nullptr) << c.target;
    EXPECT_EQ(eng::Time::timeScale(), c.expected) << c.target;
  }
}

TEST_F(SceneSwitchTest, ChangeSceneIgnoresScenesThatTakeAnArgumentAndTheTutorialBattle) {
  Run(SceneMgr::ToMenuScene());
  g_steps.clear();
  for (const char* n : {"PlotScene", "GuideGameScene", "NormalGameScene", ""}) SceneMgr::ChangeScene(n);
  // A switch that had started would use these frames to deinit the menu scene and leave a step.
  eng::App::Step(30);
  EXPECT_TRUE(g_steps.empty());
  EXPECT_EQ(SceneMgr::CurrentScene()->sceneName, "MenuScene");
}

}  // namespace


namespace {
TEST_F(SceneSwitchTest, TheBarFillsOneStepPerFrameEvenWhenTheLoadIsAlreadyDone) {
  eng::SceneManager::SetLoadFrames(0);  // the load reports 0.9 at once
  auto lt = Scene::LoadingScene::LoadScene<Scene::LoadingScene>("LoadingScene");
  for (int i = 0; i < 20 && !lt.IsDone(); ++i) eng::App::Step();
  ASSERT_TRUE(lt.IsDone());
  Scene::LoadingScene* loading = lt.Result();
  ASSERT_NE(loading, nullptr);
  // Set before Load starts, so the bar needs 1 / 0.25 = 4 steps.
  loading->progress.step = 0.25f;
  size_t before = 0;
  // Adding the bool counts matching lines; those already in the log are subtracted from the later
  // count.
  for (auto& e : eng::Log::Recent()) before += e.text.find("progressing") != std::string::npos;
  auto t = loading->Load<Scene::SceneBase>("MainScene");
  ASSERT_NE(Run(std::move(t)), nullptr);
  size_t lines = 0;
  for (auto& e : eng::Log::Recent()) lines += e.text.find("progressing") != std::string::npos;
  EXPECT_EQ(lines - before, 4u);  // 0.25, 0.5, 0.75, 1
  EXPECT_TRUE(eng::Log::Contains("progressing 0.75"));
  // The setting is static and would carry over to later tests.
  eng::SceneManager::SetLoadFrames(3);
}
}  // namespace
