// The foundation's registrations: the boot scenes (title menu, loading, init), the shared widget
// templates, the settings window and the message box's hook
// into the screen manager, and the developer test scenes. Called once from main after RegisterEngine,
// and from tests that need them; calling it again does nothing.
#pragma once

namespace GameModules {
void RegisterFoundation();
}
