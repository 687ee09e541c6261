// The engine layers' registrations: the basic state-machine actions and the start-up hooks of the
// engine's own tools (the in-game log viewer). Called once from main before any game module, and
// from tests that need them; calling it again does nothing.
#pragma once

namespace GameModules {
void RegisterEngine();
}
