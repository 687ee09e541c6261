// What skills read of the battle context, in one place: whether the battle is over, the battle
// scheduler, the camp roots and the battle scene's own object. Without a battle context (tests,
// the camp) the answers are: not over, no scheduler, no roots, no object.
#pragma once
#include <vector>

#include "foundation/Observerable.h"
#include "foundation/Scheduler.h"

namespace eng {
class GameObject;
}

namespace GameScripts::Game::RoleSkills {

using SkillScheduler = Scheduler<Observerable<int>*>;

struct BattleHooks {
  static bool GameOvered();
  static SkillScheduler* GetScheduler();
  static std::vector<eng::GameObject*> CampRoots();
  static eng::GameObject* SceneObject();
  // The first unit object of the next side: the first child of camp root (camp + 1) modulo the
  // number of roots (with three roots camp 2 goes for camp 0); null when that root is empty.
  static eng::GameObject* NextSideFirst(int camp);
};

}  // namespace GameScripts::Game::RoleSkills
