#include "app/TestScenes.h"

namespace TestScenes {
void RegisterAll() {
  RegisterSandboxScene();
  RegisterGalleryScene();
  RegisterMotionDemoScene();
  RegisterWorldDemoScene();
}
}  // namespace TestScenes
