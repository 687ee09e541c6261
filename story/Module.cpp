#include "story/Module.h"

namespace GameModules {

void RegisterStory() {
}

}  // namespace GameModules
