// The pure rules of skills, kept apart from the components so that they can be checked on a clock
// and inputs the test chooses:
//
// - cooldown: CdPercent = min(1, (now - last) / cd) on game time; a cooldown of 0 or less reads 1
//   (the division would give NaN right after a cast). A skill is cooled when strictly more than
//   `cd` seconds have passed since its last cast.
// - the release walk of the skill controller (WalkRelease): nothing while a special skill is being
//   cast or while the look crouches; otherwise the slots are walked in order, a slot whose button is
//   pressed (a slot of type None always matches) is tried, the first castable one is cast and ends
//   the walk; every slot whose button is not pressed is told to stop (UnCast).
// - the cast slowdown: floor(-(origin move speed x moveSpeedRatio)).
// - the lobbed flight: flight time = distance / shotSpeed, start speed
//   ((dx) / t, (dy) / t + 5 t), so that gravity 10 lands the projectile on the target after t.
// - the straight motion of a release object: (dir.x x face, dir.y); (0, 0) means no motion.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "foundation/widgets/OperateButtonType.h"

namespace GameScripts::Game::RoleSkills::Rules {

float CdPercent(float now, float lastCastTime, float cd);
// Asked by every unit's release walk each frame: kept inline, as is Matches.
inline bool CooledDown(float now, float lastCastTime, float cd) { return now - lastCastTime > cd; }

// Whether a slot of button type `slot` answers the pressed flags.
inline bool Matches(OperateButtonType pressed, OperateButtonType slot) {
  return slot == OperateButtonType::None || HasFlag(pressed, slot);
}

// One walk of the release check over `count` slots whose button types slotType(i) answers.
// canCast(i) is asked only for matching slots, in order; cast(i) is called for the first castable
// one (and ends the walk); uncast(i) for every slot passed that does not match. Returns the cast
// slot or -1. Every unit's body state walks it every frame, so the steps are plain calls.
template <class SlotType, class CanCast, class Cast, class UnCast>
int WalkRelease(bool castingSpecial, bool crouching, OperateButtonType pressed, int count, SlotType&& slotType,
                CanCast&& canCast, Cast&& cast, UnCast&& uncast) {
  if (castingSpecial || crouching) return -1;
  for (int i = 0; i < count; ++i) {
    if (Matches(pressed, slotType(i))) {
      if (canCast(i)) {
        cast(i);
        return i;
      }
    } else {
      uncast(i);
    }
  }
  return -1;
}
template <class CanCast, class Cast, class UnCast>
int WalkRelease(bool castingSpecial, bool crouching, OperateButtonType pressed,
                const std::vector<OperateButtonType>& slots, CanCast&& canCast, Cast&& cast, UnCast&& uncast) {
  return WalkRelease(
      castingSpecial, crouching, pressed, (int)slots.size(), [&](int i) { return slots[i]; }, canCast, cast, uncast);
}

int CastSlowdown(float originMoveSpeed, float moveSpeedRatio);

struct LobLaunch {
  float time = 0;
  eng::Vec2 speed;
};
constexpr float kLobGravity = -10.f;
LobLaunch Lob(eng::Vec2 start, eng::Vec2 target, float shotSpeed);
// The flight angle in degrees for the current vertical speed.
float LobAngle(eng::Vec2 speed, float gravityY);

eng::Vec2 LineVelocity(eng::Vec2 dir, float face);
bool HasMotion(eng::Vec2 dir);

}  // namespace GameScripts::Game::RoleSkills::Rules
