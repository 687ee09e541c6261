// Registers the game's leak probes with the automation layer: "time_scales" (the time-scale stack's
// entries), "handlers" (handlers of unloaded scenes still registered), "pool" (pooled objects kept
// from an unloaded scene), "rewards" (kinds whose shown and stored sums differ, RewardLedger.h). The
// engine adds "tasks".
#pragma once
#include <string>

#include "foundation/tools/TimeTools.h"

namespace GameScripts {
void RegisterLeakProbes();
std::string TimeScaleName(TimeScalePriority p);
}  // namespace GameScripts
