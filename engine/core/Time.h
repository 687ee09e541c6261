// Engine clocks. Game time is scaled by timeScale; real time is not.
// In fixed-step mode both clocks advance by the step every frame, so runs repeat exactly.
#pragma once

namespace eng {

class Time {
 public:
  static float time();                 // scaled seconds since start
  static float unscaledTime();         // real seconds since start
  static float deltaTime();            // scaled delta of this frame
  static float unscaledDeltaTime();    // real delta of this frame
  static float timeSinceLevelLoad();   // scaled seconds since the current scene loaded
  static double realtimeSinceStartup();
  static long frameCount();
  static float timeScale();
  static void setTimeScale(float s);
  static bool fixedStep();

  // Called by the main loop (and by tests that drive time by hand).
  static void SetFixedStep(float seconds);  // 0 = off
  static void BeginFrame(float realDelta);  // advances both clocks
  static void MarkSceneLoaded();
  static void Reset();
};

}  // namespace eng
