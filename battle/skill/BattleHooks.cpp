#include "battle/skill/BattleHooks.h"

namespace GameScripts::Game::RoleSkills {

// The battle context lands separately; until it does there is never one.
bool BattleHooks::GameOvered() { return false; }
SkillScheduler* BattleHooks::GetScheduler() { return nullptr; }
std::vector<eng::GameObject*> BattleHooks::CampRoots() { return {}; }
eng::GameObject* BattleHooks::SceneObject() { return nullptr; }

}  // namespace GameScripts::Game::RoleSkills
