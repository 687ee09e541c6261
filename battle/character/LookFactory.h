// The look of a unit template: a child "character" of `parent` carrying a layered-sprite look
// (the rig under it, dressed later with FromJson of the record's look JSON) or a skeletal look
// (loaded later with FromJson of the animation name). Null when the rig's sprite collection is not
// registered yet (the layered look needs it).
#pragma once
#include "battle/character/BaseCharacter.h"

namespace GameScripts::Game::Character {

BaseCharacter* CreateLook(eng::GameObject* parent, bool skeletal);
// True for the layered-sprite look.
bool IsLayeredSpriteLook(const BaseCharacter* look);

}  // namespace GameScripts::Game::Character
