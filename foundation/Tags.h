// Object tags.
#pragma once

namespace GameScripts {

// Static constexpr members are implicitly inline, so each file that includes this header can use
// them without a definition in a .cpp file.
class Tags {
 public:
  static constexpr const char* UNTAGGED = "Untagged";
  static constexpr const char* RESPAWN = "Respawn";
  static constexpr const char* FINISH = "Finish";
  static constexpr const char* EDITOR_ONLY = "EditorOnly";
  static constexpr const char* MAIN_CAMERA = "MainCamera";
  static constexpr const char* PLAYER = "Player";
  static constexpr const char* GAME_CONTROLLER = "GameController";
};

}  // namespace GameScripts
