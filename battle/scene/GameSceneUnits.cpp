// The battle context's work on units: the battle second, death counters, general creation, chest
// drops and pausing. (Filled in against the unit as it lands.)
#include "battle/scene/GameController.h"
#include "battle/scene/GameScene.h"

namespace GameScripts::Game {

void GameScene::OnGameSchedule(Observerable<int>* timer) {
  if (timer) *timer = timer->Value() + 1;
  if (CheckVictory()) {
    Unsubscribe();
    GameOver(true, true);
  }
}

void GameScene::OnRoleDead(Role*) {}
std::vector<GameUnit::GameUnitBase*> GameScene::_agents() const { return {}; }
GameScene::Role* GameScene::CreateRole(const std::string&, int) { return nullptr; }
void GameScene::CreateGenerals(const std::vector<UI::Components::GeneralCharacterInfo*>&, const TeamSequence&,
                               const std::vector<eng::Vec2>&, int, eng::BoxCollider2D*) {}
GameScene::Role* GameScene::CreateGeneral(UI::Components::LeaderCharactereInfo*, int, eng::BoxCollider2D*, eng::Vec2) {
  return nullptr;
}
bool GameScene::DropTreasure(eng::Vec2, int) { return false; }
void GameScene::PauseAi() { OnPause(); }
void GameScene::ResumeAi() { OnResume(); }

}  // namespace GameScripts::Game
