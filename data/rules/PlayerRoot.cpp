/*
 * Keeps one pinned root pointer for the process and checks it before the root object's; the
 * pointer is not owned, so its target must outlive the pin.
 */
#include "data/rules/PlayerRoot.h"

#include "data/managers/GameData.h"
#include "foundation/GlobalScript.h"

namespace GameScripts::GameData {

namespace {
GameData*& Root() {
  static GameData* r = nullptr;
  return r;
}
}  // namespace

GameData* PlayerRoot::Get() {
  if (Root()) return Root();
  auto* g = GameScripts::GlobalScript::Instance();
  return g ? g->playerGameData.get() : nullptr;
}
void PlayerRoot::Set(GameData* root) { Root() = root; }

}  // namespace GameScripts::GameData
