#include "app/TestScenes.h"

#include "camp/cards/CardGallery.h"

namespace TestScenes {
void RegisterAll() {
  RegisterSandboxScene();
  RegisterGalleryScene();
  RegisterMotionDemoScene();
  RegisterWorldDemoScene();
  GameScripts::UI::Cards::RegisterCardGallery();
}
}  // namespace TestScenes
