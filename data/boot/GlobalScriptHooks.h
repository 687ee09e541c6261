// The data layer's start-up installs (see GlobalScriptHooks.cpp). The game runs them once when the
// application starts; tests call them to get the same wiring.
#pragma once

namespace GameScripts::Boot {

// Loads the configuration asset of the data folder, sets the quality colours and the new-game
// inputs from the game configuration, and fills GlobalScript::hooks. Safe to call again.
void InstallDataHooks();

}  // namespace GameScripts::Boot
