#include "scenes/Module.h"

namespace GameModules {

void RegisterScenes() {
}

}  // namespace GameModules
