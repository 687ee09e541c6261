// The game executable: parses options, boots the engine and starts the first scene.
#include <SDL.h>

#include <cstdio>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/GlobalScript.h"
#include "foundation/save/LaunchSave.h"
#include "camp/Module.h"
#include "app/DataFolderCheck.h"
#include "app/TestScenes.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#ifndef GAME_DEFAULT_DATA_DIR
#define GAME_DEFAULT_DATA_DIR "assets"
#endif

int main(int argc, char** argv) {
  eng::AppOptions opts;
  int code = 0;
  if (!eng::App::ParseOptions(argc, argv, opts, code)) return code;
  if (opts.dataDir.empty()) opts.dataDir = GAME_DEFAULT_DATA_DIR;
  // Every module registers its scenes, screens, templates and start-up hooks here, lowest layer
  // first; nothing registers itself from a static constructor.
  GameModules::RegisterGame();
  TestScenes::RegisterAll();
  if (!eng::App::Init(opts, "三国营地 · Warlords' Camp")) {
    eng::App::Shutdown();
    return opts.script.empty() ? 1 : 2;
  }
  // Headless runs are scripted: pixels only for the screenshots they take.
  if (opts.headless) eng::Renderer::SetDrawOnlyForScreenshots(true);
  // A missing or broken data folder: one clear message instead of a title drawn from placeholders.
  std::string problem = DataFolderCheck::Problem(opts.dataDir);
  if (problem.empty() && !eng::Fonts::Available()) problem = "找不到可用的字体（请安装 fonts-wqy-microhei）";
  if (!problem.empty()) {
    eng::Log::Error("data folder: " + problem);
    std::fprintf(stderr, "%s\n", problem.c_str());
    if (!eng::Fonts::Available()) {  // nothing could be drawn: the system's own box, when windowed
      if (!opts.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "三国营地", problem.c_str(), nullptr);
      eng::App::Shutdown();
      return 3;
    }
    eng::SceneManager::LoadScene(DataFolderCheck::RegisterErrorScene(problem));
    int rc = eng::App::Run();
    eng::App::Shutdown();
    return rc != 0 ? rc : 3;  // a script that ran to its end still reports the broken folder
  }
  std::string first = opts.scene;
  if (first.empty()) first = eng::SceneManager::Has("MenuScene") ? "MenuScene" : "sandbox";
  if (!eng::SceneManager::LoadScene(first)) {
    std::fprintf(stderr, "unknown scene '%s'\n", first.c_str());
    eng::App::Shutdown();
    return 2;
  }
  // The persistent root object: start-up (login channel, configuration, sound) runs from here while
  // the first scene is already up.
  GameScripts::GlobalScript::Boot();
  if (!opts.loadSave.empty()) GameScripts::LaunchSave::Start(opts.loadSave);
  int rc = eng::App::Run();
  eng::App::Shutdown();
  return rc;
}
