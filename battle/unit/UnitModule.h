// Registration of the combat unit's templates, effects and body-state actions.
#pragma once

namespace GameScripts::Game::GameUnit {
void RegisterUnit();
}
