// The battle sandbox: a test-only battle scene ("battlesandbox", --scene battlesandbox) that pits two
// AI-driven sides against each other on a new-game save, to watch and measure the battle core
// without the concrete battle scenes.
//
// Options (after the engine's own): --sides L,G,S:L,G,S gives each side's leader (0/1), generals and
// soldiers (default 1,2,17:1,1,3, 20 against 5); --map STYLE (default Map_平原); --chest-on-win drops
// one chest at the last enemy's place as the battle is won (so the end waits for a chest in flight);
// --flag SECONDS is the army flag's drain time (default 8).
//
// Stand-ins, registered under the battle scenes' names only while no real screen has that name:
// "GameUI" (the heads-up screen with its mask, chest row and five chest slots) and "GameOverUI" (a
// result window showing "胜利" or "失败" and the nine counters). The squads' reinforcement generators
// are the sandbox's own (SandboxGenerator).
#pragma once

namespace GameScripts::Game::Sandbox {
void RegisterBattleSandbox();
}
