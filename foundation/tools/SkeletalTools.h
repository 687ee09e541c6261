// Binds a skeletal animation component to a character's animation data.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {
class SkeletonAnimation;
}

namespace GameScripts::Tools {

class SkeletalTools {
 public:
  // The `path` column of the character-table row with this id, or nothing when there is no such
  // row. The data layer installs it (the tables live above the foundation).
  using CharacterPathResolver = std::function<std::optional<std::string>(const std::string& characterId)>;
  static void SetCharacterPathResolver(CharacterPathResolver r);

  // Loads "skeletalAnimations/<row path>_SkeletonData" for the character row `characterId` and
  // shows it on `skel`, replacing its skeleton and starting afresh. False, with a log line, when the
  // row or the data is missing or broken (the component keeps what it showed).
  static bool Setup(eng::SkeletonAnimation* skel, const std::string& characterId);
  // The data name used for a row path.
  static std::string DataName(const std::string& rowPath) { return "skeletalAnimations/" + rowPath + "_SkeletonData"; }
};

}  // namespace GameScripts::Tools
