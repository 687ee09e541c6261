/*
 * Changes scenes through one coroutine, Switch, which the To... functions start with a fixed
 * target name and, for some, an argument. The scene last switched to is remembered in g_current, a
 * reference that can go empty and is therefore tested at use. A separate counter tells other code
 * that a switch is under way.
 */
#include "foundation/scene/SceneMgr.h"

#include <stdexcept>

#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/scene/LoadingScene.h"
#include "foundation/scene/SceneBase.h"

namespace GameScripts::Managers {
using Scene::SceneBase;

namespace {
eng::Ref<SceneBase> g_current;
int g_switching = 0;

// Counts down when the coroutine returns and also when it throws. A counter keeps overlapping
// switches right: when the first of two ends, 2 becomes 1 and Switching() stays true.
struct SwitchGuard {
  SwitchGuard() { ++g_switching; }
  ~SwitchGuard() { --g_switching; }
};

bool ResetsTimeScale(const std::string& target) {
  return target != "LevelScene" && target != "TileScene" && target != "GuideGameScene";
}

// Two frames after a switch (the old scene's last continuations have run by then) the log names
// what outlived the scene that was left: "scene A -> B: survived nothing" on a clean switch.
eng::Task<void> ReportSurvivors(std::string from, std::string to) {
  co_await eng::Frames(2);
  eng::Log::Debug("scene " + (from.empty() ? std::string("(start)") : from) + " -> " + to + ": survived " +
                  eng::Automation::LeakSummary());
}
}  // namespace

SceneBase* SceneMgr::CurrentScene() {
  if (!g_current) Init();
  return g_current.get();
}

void SceneMgr::Init() {
  g_current = eng::Ref<SceneBase>(eng::GameObject::FindObjectOfType<SceneBase>());
}

bool SceneMgr::Switching() { return g_switching > 0; }
void SceneMgr::Reset() { g_current.reset(); }

// Takes its parameters by value because the coroutine can outlive the caller's arguments once it
// suspends.
eng::Task<SceneBase*> SceneMgr::Switch(std::string target, std::any arg, bool hasArg) {
  SwitchGuard guard;
  const std::string from = eng::SceneManager::CurrentSceneName();
  // Must come before the loading scene replaces the old one. On a first switch g_current may be
  // empty, and there is nothing to end.
  if (auto* cur = g_current.get()) cur->OnDeinit();
  Scene::LoadingScene* loading = co_await Scene::LoadingScene::LoadScene<Scene::LoadingScene>("LoadingScene");
  if (!loading) throw std::runtime_error("the loading scene has no LoadingScene component");
  SceneBase* scene = co_await loading->Load<SceneBase>(target);
  if (!scene) throw std::runtime_error("scene " + target + " has no scene component");
  // OnInit may destroy the scene, so from here on the reference is tested instead of trusting the
  // raw pointer.
  eng::Ref<SceneBase> keep(scene);
  scene->OnInit();
  // The flag decides, not the content of arg: an empty std::any given to ToGameScene still reaches
  // OnInited.
  if (hasArg && keep) keep->OnInited(arg);
  if (!keep) throw std::runtime_error("scene " + target + " ended while it was being initialised");
  // Recorded only after both steps, so an exception in either never makes a half-initialised scene
  // current.
  g_current = keep;
  if (ResetsTimeScale(target)) eng::Time::setTimeScale(1);
  // Not awaited, so the caller gets its scene without waiting for the report's two frames.
  ReportSurvivors(from, target).Forget("scene switch report");
  co_return keep.get();
}

eng::Task<SceneBase*> SceneMgr::ToInitScene() { return Switch("InitScene", {}, false); }
eng::Task<SceneBase*> SceneMgr::ToMenuScene() { return Switch("MenuScene", {}, false); }
eng::Task<SceneBase*> SceneMgr::ToMainScene() { return Switch("MainScene", {}, false); }
eng::Task<SceneBase*> SceneMgr::ToLevelScene() { return Switch("LevelScene", {}, false); }
eng::Task<SceneBase*> SceneMgr::ToTileScene() { return Switch("TileScene", {}, false); }
eng::Task<SceneBase*> SceneMgr::ToGameScene(std::any arg) { return Switch("NormalGameScene", std::move(arg), true); }
eng::Task<SceneBase*> SceneMgr::ToAdventureGameScene(std::any row) {
  return Switch("AdventureGameScene", std::move(row), true);
}
eng::Task<SceneBase*> SceneMgr::ToPlotScene(std::string plotId) {
  return Switch("PlotScene", std::any(std::move(plotId)), true);
}
void SceneMgr::ToGuideGameScene() { Switch("GuideGameScene", {}, false).Forget("ToGuideGameScene"); }

void SceneMgr::ChangeScene(const std::string& name) {
  if (name == "LevelScene") ToLevelScene().Forget("ChangeScene");
  else if (name == "MainScene") ToMainScene().Forget("ChangeScene");
  else if (name == "TileScene") ToTileScene().Forget("ChangeScene");
  else if (name == "InitScene") ToInitScene().Forget("ChangeScene");
  else if (name == "MenuScene") ToMenuScene().Forget("ChangeScene");
}

}  // namespace GameScripts::Managers
