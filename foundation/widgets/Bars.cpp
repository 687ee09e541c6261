/*
 * Drives the bar widgets by writing image fill, rect size or slider value, and skips targets that
 * are not set. ProgressBar has no progress field of its own: the image's fillAmount is the state
 * that Update and Increase read, change through SetFill and then pass to CheckComplete.
 */
#include "foundation/widgets/Bars.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace GameScripts::UI {
using eng::ui::RT;

void Progress::Setup(float percent) {
  if (auto* b = bar.get()) RT(b->gameObject())->SetWidth(total * percent);
}

float ProgressBar::fill() const {
  auto* b = bar.get();
  return b ? b->fillAmount : 0;
}

void ProgressBar::SetFill(float f) {
  if (auto* b = bar.get()) b->fillAmount = std::clamp(f, 0.f, 1.f);
}

void ProgressBar::Reset() {
  SetFill(1);
  if (auto* g = completeGo.get()) g->SetActive(false);
}

void ProgressBar::CheckComplete() {
  if (fill() > 0.001f) return;
  // Update and Increase both return early at this fill, so completion cannot fire again until
  // Reset.
  SetFill(0);
  onProgress.Invoke(0.f);
  onComplete.Invoke();
  if (auto* g = completeGo.get()) g->SetActive(true);
}

// A bar runs while it is not complete (fill above the completion mark 0.001). Stopping already at
// 0.01 would strand a bar whose last frame step lands between the two marks: it would never finish.
void ProgressBar::Update() {
  if (!needUpdate || fill() <= 0.001f || cd <= 0) return;
  // With cd = 4, a frame of 0.02 s takes off 0.005, so a full bar drains in 4 s.
  SetFill(fill() - eng::Time::deltaTime() / cd);
  onProgress.Invoke(fill());
  CheckComplete();
}

void ProgressBar::Increase(float seconds) {
  if (fill() <= 0.001f || cd <= 0) return;
  // Positive seconds refill the bar: with cd = 10, Increase(2) moves 0.5 to 0.7. Listeners of
  // onProgress hear of it only if the bar completes.
  SetFill(fill() + seconds / cd);
  CheckComplete();
}

float LoadingProgress::Value() const {
  auto* s = slider.get();
  return s ? s->value() : 0;
}

void LoadingProgress::Value(float v) {
  // The argument is only a trigger: at 0.3 with step 0.1, Value(0.9) shows 0.4.
  if (v > ProgressValue) ProgressValue += step;
  if (auto* s = slider.get()) s->SetValueWithoutNotify(ProgressValue);
  if (auto* t = progress.get()) {
    if (ProgressValue >= 1 - 1e-4f) t->text = "即将进入";
    else t->text = std::to_string((int)(Value() * 100)) + " %";
  }
}

void HpBar::Record() {
  if (auto* b = bar.get()) {
    auto sz = RT(b->gameObject())->size();
    _origin = dir == BarDirection::Hor ? sz.x : sz.y;
  }
}

void HpBar::SetPercent(float percent) {
  auto* b = bar.get();
  if (!b) return;
  // Scaling always starts from the recorded length, so calls do not compound: with 200 recorded,
  // 0.5 and then 0.25 gives 50, not 25.
  if (_origin == 0) Record();
  auto* rt = RT(b->gameObject());
  if (dir == BarDirection::Hor) rt->SetWidth(_origin * percent);
  else rt->SetHeight(_origin * percent);
}

}  // namespace GameScripts::UI
