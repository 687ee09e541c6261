// Forward declarations of the neighbours the combat unit talks to: the look, the skill and buff
// controllers and the battle context. Kept in one place so the unit's headers stay light.
#pragma once

namespace GameScripts::Game::Character {
class BaseCharacter;
}
namespace GameScripts::Game::RoleSkills {
class SkillController;
class PropController;
class RoleSkillBase;
}  // namespace GameScripts::Game::RoleSkills
namespace GameScripts::Game::Buff {
class BuffManager;
}
namespace GameScripts::Game {
class GameScene;
}
namespace GameScripts::UI::Components {
class CharacterInfo;
}
