// LoadingScene: the scene every switch passes through. LoadScene<T> is the plain asynchronous load
// (used to reach the loading scene itself); Load<T> loads the target behind the progress bar and
// lets it become active only once the bar is full.
//
// The bar advances by one `step` each time it is given a higher value (never straight to the value),
// in single precision, so ten steps of 0.1 reach 1 on the tenth. Its text reads "<percent> %", and
// "即将进入" once it is full. Each advance writes "progressing {0}" to the log.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/scene/SceneBase.h"

namespace GameScripts::Scene {

// The loading bar's state: the value reached and the step it advances by.
class LoadingProgress {
 public:
  float step = 0.1f;
  float ProgressValue() const { return _value; }
  // A value above ProgressValue advances it by one step (not to the value).
  void SetValue(float v);
  void Reset() { _value = 0; }
  // "37 %" or "即将进入".
  std::string Text() const;
  // Shown value for the log line ("0.1", "0.70000005"...).
  std::string ValueText() const;
  std::function<void()> onChanged;  // refreshes the widgets

 private:
  float _value = 0;
};

class LoadingScene : public SceneBase {
 public:
  LoadingProgress progress;
  std::vector<std::string> backgrounds;   // pictures of the data folder, one chosen per entry
  std::string background;                 // the one shown now
  std::function<void(const std::string&)> onBackground;
  std::shared_ptr<eng::AsyncOperation> async;

  void OnEnable() override;

  template <class T>
  static eng::Task<T*> LoadScene(std::string sceneName) {
    if (!eng::SceneManager::Has(sceneName)) throw std::runtime_error("no scene named " + sceneName);
    auto op = eng::SceneManager::LoadSceneAsync(sceneName);
    co_await op->AsTask();
    eng::Log::Info("enter scene " + sceneName);
    T* found = eng::GameObject::FindObjectOfType<T>();
    eng::Assets::ReleaseUnused();
    co_return found;
  }

  // Not a coroutine of this scene: the load ends by destroying the loading scene, so the wait for
  // it must not be bound to (or touch) `this`.
  template <class T>
  eng::Task<T*> Load(std::string sceneName) {
    if (!eng::SceneManager::Has(sceneName)) return Fail<T>("no scene named " + sceneName);
    auto op = eng::SceneManager::LoadSceneAsync(sceneName);
    async = op;
    RunProgress(op);
    return Entered<T>(std::move(op), std::move(sceneName));
  }

  // Test seam: how many frames the last progress routine ran.
  int progressRuns = 0;

 private:
  void RunProgress(std::shared_ptr<eng::AsyncOperation> op);
  template <class T>
  static eng::Task<T*> Entered(std::shared_ptr<eng::AsyncOperation> op, std::string sceneName) {
    co_await op->AsTask();
    eng::Log::Info("enter scene " + sceneName);
    co_return eng::GameObject::FindObjectOfType<T>();
  }
  template <class T>
  static eng::Task<T*> Fail(std::string why) {
    throw std::runtime_error(why);
    co_return nullptr;
  }
};

}  // namespace GameScripts::Scene
