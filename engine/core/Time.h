// Engine clocks. Game time is scaled by timeScale; real time is not.
// In fixed-step mode both clocks advance by the step every frame, so runs repeat exactly.
// The readers are inline: the game asks for the time and the step thousands of times a frame.
#pragma once

namespace eng {

namespace time_detail {
struct Clock {
  double time = 0, unscaled = 0;
  float dt = 0, udt = 0;
  double sceneStart = 0;
  long frames = 0;
  float scale = 1;
  float fixed = 0;
};
inline Clock clock;  // written only by Time's own functions (Time.cpp)
}  // namespace time_detail

class Time {
 public:
  static float time() { return (float)time_detail::clock.time; }  // scaled seconds since start
  static float unscaledTime() { return (float)time_detail::clock.unscaled; }  // real seconds since start
  static float deltaTime() { return time_detail::clock.dt; }        // scaled delta of this frame
  static float unscaledDeltaTime() { return time_detail::clock.udt; }  // real delta of this frame
  // scaled seconds since the current scene loaded
  static float timeSinceLevelLoad() { return (float)(time_detail::clock.time - time_detail::clock.sceneStart); }
  static double realtimeSinceStartup() { return time_detail::clock.unscaled; }
  static long frameCount() { return time_detail::clock.frames; }
  static float timeScale() { return time_detail::clock.scale; }
  static void setTimeScale(float s);
  static bool fixedStep() { return time_detail::clock.fixed > 0; }

  // Called by the main loop (and by tests that drive time by hand).
  static void SetFixedStep(float seconds);  // 0 = off
  static void BeginFrame(float realDelta);  // advances both clocks
  static void MarkSceneLoaded();
  static void Reset();
};

}  // namespace eng
