// Paths into the read-only data folder shipped with the game (music, sound effects,
// spreadsheets, character files, emoji pictures).
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/render/Texture.h"

namespace GameScripts {

class PathMgr {
 public:
  static constexpr const char* characterSavePath = "角色";
  static constexpr const char* config = "配置";
  static constexpr const char* mainMusicConfigPath = "音乐/音乐";
  static constexpr const char* mainAudioConfigPath = "音乐/音效";
  static constexpr const char* emojiPath = "图标/表情包";

  // The data folder.
  static std::string dataPath();
  // dataPath joined with each part in order.
  static std::string GetDataPath(std::initializer_list<std::string_view> parts);
  template <class... P>
  static std::string GetDataPath(const P&... parts) {
    return GetDataPath({std::string_view(parts)...});
  }
  // The picture "图标/表情包/<id>.png" as a sprite (pivot (0, 0), 100 pixels per unit), through the
  // object tools' sprite cache.
  static eng::Task<std::shared_ptr<eng::Sprite>> LoadEmoji(const std::string& id);
};

}  // namespace GameScripts
