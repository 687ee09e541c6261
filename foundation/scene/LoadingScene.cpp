#include "foundation/scene/LoadingScene.h"

#include <charconv>
#include <cmath>

#include "engine/core/Random.h"

namespace GameScripts::Scene {

void LoadingProgress::SetValue(float v) {
  if (v <= _value) return;
  _value += step;
  if (onChanged) onChanged();
}

std::string LoadingProgress::Text() const {
  if (_value >= 1.f) return "即将进入";
  int pct = (int)std::floor(_value * 100.f + 1e-3f);
  return std::to_string(pct) + " %";
}

std::string LoadingProgress::ValueText() const {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, _value);
  return std::string(buf, r.ptr);
}

void LoadingScene::OnEnable() {
  if (backgrounds.empty()) return;
  background = backgrounds[eng::Random::Range(0, (int)backgrounds.size())];
  if (onBackground) onBackground(background);
}

namespace {
eng::Task<void> ProgressRoutine(LoadingScene* self, std::shared_ptr<eng::AsyncOperation> op) {
  bool first = true;
  while (true) {
    self->progressRuns++;
    if (first) {
      op->allowSceneActivation = false;
      first = false;
    }
    if (op->isDone) co_return;
    float p = op->progress;
    if (self->progress.ProgressValue() < p + 0.1f) {
      self->progress.SetValue(p + 0.1f);
      eng::Log::Info(eng::Format("progressing {0}", {self->progress.ValueText()}));
    }
    if (self->progress.ProgressValue() >= 1.f) op->allowSceneActivation = true;
    co_await eng::NextFrame();
  }
}
}  // namespace

void LoadingScene::RunProgress(std::shared_ptr<eng::AsyncOperation> op) {
  progressRuns = 0;
  ProgressRoutine(this, std::move(op)).BindTo(gameObject()).Forget("loading progress");
}

}  // namespace GameScripts::Scene
