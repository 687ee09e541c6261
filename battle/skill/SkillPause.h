// The battle pause of a table-driven skill: time scale 0.00001 under the priority `Skill` for the
// skill row's pause time in real seconds, ended by the battle scheduler's real-time timer
// "ResumeTimeScale". A second pause restarts it with the new length; a higher priority (the
// settings menu) still overrides it.
//
// The scheduler's timers die when the battle ends (GameOver clears them) and with the scene, so a
// guard object under the battle scene also removes the `Skill` entry when the battle is over or
// the scene goes; otherwise the next push or removal of the stack would freeze the game.
#pragma once

namespace GameScripts::Game::RoleSkills {

constexpr float kSkillPauseScale = 0.00001f;
constexpr const char* kResumeTimerKey = "ResumeTimeScale";

struct SkillPause {
  static void Start(float realSeconds);
  static void End();
  static bool Active();
};

}  // namespace GameScripts::Game::RoleSkills
