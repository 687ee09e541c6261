/*
 * Runs the battle layer's registration functions in one fixed sequence: character looks, units,
 * skills with buffs and pickups, and map templates come first, then the AI actions, the battle
 * context and finally the sandbox.
 */
#include "battle/Module.h"

#include "battle/ai/AIActions.h"
#include "battle/character/BaseCharacter.h"
#include "battle/map/MapTemplates.h"
#include "battle/scene/BattleSandbox.h"
#include "battle/scene/GameScene.h"
#include "battle/skill/SkillModule.h"
#include "battle/unit/UnitModule.h"

namespace GameModules {

void RegisterBattle() {
  GameScripts::Game::Character::RegisterCharacterLooks();
  GameScripts::Game::GameUnit::RegisterUnit();
  GameScripts::Game::RoleSkills::RegisterSkillsBuffsPickups();
  GameScripts::Game::RegisterMapTemplates();
  StateMachine::Actions::AI::RegisterAIActions();
  GameScripts::Game::RegisterBattleContext();
  GameScripts::Game::Sandbox::RegisterBattleSandbox();
}

}  // namespace GameModules
