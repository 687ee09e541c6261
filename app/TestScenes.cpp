/*
 * Registers the developer scenes in a single call, so that each can afterwards be opened by its
 * name.
 */
#include "app/TestScenes.h"

#include "camp/cards/CardGallery.h"
#include "story/bubbles/ActorDemoScene.h"

namespace TestScenes {
void RegisterAll() {
  RegisterSandboxScene();
  RegisterGalleryScene();
  RegisterMotionDemoScene();
  RegisterWorldDemoScene();
  GameScripts::UI::Cards::RegisterCardGallery();
  GameScripts::Game::Plot::RegisterActorDemoScene();
}
}  // namespace TestScenes
