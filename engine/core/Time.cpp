/*
 * Advances the scaled and unscaled clocks frame by frame, and can reset both while keeping the
 * fixed step.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {
namespace {
time_detail::Clock& C() { return time_detail::clock; }
}  // namespace

void Time::setTimeScale(float s) { C().scale = std::max(0.f, s); }
void Time::SetFixedStep(float s) { C().fixed = std::max(0.f, s); }
void Time::BeginFrame(float realDelta) {
  auto& c = C();
  // Without a fixed step, a 2 s stall counts as 0.25 s, or 0.5 s of game time at scale 2.
  float d = c.fixed > 0 ? c.fixed : std::clamp(realDelta, 0.f, 0.25f);
  c.udt = d;
  c.dt = d * c.scale;
  c.unscaled += d;
  c.time += c.dt;
  c.frames++;
}
void Time::MarkSceneLoaded() { C().sceneStart = C().time; }
void Time::Reset() {
  float fixed = C().fixed;
  C() = time_detail::Clock{};
  C().fixed = fixed;
}

}  // namespace eng
