// SceneMgr: the only code that changes scenes.
//
// A switch: the current scene's OnDeinit, the loading scene (which replaces everything but the
// persistent objects), the target loaded behind the loading bar, the target's OnInit, its OnInited
// with the argument for the three scenes that take one (copied when the switch starts), then the
// target becomes CurrentScene and the engine's time scale is set to 1 directly (the time-scale stack
// is left alone) unless the target is "LevelScene", "TileScene" or "GuideGameScene".
// A failing step fails the switch's task and the steps after it do not run.
//
// Arguments are carried type-erased (std::any) so this layer needs none of the scene classes: the
// level battle takes a GameSceneInitArg, the adventure run a round-table row, the story a plot id.
#pragma once
#include <any>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace GameScripts::Scene {
class SceneBase;
}

namespace GameScripts::Managers {

class SceneMgr {
 public:
  // The current scene component; when unset or gone, Init() finds one first.
  static Scene::SceneBase* CurrentScene();
  // The first active scene component among the loaded objects (or none).
  static void Init();

  static eng::Task<Scene::SceneBase*> ToInitScene();
  static eng::Task<Scene::SceneBase*> ToMenuScene();
  static eng::Task<Scene::SceneBase*> ToMainScene();
  static eng::Task<Scene::SceneBase*> ToLevelScene();
  static eng::Task<Scene::SceneBase*> ToTileScene();
  static eng::Task<Scene::SceneBase*> ToGameScene(std::any gameSceneInitArg);
  static eng::Task<Scene::SceneBase*> ToAdventureGameScene(std::any roundRow);
  static eng::Task<Scene::SceneBase*> ToPlotScene(std::string plotId);
  // Not awaitable; a failure goes to the log.
  static void ToGuideGameScene();

  // Starts the switch for "LevelScene", "MainScene", "TileScene", "InitScene" or "MenuScene"
  // without waiting; any other name does nothing.
  static void ChangeScene(const std::string& sceneName);
  static void PreloadScene(const std::string& sceneName) {}

  // True from the start of a switch to its end (the global keys keep still meanwhile).
  static bool Switching();
  // Forgets the current scene (tests).
  static void Reset();

 private:
  static eng::Task<Scene::SceneBase*> Switch(std::string target, std::any arg, bool hasArg);
};

}  // namespace GameScripts::Managers
