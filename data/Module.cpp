#include "data/Module.h"

#include "foundation/Module.h"

namespace GameScripts::Boot {
void RegisterDataHooks();
void RegisterToolSeams();
}  // namespace GameScripts::Boot
namespace GameScripts::GameData {
void RegisterNoticeBinding();
}

namespace GameModules {
void RegisterData() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFoundation();
  // The configuration asset first: the tool seams and the notices read through it.
  GameScripts::Boot::RegisterDataHooks();
  GameScripts::Boot::RegisterToolSeams();
  GameScripts::GameData::RegisterNoticeBinding();
}
}  // namespace GameModules
