#include "battle/skill/BattleHooks.h"

#include "battle/scene/GameScene.h"

namespace GameScripts::Game::RoleSkills {

bool BattleHooks::GameOvered() {
  auto* s = GameScene::instance;
  return s && s->gameOvered();
}
SkillScheduler* BattleHooks::GetScheduler() {
  auto* s = GameScene::instance;
  return s ? &s->scheduler() : nullptr;
}
std::vector<eng::GameObject*> BattleHooks::CampRoots() {
  auto* s = GameScene::instance;
  return s ? s->campRoots() : std::vector<eng::GameObject*>{};
}
eng::GameObject* BattleHooks::SceneObject() {
  auto* s = GameScene::instance;
  return s ? s->gameObject() : nullptr;
}

}  // namespace GameScripts::Game::RoleSkills
