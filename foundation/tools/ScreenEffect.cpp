/*
 * Null-tolerant front for the engine's position-shake tween: a missing target is ignored,
 * otherwise all parameters are passed on unchanged.
 */
#include "foundation/tools/ScreenEffect.h"

#include "engine/tween/Tweens.h"

namespace GameScripts::Tools {

void ScreenEffect::Shake(eng::GameObject* target, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
  if (!target) return;
  eng::DoShakePosition(target, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace GameScripts::Tools
