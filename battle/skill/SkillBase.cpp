/*
 * Holds what the skill slots share: the cooldown clock, the readiness check, the cast with its
 * completion handler, and the way from a slot to its unit and look. A cast stamps the time, runs
 * the skill's own step and stores the handler, which Finish later calls at most once. Controller,
 * role and look are reached through one another, so each accessor gives null when a link before it
 * is absent.
 */
#include "battle/skill/SkillBase.h"

#include "battle/character/BaseCharacter.h"
#include "battle/skill/BattleHooks.h"
#include "battle/skill/SkillRules.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "engine/core/Time.h"

namespace GameScripts::Game::RoleSkills {

namespace {
// A test's clock; asked by every slot's cooldown check, so a plain object rather than a
// function-local one with its guard.
std::function<float()> testClock;
}  // namespace

float RoleSkillBase::Now() { return testClock ? testClock() : eng::Time::time(); }
void RoleSkillBase::OverrideClock(std::function<float()> now) { testClock = std::move(now); }

void RoleSkillBase::Setup(GameUnit::RoleController* controller) { roleController = eng::Ref<GameUnit::RoleController>(controller); }

float RoleSkillBase::CdPercent() const { return Rules::CdPercent(Now(), _lastCastTime, cd); }

bool RoleSkillBase::CanCastSkill() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return false;
  // The cooldown is tested before CanCast because some overrides change state when asked, such as
  // restarting a combo or choosing a target.
  if (!Rules::CooledDown(Now(), _lastCastTime, cd)) return false;
  if (!CanCast()) return false;
  return !BattleHooks::GameOvered();
}

void RoleSkillBase::Cast(FinishedFn onComplete) {
  // Stamped before the cast step, so a step that gives up early still starts the cooldown.
  _lastCastTime = Now();
  Cast();
  // Stored after the cast step, so a Finish raised inside that step cannot complete this cast; a
  // skill has to finish later, from an event or an update.
  onFinished = std::move(onComplete);
}

void RoleSkillBase::Finish() {
  if (!onFinished) return;
  // The handler is moved out before it is called, so it may start a new cast and store a new
  // handler without losing it. A second Finish then finds nothing to call.
  auto f = std::move(onFinished);
  onFinished = nullptr;
  f(this);
}

GameUnit::RoleController* RoleSkillBase::controller() const { return roleController.get(); }

GameUnit::Role* RoleSkillBase::role() const {
  auto* rc = controller();
  if (!rc) rc = AdoptController();
  return rc ? rc->role : nullptr;
}

GameUnit::RoleController* RoleSkillBase::AdoptController() const {
  // A slot used before its controller's Setup finds the unit it belongs to.
  if (!gameObject()) return nullptr;
  auto* rc = gameObject()->GetComponentInParent<GameUnit::RoleController>();
  // The controller found is kept, so the parent search is not repeated; the cast allows that from
  // a const accessor.
  if (rc) const_cast<RoleSkillBase*>(this)->roleController = eng::Ref<GameUnit::RoleController>(rc);
  return rc;
}

Character::BaseCharacter* RoleSkillBase::look() const {
  auto* r = role();
  return r ? r->character : nullptr;
}

// Only settings are copied. Controller, last cast time and completion handler stay behind, so the
// copy does not share a running cast or cooldown.
void RoleSkillBase::CopySettingsTo(RoleSkillBase& to) const {
  to.icon = icon;
  to.id = id;
  to.cd = cd;
  to.type = type;
  to.propertyChangeType = propertyChangeType;
  to.moveSpeedRatio = moveSpeedRatio;
  to.attachBuffId = attachBuffId;
  to.pauseTime = pauseTime;
}

}  // namespace GameScripts::Game::RoleSkills
