/*
 * Keeps a pause as one entry on the time-scale stack and nothing else, so Active is a plain
 * lookup. Start pushes the entry; the real-time timer, the guard or a direct End takes it out,
 * whichever comes first. Without a scheduler a detached task waits in real time instead.
 */
#include "battle/skill/SkillPause.h"

#include "battle/skill/BattleHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/tools/TimeTools.h"

namespace GameScripts::Game::RoleSkills {

using Tools::TimeTools;

namespace {

// Lives under the battle scene's object while a pause may be running.
class SkillPauseGuard : public eng::Component {
 public:
  void Update() override {
    if (SkillPause::Active() && BattleHooks::GameOvered()) SkillPause::End();
  }
  void OnDestroy() override { SkillPause::End(); }
};

void EnsureGuard() {
  eng::GameObject* root = BattleHooks::SceneObject();
  if (!root) return;
  // Later pauses in the same scene reuse the guard found here.
  if (root->GetComponentInChildren<SkillPauseGuard>(true)) return;
  auto* g = eng::GameObject::Create("SkillPauseGuard", root);
  g->AddComponent<SkillPauseGuard>();
}

}  // namespace

bool SkillPause::Active() { return TimeTools::TimeScales().count(TimeScalePriority::Skill) != 0; }

void SkillPause::Start(float realSeconds) {
  TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
  auto* scheduler = BattleHooks::GetScheduler();
  // An earlier timer left running would end the new pause too soon.
  if (scheduler) scheduler->RemoveIgnoreTimer(kResumeTimerKey);
  TimeTools::AddTimeScale(kSkillPauseScale, TimeScalePriority::Skill);
  if (scheduler) {
    // Measured on the real clock, because game time barely moves at this scale.
    float started = TimerClock::RealTime();
    scheduler->AddIgnoreTimer(kResumeTimerKey, realSeconds, 0, [started](Observerable<int>*) {
      TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
      eng::Log::Debug("skill pause ended after " +
                      std::to_string((int)((TimerClock::RealTime() - started) * 1000)) + " ms of real time");
    });
    EnsureGuard();
  } else {
    // No battle scheduler (a test scene): end the pause on real time anyway.
    eng::Task<void> t = [](float s) -> eng::Task<void> {
      co_await eng::DelayReal(s);
      TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
    }(realSeconds);
    t.Forget("SkillPause");
  }
}

void SkillPause::End() {
  // The guard also calls this when it is destroyed with no pause running; the stack is then left
  // untouched.
  if (Active()) TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
}

}  // namespace GameScripts::Game::RoleSkills
