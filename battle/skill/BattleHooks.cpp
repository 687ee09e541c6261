/*
 * Answers the skills' questions about the battle from the current GameScene instance. The instance
 * is looked up afresh on each call, so nothing here outlives a scene change.
 */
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

eng::GameObject* BattleHooks::NextSideFirst(int camp) {
  auto roots = CampRoots();
  if (roots.empty()) return nullptr;
  int n = (int)roots.size();
  // Adding n before the second modulo keeps the index in range for negative camps: with three
  // roots, camp -2 gives -1, then 2.
  eng::GameObject* root = roots[(size_t)(((camp + 1) % n + n) % n)];
  return root && !root->children().empty() ? root->children().front().get() : nullptr;
}

}  // namespace GameScripts::Game::RoleSkills
