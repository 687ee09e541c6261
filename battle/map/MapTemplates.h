// The battle map templates, one per map style of the level and map tables (Map_平原, Map_山林,
// Map_关隘, Map_城池, Map_江边, Map_沙漠), registered as engine templates and listed in the game
// configuration's gameMapTemplates.
#pragma once

namespace GameScripts::Game {
void RegisterMapTemplates();
}
