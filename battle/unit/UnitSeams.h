// The few things the combat unit needs of its neighbours that live in other battle folders: the
// battle context (pause flag, dead-body root, victory test, chest drops, the
// scene's player, the camera), the skill controller (interrupt, release, casting test) and the
// buff manager. Each is one call here, implemented in UnitSeams.cpp against the owner's class, so
// the unit's own code stays independent of how those classes are laid out. Without a battle
// context (tests, the camp), the calls answer as the rules say: not paused, no player, no root.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "battle/unit/UnitForward.h"
#include "engine/core/Math.h"

namespace eng {
class Component;
class GameObject;
}

namespace GameScripts::Game::GameUnit {

class Role;
class RoleController;

namespace UnitContext {
bool Exists();
bool IsPaused();
// The scene's player controller (the battle's leading character), or null.
RoleController* PlayerController();
// Where dead bodies go; null without a battle context.
eng::GameObject* DeadBodyRoot();
bool CheckVictory();
void DropTreasure(int quality, eng::Vec3 worldPos);
// Width of the battle camera's rectangle (pushes bounce off 1 .. width - 1); a wide default
// without a camera.
float CameraWidth();
void ShakeCamera();
// Puts the unit's look at that depth order (the dead go behind everything).
void SetDepthOrder(Role* role, int order);
// Scene time in seconds.
float SceneTime();
// Whether the current scene is a battle scene (for the camp taken from the scene).
bool IsBattleScene();
// The velocity cut, per axis, so that one step of it keeps the unit's hit box inside the battle
// map's playing rectangle; unchanged without a map.
eng::Vec2 LimitVelocity(const Role* role, eng::Vec2 velocity);
// Puts a unit whose hit box stands outside the playing rectangle back on its edge.
void KeepOnField(Role* role);
}  // namespace UnitContext

namespace UnitSkills {
void Setup(RoleController* c, const std::string& skill2, const std::string& skill3);
void InterruptAll(RoleController* c);
void CheckSkillRelease(RoleController* c);
bool IsCasting(const RoleController* c);
// Builds the unit's skill slots, skill items (leaders) and buff parts into its template.
void BuildParts(RoleController* c, bool skeletal, bool leader);
void SetEnabled(RoleController* c, bool enabled);
}  // namespace UnitSkills

// The player's talent value (the row's affectValue at the owned level) when the player owns the
// talent and it counts as unlocked; nothing otherwise.
std::optional<int> PlayerTalentValue(const std::string& id);

namespace UnitLooks {
// The dressed look of a unit template under `parent`; null when the looks are not available.
Character::BaseCharacter* Create(eng::GameObject* parent, bool skeletal);
}  // namespace UnitLooks

// Whether the look is the layered-sprite look (only those can be knocked down).
bool IsLayeredLook(const Character::BaseCharacter* look);

namespace UnitBuffs {
void AddBuff(Role* target, const std::string& buffId);
}

// The unit's speech bubble (Role::talkBox): the story's bubble, made by the story module, which
// fills this at registration. It is built hidden over the unit's head, `height` units above its
// feet; story steps show it and make the unit speak, the unit's own code never touches it. Left
// empty (battle-only tests), units carry no bubble.
namespace UnitTalk {
extern std::function<eng::Component*(eng::GameObject* unit, float height)> makeTalkBox;
}

}  // namespace GameScripts::Game::GameUnit
