// A loaded player save (the storage rules' fixture) on a hand-built scene with a screen manager, for
// the round screen and the camp's management windows: pages, sounds, gold notices and screens
// opened through ScreenServices are recorded instead of shown.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "foundation/widgets/DescItem.h"
#include "run_screens/round/ScreenServices.h"
#include "tests/data/RulesFixture.h"

namespace screentest {

using GameScripts::UI::ContentInfo;
using GameScripts::UI::ScreenServices;

class ScreenTest : public rulestest::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    ScreenServices::pageSink = [this](const ContentInfo& c) { shown.push_back(c); };
    ScreenServices::soundSink = [this](const std::string& n, float v) { played.push_back(n); };
    ScreenServices::goldSink = [this](int amount) { goldShown.push_back(amount); };
    ScreenServices::uiSink = [this](const std::string& name, const GameScripts::UI::UIArgs& args) {
      opened.push_back(name);
      openedArgs.push_back(args);
    };
  }
  void TearDown() override {
    ScreenServices::ClearSinks();
    GameScripts::UI::DescItem::DestroyBox();
    eng::World::Clear();
    GameScripts::Managers::SceneMgr::Reset();
    RulesTest::TearDown();
  }
  // A scene with a screen manager, made current.
  GameScripts::Managers::UIManager* Scene(const std::string& name = "MainScene") {
    auto f = GameScripts::UI::Widgets::BuildSceneFrame(name, eng::Color::Rgb(0, 0, 0));
    auto* scene = f.sceneObject->AddComponent<GameScripts::Scene::SceneBase>();
    scene->sceneName = name;
    scene->uiManager = eng::Ref<GameScripts::Managers::UIManager>(f.ui);
    GameScripts::Managers::SceneMgr::Init();
    scene->OnInit();
    ui_ = f.ui;
    return f.ui;
  }
  template <class T>
  T* Open(const std::string& name, const GameScripts::UI::UIArgs& args = GameScripts::UI::EmptyArgs()) {
    if (!ui_) Scene();
    return ui_->LoadUI<T>(name, args);
  }
  static void Press(eng::GameObject* root, const std::string& path) {
    auto* go = root->FindChild(path);
    ASSERT_NE(go, nullptr) << path;
    auto* b = go->GetComponent<eng::ui::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->onClick.Invoke();
  }
  // Confirms (or cancels) the oldest recorded page.
  void Answer(bool yes = true) {
    ASSERT_FALSE(shown.empty());
    auto page = shown.front();
    shown.erase(shown.begin());
    if (yes && page.yesBtn) page.yesBtn();
    if (!yes && page.noBtn) page.noBtn();
  }
  std::vector<ContentInfo> shown;
  std::vector<std::string> played, opened;
  std::vector<GameScripts::UI::UIArgs> openedArgs;
  std::vector<int> goldShown;
  GameScripts::Managers::UIManager* ui_ = nullptr;
};

}  // namespace screentest
