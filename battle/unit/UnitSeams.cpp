// The unit's calls into the battle context, the skill controller and the buff manager.
#include "battle/unit/UnitSeams.h"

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
void Setup(RoleController*, const std::string&, const std::string&) {}
void InterruptAll(RoleController*) {}
void CheckSkillRelease(RoleController*) {}
bool IsCasting(const RoleController*) { return false; }
void SetEnabled(RoleController*, bool) {}
}  // namespace UnitSkills

namespace UnitBuffs {
void AddBuff(Role*, const std::string&) {}
}

}  // namespace GameScripts::Game::GameUnit
