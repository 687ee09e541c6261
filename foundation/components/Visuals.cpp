/*
 * Drives simple visuals: material values for a ring and a wipe, wrapping background pieces, and a
 * layout blended by screen size. The ring changes on request, the wipe runs as a task started
 * once, the backgrounds move on every update and the blend is applied once at start.
 */
#include "foundation/components/Visuals.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace GameScripts {

void CircleProgressRender::RadialProgress(float p) {
  // A progress of 0.25 stores 270, and Progress turns that back into 0.25. Values outside 0 to 1
  // are clamped to an empty or full ring.
  if (auto* r = ren.get()) r->SetMaterialFloat("_Arc2", 360 - std::clamp(360 * p, 0.f, 360.f));
}
float CircleProgressRender::Progress() const {
  auto* r = ren.get();
  return r ? 1 - r->GetMaterialFloat("_Arc2") / 360 : 0;
}

void LoadStartScene::Start() {
  auto* r = GetComponent<eng::SpriteRenderer>();
  if (!r || timeToComplete <= 0) return;
  eng::Ref<eng::SpriteRenderer> ref(r);
  float per = (float)timeToComplete;
  // The renderer and duration are parameters, not captures: a coroutine copies its parameters into
  // its own frame, while captures would die with the lambda object when Start returns.
  auto run = [](eng::Ref<eng::SpriteRenderer> ref, float per) -> eng::Task<void> {
    float v = 0;
    if (ref) ref->SetMaterialFloat("_Cutoff", 0);
    while (v < 1) {
      co_await eng::NextFrame();
      // The renderer may be destroyed while the task waits for the next frame, so it is checked
      // again before use.
      if (!ref) co_return;
      v += eng::Time::deltaTime() / per;
      ref->SetMaterialFloat("_Cutoff", v);
    }
  };
  run(ref, per).BindTo(gameObject()).Forget("wipe in");
}

float FlashWhite::DeltaTime() { return eng::Time::deltaTime(); }

namespace {
float Width(eng::SpriteRenderer* r) {
  return r && r->sprite ? r->sprite->sizeInUnits().x * r->transform().localScale.x : 0;
}
float Height(eng::SpriteRenderer* r) {
  return r && r->sprite ? r->sprite->sizeInUnits().y * r->transform().localScale.y : 0;
}
}  // namespace

void HorScrollBg::Start() {
  // The last list entry is taken as the rear-most piece, so the list must be ordered that way.
  if (!bgs.empty()) _last = bgs.back();
}

void HorScrollBg::Update() {
  for (auto& ref : bgs) {
    auto* bg = ref.get();
    auto* last = _last.get();
    if (!bg) continue;
    auto p = bg->transform().localPosition;
    p.x += speed * eng::Time::deltaTime();
    if (p.x > border && last) {
      // With the rear-most piece at -10 and 10 wide, this one re-enters at -20 and becomes the
      // rear-most itself, so the next piece lines up behind it.
      p.x = last->transform().localPosition.x - Width(last);
      _last = ref;
    }
    bg->transform().localPosition = p;
  }
}

void ScrollBg::Start() {
  if (!bgs.empty()) _last = bgs.back();
}

// Pieces move toward smaller x or y; one that passes the border re-enters one size behind the
// rear-most piece, against the motion (as the horizontal one does).
void ScrollBg::Update() {
  for (auto& ref : bgs) {
    auto* bg = ref.get();
    auto* last = _last.get();
    if (!bg) continue;
    auto p = bg->transform().localPosition + speed * eng::Time::deltaTime();
    if ((p.x < border.x || p.y < border.y) && last) {
      auto lp = last->transform().localPosition;
      // Each axis wraps on its own; a piece past only the x border keeps its y.
      if (p.x < border.x) p.x = lp.x + Width(last);
      if (p.y < border.y) p.y = lp.y + Height(last);
      _last = ref;
    }
    bg->transform().localPosition = p;
  }
}

// Works when the two designs differ in one dimension only: for heights 1000 and 2000, a canvas
// 1500 high gives 0.5. If both or neither differ the result is 0, which selects the origin values.
float Adapter::Factor(eng::Vec2 px) const {
  eng::Vec2 d = screenTarget - screenOrigin;
  auto zero = [](float v) { return std::fabs(v) < 1e-4f; };
  if (zero(d.x) && !zero(d.y)) return (px.y - screenOrigin.y) / d.y;
  if (zero(d.y) && !zero(d.x)) return (px.x - screenOrigin.x) / d.x;
  return 0;
}

void Adapter::Start() {
  auto* c = canvas.get();
  eng::Vec2 px = c ? c->size() * c->scaleFactor() : eng::ui::Canvas::ScreenSize();
  // Screens beyond either design take the nearer design's values instead of extrapolating.
  float t = std::clamp(Factor(px), 0.f, 1.f);
  auto& tr = transform();
  tr.localScale = {eng::Lerp(originScale.x, targetScale.x, t), eng::Lerp(originScale.y, targetScale.y, t),
                   tr.localScale.z};
  tr.localPosition = {eng::Lerp(originPos.x, targetPos.x, t), eng::Lerp(originPos.y, targetPos.y, t), 0};
}

}  // namespace GameScripts
