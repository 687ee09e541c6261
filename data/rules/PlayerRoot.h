// PlayerRoot: the player's saved-game root as the data layer's own components see it. The root
// object sets it whenever it (re)loads the player's game; null while none is loaded.
#pragma once

namespace GameScripts::GameData {

class GameData;

class PlayerRoot {
 public:
  static GameData* Get();
  static void Set(GameData* root);
};

}  // namespace GameScripts::GameData
