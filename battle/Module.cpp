#include "battle/Module.h"

namespace GameModules {

void RegisterBattle() {
}

}  // namespace GameModules
