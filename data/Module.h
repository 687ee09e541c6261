// The data layer's registrations: the seams it fills at start-up (the root object's data hooks, the
// tools' sprite and character look-ups, the notices shown through the message box). Called once from
// main after RegisterFoundation, and from tests that need them; calling it again does nothing.
#pragma once

namespace GameModules {
void RegisterData();
}
