// Scene names.
#pragma once

namespace GameScripts {

// The constants are plain C strings, so == between two of them compares addresses; compare through
// std::string or std::string_view.
class Scenes {
 public:
  static constexpr const char* INIT_SCENE = "InitScene";
  static constexpr const char* MAIN_SCENE = "MainScene";
  static constexpr const char* LEVEL_SCENE = "LevelScene";
  static constexpr const char* LOADING_SCENE = "LoadingScene";
  static constexpr const char* GAME_SCENE = "GameScene";
};

}  // namespace GameScripts
