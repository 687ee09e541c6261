#include "camp/Module.h"

namespace GameModules {

void RegisterCamp() {
}

}  // namespace GameModules
