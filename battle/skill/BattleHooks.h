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
};

}  // namespace GameScripts::Game::RoleSkills
