/*
 * Runs the engine's registrations once; the flag is set first, so a nested call returns at once.
 */
#include "engine/Module.h"

namespace eng {
void RegisterBasicFsmActions();
void RegisterLogViewer();
}  // namespace eng

namespace GameModules {
void RegisterEngine() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterBasicFsmActions();
  eng::RegisterLogViewer();
}
}  // namespace GameModules
