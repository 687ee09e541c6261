// Registration of the skills, buffs and pickups of the battle core (called by RegisterBattle).
#pragma once

namespace GameScripts::Game::RoleSkills {
void RegisterSkillsBuffsPickups();
}
