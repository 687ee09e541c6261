// The skill content: the unit's skill slots, the item controller, the release-object templates
// (one per `path` of the release-object table, each with SVG frames, a hit area and timed hits),
// the lobbed projectile, the skill item a pickup carries and the skill effects (dashLight,
// dashHit, heal, posion, the strike flashes of the normal attack).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}
namespace GameScripts::Game::GameUnit {
class AttackJudgment;
}

namespace GameScripts::Game::RoleSkills {

class SkillController;
class PropController;

// The release-object templates this module registers (every path of the table has one).
const std::vector<std::string>& ReleaseObjTemplateNames();
// The skill components of which a skill-item pickup carries a copy (engine template names).
const std::vector<std::string>& DefaultDropPropTemplates();

// The skill slots of a unit, as a child "SkillController" of `unit`: 0 the player's combo attack,
// 1 the attack of every other unit, 2 and 3 table skills (Skill1, Skill2); a skeletal unit also
// gets Skill3: the held multi-hit "MutiAttackSkill" (slot 4), then a lob (slot 5). The controller finds the unit's RoleController on its first frame.
SkillController* BuildSkillSlots(eng::GameObject* unit, bool skeletal);
// The player's skill-item controller, as a child "PropController" of `unit`.
PropController* BuildPropController(eng::GameObject* unit);

// Makes `area` a skill's hit area: a trigger box of `size` on the attack-box layer and its judgment.
GameUnit::AttackJudgment* MakeHitArea(eng::GameObject* area, eng::Vec2 size);

void RegisterSkillTemplates();

}  // namespace GameScripts::Game::RoleSkills
