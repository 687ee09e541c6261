// The AI's questions to the skill slots of a unit.
#include <cmath>

#include "battle/ai/AIActions.h"
#include "battle/skill/SkillBase.h"
#include "battle/skill/SkillController.h"
#include "battle/unit/RoleController.h"

namespace StateMachine::Actions::AI::AISkills {

namespace {
// The shared lookup: it yields null for a missing controller or skill controller, so callers test
// one pointer. The flag is cast unchecked.
GameScripts::Game::RoleSkills::RoleSkillBase* Slot(GameScripts::Game::GameUnit::RoleController* c, int flag) {
  if (!c || !c->skillController) return nullptr;
  return c->skillController->GetSkillData((GameScripts::OperateButtonType)flag);
}
}  // namespace

bool Ready(GameScripts::Game::GameUnit::RoleController* c, int flag) {
  auto* s = Slot(c, flag);
  // The cooldown share must lie within 0.001 of 1, as floats rarely match exactly: 0.9995 passes,
  // 0.998 does not.
  return s && s->CanCastSkill() && std::fabs(s->CdPercent() - 1.f) < 1e-3f;
}

float Cooldown(GameScripts::Game::GameUnit::RoleController* c, int flag) {
  auto* s = Slot(c, flag);
  return s ? s->cd : 0.f;
}

}  // namespace StateMachine::Actions::AI::AISkills
