// PlayerRoot: the player's saved-game root as the data layer's own components see it: the root
// object's playerGameData (null while none is loaded). Set() pins another root instead (tests,
// tools without a root object); Set(nullptr) goes back to the root object's.
#pragma once

namespace GameScripts::GameData {

class GameData;

class PlayerRoot {
 public:
  static GameData* Get();
  static void Set(GameData* root);
};

}  // namespace GameScripts::GameData
