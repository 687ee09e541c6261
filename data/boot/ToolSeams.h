// Wires the foundation's tools to the configuration asset: ObjectTools finds game sprites by name
// in the asset's sprite list, SkeletalTools finds a character's animation data through the
// character table. Run once at start-up; tests call it for the same wiring.
#pragma once

namespace GameScripts::Boot {

void InstallToolSeams();

}  // namespace GameScripts::Boot
