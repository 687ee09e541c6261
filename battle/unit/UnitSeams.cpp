// The unit's calls into the battle context, the skill controller and the buff manager.
#include "battle/unit/UnitSeams.h"

#include "battle/buff/BuffManager.h"
#include "battle/skill/SkillController.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "engine/core/Time.h"

namespace GameScripts::Game::GameUnit {

namespace UnitContext {
bool Exists() { return false; }
bool IsPaused() { return false; }
RoleController* PlayerController() { return nullptr; }
eng::GameObject* DeadBodyRoot() { return nullptr; }
bool CheckVictory() { return false; }
void DropTreasure(int, eng::Vec3) {}
float CameraWidth() { return 1e6f; }
void ShakeCamera() {}
float SceneTime() { return eng::Time::timeSinceLevelLoad(); }
bool IsBattleScene() { return false; }
}  // namespace UnitContext

namespace UnitSkills {
void Setup(RoleController* c, const std::string& skill2, const std::string& skill3) {
  if (c && c->skillController) c->skillController->Setup(skill2, skill3);
}
void InterruptAll(RoleController* c) {
  if (c && c->skillController) c->skillController->InterruptAll();
}
void CheckSkillRelease(RoleController* c) {
  if (c && c->skillController) c->skillController->CheckSkillRelease();
}
bool IsCasting(const RoleController* c) { return c && c->skillController && c->skillController->IsCasting(); }
void SetEnabled(RoleController* c, bool enabled) {
  if (c && c->skillController) c->skillController->setEnabled(enabled);
}
}  // namespace UnitSkills

namespace UnitBuffs {
void AddBuff(Role* target, const std::string& buffId) {
  if (target && target->buffManager) target->buffManager->AddBuff(buffId);
}
}

}  // namespace GameScripts::Game::GameUnit
