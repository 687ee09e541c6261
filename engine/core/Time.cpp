#include "engine/core/Time.h"

#include <algorithm>

namespace eng {
namespace {
struct Clock {
  double time = 0, unscaled = 0;
  float dt = 0, udt = 0;
  double sceneStart = 0;
  long frames = 0;
  float scale = 1;
  float fixed = 0;
};
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

float Time::time() { return (float)C().time; }
float Time::unscaledTime() { return (float)C().unscaled; }
float Time::deltaTime() { return C().dt; }
float Time::unscaledDeltaTime() { return C().udt; }
float Time::timeSinceLevelLoad() { return (float)(C().time - C().sceneStart); }
double Time::realtimeSinceStartup() { return C().unscaled; }
long Time::frameCount() { return C().frames; }
float Time::timeScale() { return C().scale; }
void Time::setTimeScale(float s) { C().scale = std::max(0.f, s); }
bool Time::fixedStep() { return C().fixed > 0; }
void Time::SetFixedStep(float s) { C().fixed = std::max(0.f, s); }
void Time::BeginFrame(float realDelta) {
  auto& c = C();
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
  C() = Clock{};
  C().fixed = fixed;
}

}  // namespace eng
