// The game's leak probes (see eng::Automation): what an unloaded scene left behind. The scene
// manager writes them to the log after every switch; scripts check them with `expect clean`.
#include "foundation/LeakProbes.h"

#include <cstdio>

#include "engine/automation/Automation.h"
#include "foundation/Handler.h"
#include "foundation/ObjectPool.h"
#include "foundation/RewardLedger.h"
#include "foundation/tools/TimeTools.h"

namespace GameScripts {

std::string TimeScaleName(TimeScalePriority p) {
  switch (p) {
    case TimeScalePriority::Min: return "Min";
    case TimeScalePriority::Skill: return "Skill";
    case TimeScalePriority::SettingUI: return "SettingUI";
    case TimeScalePriority::Max: return "Max";
  }
  return std::to_string((int)p);
}

void RegisterLeakProbes() {
  // The stack holds only requests of the running scene: a pause or a frozen menu ends with it.
  eng::Automation::RegisterProbe("time_scales", [] {
    std::vector<std::string> out;
    for (auto& [p, scale] : Tools::TimeTools::TimeScales()) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", scale);
      out.push_back(TimeScaleName(p) + "=" + buf);
    }
    return out;
  });
  eng::Automation::RegisterProbe("handlers", [] { return HandlersOutlivingScenes(); });
  eng::Automation::RegisterProbe("pool", [] { return ObjectPool::OutlivingScenes(); });
  // Not a scene's leftover but the same kind of check: every reward shown was stored, once.
  eng::Automation::RegisterProbe("rewards", [] { return RewardLedger::Unbalanced(); });
}

}  // namespace GameScripts
