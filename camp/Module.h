// One explicit registration entry for the camp module: its scenes, screens, templates and
// state-machine actions are registered here, called once from main in a fixed order.
#pragma once

namespace GameModules {
void RegisterCamp();
// Every module of the game, lowest layer first (engine, foundation, data, battle ... camp).
void RegisterGame();
}
