// One explicit registration entry for the scenes module: its scenes, screens, templates and
// state-machine actions are registered here, called once from main in a fixed order.
#pragma once

namespace GameModules {
void RegisterScenes();
}
