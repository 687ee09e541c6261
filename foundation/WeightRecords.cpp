/*
 * Draws a range's integer through the engine's random source, handing over both bounds unchanged.
 */
#include "foundation/WeightRecords.h"

#include "engine/core/Random.h"

namespace GameScripts {

int Range::Draw() const { return eng::Random::Range(min, max); }

}  // namespace GameScripts
