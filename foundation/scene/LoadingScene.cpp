/*
 * Drives the loading bar and builds the scene that shows it. RunProgress() starts a routine that,
 * once a frame, compares the load's progress with the bar, moves the bar by at most one step and
 * holds back scene activation until the bar is full. Each step calls onChanged, through which the
 * widgets made by BuildLoadingScene() are refreshed.
 */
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
  // The small addition absorbs rounding below a whole number: 69.9999 still shows as 70.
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
  // size() is not a valid index, so this relies on Range leaving out its upper bound.
  background = backgrounds[eng::Random::Range(0, (int)backgrounds.size())];
  if (onBackground) onBackground(background);
}

namespace {
eng::Task<void> ProgressRoutine(LoadingScene* self, std::shared_ptr<eng::AsyncOperation> op) {
  bool first = true;
  while (true) {
    self->progressRuns++;
    if (first) {
      // Must come before the first wait, or a quick load could activate its scene with the bar
      // still short.
      op->allowSceneActivation = false;
      first = false;
    }
    if (op->isDone) co_return;
    float p = op->progress;
    // The 0.1 lead lets the bar fill while activation is still held back: at progress 0 it steps
    // to 0.1 and waits there; at 0.9 the target is 1 and it gains a step each frame.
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
  // The routine holds a plain pointer to this component, so it must stay bound to the object.
  ProgressRoutine(this, std::move(op)).BindTo(gameObject()).Forget("loading progress");
}

}  // namespace GameScripts::Scene

// ---- the scene
#include "engine/ui/UiBuild.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"

namespace GameScripts::Scene {
namespace {
using namespace eng::ui;

void BuildLoadingScene() {
  auto f = UI::Widgets::BuildSceneFrame("LoadingScene", eng::Color::Rgb(20, 16, 14));
  // Inactive until the end, because OnEnable() needs backgrounds and onBackground and returns at
  // once on an empty list.
  f.sceneObject->SetActive(false);
  auto* scene = f.sceneObject->AddComponent<LoadingScene>();
  scene->sceneName = "LoadingScene";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  scene->backgrounds = {"ui/menu/loading_1.svg", "ui/menu/loading_2.svg", "ui/menu/loading_3.svg"};
  auto* bg = CreateImage("bg", f.content, nullptr, {1920, 1080});
  bg->raycastTarget = false;
  bg->cover = true;
  RT(bg->gameObject())->Fill();
  eng::Ref<Image> bgRef(bg);
  scene->onBackground = [bgRef](const std::string& path) {
    if (auto* b = bgRef.get()) b->sprite = eng::Assets::LoadSprite(path, 100, 0.5f, 0.5f, 1920, 1080);
  };
  auto* bar = CreatePanel("progress", f.content, {1200, 44}, "panel_dark");
  Place(bar, Anchor::Bottom, {0, 120});
  auto* fill = CreateImage("fill", bar->gameObject(), nullptr, {1180, 28}, Skin::Gold);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  auto* pct = CreateText("percent", f.content, "0 %", 36, Skin::TextLight, eng::TextAlign::MiddleCenter, {600, 60});
  pct->shadow = true;
  Place(pct, Anchor::Bottom, {0, 180});
  eng::Ref<Image> fillRef(fill);
  eng::Ref<Text> pctRef(pct);
  LoadingProgress* prog = &scene->progress;
  prog->step = 0.1f;
  prog->onChanged = [fillRef, pctRef, prog] {
    // Ten float steps of 0.1 end at about 1.0000001, so the fill is cut to 1.
    if (auto* i = fillRef.get()) i->fillAmount = prog->ProgressValue() > 1.f ? 1.f : prog->ProgressValue();
    if (auto* t = pctRef.get()) t->text = prog->Text();
  };
  f.sceneObject->SetActive(true);
}

}  // namespace

void RegisterLoadingScene() { eng::SceneManager::Register("LoadingScene", BuildLoadingScene); }
}  // namespace GameScripts::Scene
