#include "battle/map/MapTemplates.h"

namespace GameScripts::Game {
void RegisterMapTemplates() {}
}  // namespace GameScripts::Game
