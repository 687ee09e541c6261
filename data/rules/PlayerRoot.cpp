#include "data/rules/PlayerRoot.h"

namespace GameScripts::GameData {

namespace {
GameData*& Root() {
  static GameData* r = nullptr;
  return r;
}
}  // namespace

GameData* PlayerRoot::Get() { return Root(); }
void PlayerRoot::Set(GameData* root) { Root() = root; }

}  // namespace GameScripts::GameData
