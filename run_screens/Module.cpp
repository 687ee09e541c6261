#include "run_screens/Module.h"

namespace GameModules {

void RegisterRunScreens() {
}

}  // namespace GameModules
