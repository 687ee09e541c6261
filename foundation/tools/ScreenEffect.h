// Camera shake for hits and skills.
#pragma once

namespace eng {
class GameObject;
}

namespace GameScripts::Tools {

class ScreenEffect {
 public:
  // Starts a position shake of the camera object with exactly these parameters (seconds, world
  // units, direction changes per second, degrees of randomness, fade-out) and returns at once.
  static void Shake(eng::GameObject* target, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut);
  static void Flash(eng::GameObject*, float, int) {}
};

}  // namespace GameScripts::Tools
