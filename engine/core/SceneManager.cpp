/*
 * Keeps the registered scene builders and switches scenes, either at once through LoadScene or
 * over several frames through LoadSceneAsync. The asynchronous path stores a single pending
 * operation, and Tick moves its progress and later activates it. Both paths meet in Activate, and
 * the state they share sits in one function-local static.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::string current;
  std::shared_ptr<AsyncOperation> pending;
  int loadFrames = 3;
  int framesIn = 0;
  std::map<int, SceneManager::Listener> listeners;
  int nextId = 1;
  int loads = 0;
};
SceneState& S() {
  static SceneState s;
  return s;
}
void Activate(const std::string& name) {
  auto it = S().builders.find(name);
  World::DestroySceneObjects();
  S().current = name;
  // Counted before the builder runs, so objects it makes already see the new epoch and a fresh
  // scene start time.
  ++S().loads;
  Time::MarkSceneLoaded();
  if (it != S().builders.end()) {
    try {
      it->second();
    } catch (const std::exception& e) {
      Log::Error("scene " + name + " failed to build: " + e.what());
    }
  }
  // The copy lets a listener add or remove listeners during the loop; one removed meanwhile is
  // still called this time.
  auto ls = S().listeners;
  for (auto& [id, l] : ls) l(name);
}
}  // namespace

Task<void> AsyncOperation::AsTask() {
  CompletionSource<void> src;
  OnCompleted([src]() mutable { src.SetResult(); });
  co_await src.task();
}

void SceneManager::Register(const std::string& name, Builder b) { S().builders[name] = std::move(b); }
bool SceneManager::Has(const std::string& name) { return S().builders.count(name) > 0; }
std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> v;
  for (auto& [k, _] : S().builders) v.push_back(k);
  return v;
}
const std::string& SceneManager::CurrentSceneName() { return S().current; }
// Tick divides by this number, so it must be at least 1.
void SceneManager::SetLoadFrames(int n) { S().loadFrames = std::max(1, n); }
bool SceneManager::Loading() { return (bool)S().pending; }
int SceneManager::LoadCount() { return S().loads; }
int CurrentSceneEpoch() { return S().loads; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!Has(name)) {
    Log::Error("no scene named " + name);
    op->isDone = true;
    return op;
  }
  if (S().pending) Log::Warn("scene load of " + S().pending->sceneName + " replaced by " + name);
  S().pending = op;
  S().framesIn = 0;
  return op;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("no scene named " + name);
    return false;
  }
  Activate(name);
  return true;
}

void SceneManager::Tick() {
  auto op = S().pending;
  if (!op) return;
  auto& st = S();
  if (op->progress < 0.9f) {
    st.framesIn++;
    op->progress = std::min(0.9f, 0.9f * st.framesIn / st.loadFrames);
    return;
  }
  if (!op->allowSceneActivation) return;
  // Cleared before activation, so a load that the builder or a listener starts is not wiped here
  // afterwards. The local op keeps the operation alive.
  st.pending.reset();
  Activate(op->sceneName);
  op->progress = 1;
  op->isDone = true;
  // With isDone already set and the list moved out, a continuation that calls OnCompleted has its
  // function run at once instead of growing the list being walked.
  auto c = std::move(op->completed);
  op->completed.clear();
  for (auto& f : c) f();
}

int SceneManager::AddSceneLoadedListener(Listener l) {
  int id = S().nextId++;
  S().listeners[id] = std::move(l);
  return id;
}
void SceneManager::RemoveSceneLoadedListener(int id) { S().listeners.erase(id); }

}  // namespace eng
