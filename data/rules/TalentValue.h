// The value a talent rule reads: the talent row's affectValue at the owned talent's level, or
// nothing when the player does not own the talent (or the row/level is missing, which is logged).
#pragma once
#include <optional>
#include <string>

namespace GameScripts::GameData {

class TalentDataManager;

std::optional<int> OwnedTalentValue(const TalentDataManager* talents, const std::string& id);

}  // namespace GameScripts::GameData
