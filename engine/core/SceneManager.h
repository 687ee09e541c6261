// Scenes are builder functions registered by name. Loading is asynchronous: progress climbs to 0.9
// over a few frames and holds there until allowSceneActivation; then every non-persistent object is
// destroyed, the builder runs, progress reaches 1 and the completion continuations run on the main loop.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace eng {

class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string sceneName;
  std::vector<std::function<void()>> completed;
  void OnCompleted(std::function<void()> f) {
    if (isDone) f();
    else completed.push_back(std::move(f));
  }
  Task<void> AsTask();
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder b);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Loads at once (start-up, tests).
  static bool LoadScene(const std::string& name);
  static const std::string& CurrentSceneName();
  // Frames the load takes from 0 to 0.9 (default 3).
  static void SetLoadFrames(int n);
  // Main-loop step: advances pending loads.
  static void Tick();
  static bool Loading();
  // How many scenes have been activated so far; things made while epoch N was current belong to
  // that scene (leak probes compare it).
  static int LoadCount();
  using Listener = std::function<void(const std::string&)>;
  static int AddSceneLoadedListener(Listener l);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace eng
