// The layered-sprite kit's animator controller, shared by every rig.
//
// Parameters: integers "WeaponType", "MagazineType", "HoldType", "State" (a CharacterState),
// "Charge" (bow: 1 charging, 2 release); booleans "Ready", "Victory"; triggers "Slash", "Jab", "Cast".
// States of layer 0: "IdleMelee", "IdleFirearm", "Walk", "Run", "Jump", "Crouch", "Climb", "Hit",
// "DeathB", "DeathF" (by "State"); "SlashMelee1H", "JabMelee1H", "SlashMelee2H", "JabMelee2H",
// "SlashMeleePaired", "JabMeleePaired" (by the triggers and "WeaponType"; each carries the event
// "Hit"), "Cast", "BowCharge", "BowRelease" and "Victory" (held while the bool is set; its clip
// carries "Hold" then "Finished"). Clips key the bones of the rig by path from the rig root:
// "Body/Pivot", "Body/Pivot/LegL", "Body/Pivot/LegR", "Body/Pivot/ArmL", "Body/Pivot/ArmR",
// "Body/Pivot/Head".
#pragma once
#include <memory>

#include "engine/anim/Animator.h"

namespace LayeredSprite {

std::shared_ptr<eng::AnimatorController> RigController();

}  // namespace LayeredSprite
