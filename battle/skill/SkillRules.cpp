/*
 * Stateless formulas: a result depends on the arguments alone.
 */
#include "battle/skill/SkillRules.h"

#include <cmath>

namespace GameScripts::Game::RoleSkills::Rules {

float CdPercent(float now, float lastCastTime, float cd) {
  // Written as a negation so that a NaN cooldown also reads 1.
  if (!(cd > 0)) return 1.f;
  float p = (now - lastCastTime) / cd;
  return p < 1.f ? p : 1.f;
}


int CastSlowdown(float originMoveSpeed, float moveSpeedRatio) {
  // The floor rounds towards the stronger slowdown: 5 x 0.5 gives -2.5 and so -3.
  return (int)std::floor(-(originMoveSpeed * moveSpeedRatio));
}

LobLaunch Lob(eng::Vec2 start, eng::Vec2 target, float shotSpeed) {
  LobLaunch l;
  float dx = target.x - start.x, dy = target.y - start.y;
  float dist = std::sqrt(dx * dx + dy * dy);
  // A speed of 0 or a target on the start point would divide by zero: land at once instead.
  if (!(shotSpeed > 0) || dist <= 1e-5f) return l;
  l.time = dist / shotSpeed;
  // For a target 6 units away on level ground at speed 3, t is 2 and the start speed (3, 10); 10 x
  // 2 - 5 x 4 = 0 brings it back to its start height.
  l.speed = {dx / l.time, dy / l.time + 5.f * l.time};
  return l;
}

float LobAngle(eng::Vec2 speed, float gravityY) {
  if (std::fabs(speed.x) < 1e-6f) return (speed.y + gravityY) >= 0 ? 90.f : -90.f;
  return std::atan((speed.y + gravityY) / speed.x) * 57.29578f;
}

eng::Vec2 LineVelocity(eng::Vec2 dir, float face) { return {dir.x * face, dir.y}; }

bool HasMotion(eng::Vec2 dir) { return !(dir.x == 0 && dir.y == 0); }

}  // namespace GameScripts::Game::RoleSkills::Rules
