// The level battle's fixed rules, kept apart from the scene so they can be checked on their own.
//
// Formation rows of an anchor P: row 0 at P + (0, 7), row 1 at P, row 2 at P + (0, -7).
// First wave: drop i of n = armyCanGenerateCount x 3 uses row i mod 3, column c = i / 9 and line
// r = (i / 3) mod 3, at (a.x +- (c x 2.1 + 1.8), a.y + r x 1.7 - 1.7): + for the player's side
// (facing right), - for the enemy's (facing left). On a field whose rows stand closer than 7 the
// vertical numbers (7 and 1.7) scale with the row gap.
// Squads after the battle: clamp(armyCount - sent + alive, 0, maxTrainLevel).
// The princess chain: after a normal level won, the first of "解救公主3", "2", "1" that takes a
// step sets the invasion countdown (9, 3, 6) and is announced under "注意".
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace GameScripts::Game::LevelRules {

constexpr float OffsetWidth = 2.1f;
constexpr float OffsetHeight = 1.7f;
constexpr float InitOffsetWidth = 1.8f;

// `rowGap` is the distance between two formation rows: 7 on a field of the full height, the gap
// between the row bands on the smaller fields; the wave's vertical steps shrink with it.
constexpr float kRowGap = 7.f;
std::vector<eng::Vec2> FormationRows(eng::Vec2 anchor, float rowGap = kRowGap);
eng::Vec2 WaveDropPosition(int i, const std::vector<eng::Vec2>& rows, int camp, float rowGap = kRowGap);
int SquadAfterBattle(int armyCount, int generated, int remain, int maxTrainLevel);

struct PrincessStep {
  const char* taskId;
  int intrudeRemainRound;  // -1: the constants' gameoverRoundCount
  const char* text;
};
const std::array<PrincessStep, 3>& PrincessChain();
// The index in PrincessChain of the first task that takes a step (progress answers true), or none.
std::optional<int> RunPrincessChain(const std::function<bool(const std::string& taskId)>& progress);

// The line of the first warlord after a lost tutorial battle.
extern const char* const kTutorialLostLine;

}  // namespace GameScripts::Game::LevelRules
