// The unit's calls into the battle context, the skill controller and the buff manager.
#include "battle/unit/UnitSeams.h"

#include "battle/character/BaseCharacter.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "data/managers/GameData.h"
#include "data/records/Talent.h"
#include "data/managers/TalentDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "data/rules/TalentValue.h"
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
void SetDepthOrder(Role* role, int order) {
  if (role && role->character) role->character->ReOrder("Default", order);
}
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

std::optional<int> PlayerTalentValue(const std::string& id) {
  auto* root = GameData::PlayerRoot::Get();
  if (!root || !root->talentDataManager) return std::nullopt;
  auto t = root->talentDataManager->GetTalent(id);
  if (!t || !t->IsUnlocked()) return std::nullopt;
  return GameData::OwnedTalentValue(root->talentDataManager.get(), id);
}

bool IsLayeredLook(const Character::BaseCharacter* look) { return look != nullptr; }

namespace UnitBuffs {
void AddBuff(Role*, const std::string&) {}
}

}  // namespace GameScripts::Game::GameUnit
