/*
 * Runs the foundation's registrations once per process, the engine's first. The functions are
 * declared here by hand instead of through headers, so a renamed one shows up only at link time.
 */
#include "foundation/Module.h"

#include "engine/Module.h"
#include "foundation/LeakProbes.h"

namespace GameScripts::Scene {
void RegisterMenuScene();
void RegisterLoadingScene();
void RegisterInitScene();
}  // namespace GameScripts::Scene
namespace GameScripts::UI {
void RegisterTipBoxTemplate();
void RegisterSelectorTemplates();
void RegisterSettingUI();
void RegisterMessageBox();
}  // namespace GameScripts::UI
namespace GameScripts::Managers {
void RegisterButtonClicks();
}
namespace GameScripts::Test {
void RegisterWidgetDemo();
}
namespace Bulwark::Physics {
void RegisterQuadtreeDemo();
}

namespace GameModules {
void RegisterFoundation() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a registration that called back into this function would return
  // at once instead of registering everything a second time.
  done = true;
  RegisterEngine();
  GameScripts::RegisterLeakProbes();
  GameScripts::Managers::RegisterButtonClicks();
  GameScripts::UI::RegisterTipBoxTemplate();
  GameScripts::UI::RegisterSelectorTemplates();
  GameScripts::UI::RegisterSettingUI();
  GameScripts::UI::RegisterMessageBox();
  GameScripts::Scene::RegisterMenuScene();
  GameScripts::Scene::RegisterLoadingScene();
  GameScripts::Scene::RegisterInitScene();
  GameScripts::Test::RegisterWidgetDemo();
  Bulwark::Physics::RegisterQuadtreeDemo();
}
}  // namespace GameModules
