// The story actors' test scene "actordemo": actors under a command runner, a greeter and a passer-by,
// and the capture scene. A developer scene (--scene actordemo), registered by the test scenes.
#pragma once

namespace GameScripts::Game::Plot {
void RegisterActorDemoScene();
}
