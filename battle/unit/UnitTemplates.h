// The unit templates and the unit effects.
//
// Unit templates (engine templates, built by BuildUnit): "playerTemplate" (the player's leading
// character: isPlayer, capture detector wired), "layeredGeneralTemplate" (a general with a
// layered-sprite look), "generalTemplate" (the configuration's general template: a skeletal look),
// "armyTemplate" (a layered-sprite soldier) and
// "skeletalArmyUnitTemplate". Every unit carries: a dynamic body without gravity, the combat body
// with its camp marker (a ring under the feet) and its hit-point bar, the unit, its controller, a
// hit box on layer 9 ("HitBox"), an attack box on layer 8 that turns with the look, the sight,
// near-sight, melee and gun reach boxes (layer 10), the capture detector, the capture ring, the
// capture and knock-down signs, the shadow, the floating-text template, the name label (leaders and
// generals), the speech bubble `talkBox` when the story module fills UnitTalk::makeTalkBox, and the body machine (assets battle/fsm/role_body.json) beside an AI machine.
// `pauseComponets` are the AI machine, the controller and the capture detector.
//
// Effects (pooled, recycled after their time): "hitEffect" (a spark at the body), "hitText" (the
// damage number), "crit" (the crit burst) and "slaveEffect" (the capture flash, a frame player).
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace GameScripts::Game::Character {
class BaseCharacter;
}

namespace GameScripts::Game::GameUnit {

class Role;

enum class UnitKind { Leader, LayeredGeneral, SkeletalGeneral, LayeredSoldier, SkeletalSoldier };

// Makes the look under `parent`; null falls back to the stand-in look.
using LookMaker = std::function<Character::BaseCharacter*(eng::GameObject* parent, bool skeletal)>;

// The plain one-sprite look (tests, and the fallback when no dressed look can be made).
Character::BaseCharacter* MakeStandInLook(eng::GameObject* parent, bool skeletal);

// Builds a unit object under `parent` (not yet set up: the creator places it and calls Init).
Role* BuildUnit(eng::GameObject* parent, UnitKind kind, const LookMaker& makeLook = {});

const char* UnitTemplateName(UnitKind kind);
// The body machine's graph file.
inline constexpr const char* kBodyGraph = "battle/fsm/role_body.json";
// The AI machine's graph file (the battle AI's own data); absent files leave the AI idle.
inline constexpr const char* kAiGraph = "battle/fsm/role_ai.json";

void RegisterUnitTemplates();

}  // namespace GameScripts::Game::GameUnit
