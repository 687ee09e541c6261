// The developer test scenes of the executable (sandbox, gallery, motiondemo, worlddemo; the modules
// add cardgallery and actordemo), reached with
// --scene NAME. Registered from main after every game module.
#pragma once

namespace TestScenes {
void RegisterSandboxScene();
void RegisterGalleryScene();
void RegisterMotionDemoScene();
void RegisterWorldDemoScene();
// All of the above.
void RegisterAll();
}  // namespace TestScenes
