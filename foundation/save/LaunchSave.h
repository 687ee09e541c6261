// LaunchSave: the launch option --load-save DIR. Once the root object's start-up has finished, the
// folder DIR (a save folder: "player/storage/...", "TileMap/...") is copied in as a new save of the
// user folder, made the current save and the newest, loaded, and the game goes on through the init
// scene as loading an archive does. A missing folder or a failed copy is a log line and the game
// stays at the title menu.
#pragma once
#include <string>

namespace GameScripts {

class LaunchSave {
 public:
  static void Start(const std::string& dir);
};

}  // namespace GameScripts
