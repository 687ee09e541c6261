/*
 * Joins path parts onto the engine's data folder and builds the emoji picture paths from that.
 */
#include "foundation/save/PathMgr.h"

#include <filesystem>

#include "engine/core/Assets.h"
#include "foundation/tools/ObjectTools.h"

namespace GameScripts {

std::string PathMgr::dataPath() { return eng::Assets::DataDir(); }

std::string PathMgr::GetDataPath(std::initializer_list<std::string_view> parts) {
  std::filesystem::path p(dataPath());
  // Parts must be relative: operator/= drops everything before an absolute part.
  for (auto part : parts) p /= std::string(part);
  return p.string();
}

eng::Task<std::shared_ptr<eng::Sprite>> PathMgr::LoadEmoji(const std::string& id) {
  return Tools::ObjectTools::LoadNewSprite(GetDataPath(emojiPath, id + ".png"), {0, 0}, 100);
}

}  // namespace GameScripts
