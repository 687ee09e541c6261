/*
 * Builds the opening scene and picks the story it starts with. BuildInitScene() assembles the
 * frame, the hidden story objects and the jump button, lets the story module fill them, and only
 * then activates the scene. Awake() starts Opening(), which waits for the root object and then
 * shows one story or leaves for the main scene.
 */
#include "foundation/scene/InitScene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"

namespace GameScripts::Scene {
using namespace eng::ui;

std::function<void(InitScene&)> InitScene::storySetup;

// Awake cannot wait, so the routine runs on its own, bound to this object.
void InitScene::Awake() { Opening().BindTo(gameObject()).Forget("InitScene"); }

eng::Task<void> InitScene::Opening() {
  while (!GlobalScript::Instance() || !GlobalScript::Instance()->Initialed()) co_await Tools::TimeTools::Wait(100);
  // Without a plotCount hook the count is 0, which selects initPlotFsm.
  int count = GlobalScript::hooks.plotCount ? GlobalScript::hooks.plotCount() : 0;
  eng::Ref<eng::GameObject> target;
  switch (count) {
    case 0: target = initPlotFsm; break;
    case 1: target = scene2; break;
    case 2: target = scene4; break;
    case 3: target = scene3; break;
    case 4: target = scene4; break;
    default:
      co_await Managers::SceneMgr::ToMainScene();
      co_return;
  }
  if (auto* go = target.get()) {
    // Recorded before SetActive, so code that runs on activation already finds it through
    // activated().
    _activated = target;
    eng::Log::Info("InitScene: story " + go->name);
    go->SetActive(true);
  }
}

namespace {
void BuildInitScene() {
  auto f = UI::Widgets::BuildSceneFrame("InitScene", eng::Color::Rgb(24, 20, 18));
  // Kept inactive while it is filled, so Opening() cannot reach its switch with empty references.
  f.sceneObject->SetActive(false);
  auto* scene = f.sceneObject->AddComponent<InitScene>();
  scene->sceneName = "InitScene";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  auto* title = CreateText("title", f.content, "乱世将启", 64, Skin::TextLight, eng::TextAlign::MiddleCenter, {900, 100});
  Place(title, Anchor::Center, {0, 120});
  // The story objects share one position and start hidden, so just the activated one shows its
  // caption.
  auto story = [&](const char* name, const char* caption) {
    auto* go = CreateUiObject(name, f.content, {1200, 80});
    Place(go, Anchor::Center, {0, -40});
    CreateText("caption", go, caption, 36, Skin::Gold, eng::TextAlign::MiddleCenter, {1200, 80});
    go->SetActive(false);
    return go->ref();
  };
  scene->initPlotFsm = story("initPlotFsm", "序章");
  scene->scene1 = story("scene1", "第一幕");
  scene->scene2 = story("scene2", "第二幕");
  scene->scene3 = story("scene3", "第三幕");
  scene->scene4 = story("scene4", "第四幕");
  auto* jump = CreateButton("btnJump", f.content, "跳过", {200, 72}, ButtonStyle::Secondary);
  Place(jump, Anchor::BottomRight, {-40, 40});
  scene->btnJump = eng::Ref<Button>(jump);
  if (InitScene::storySetup) InitScene::storySetup(*scene);
  f.sceneObject->SetActive(true);
}

}  // namespace

void RegisterInitScene() { eng::SceneManager::Register("InitScene", BuildInitScene); }

}  // namespace GameScripts::Scene
