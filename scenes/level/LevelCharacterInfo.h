// LevelCharacterInfo: one side's lineup of a level encounter (leading character, generals on duty,
// army squads), as the lineup board shows it and the level battle places it. A value; the character
// records inside are shared objects.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"

namespace GameScripts::UI {

struct LevelCharacterInfo {
  std::shared_ptr<Components::LeaderCharactereInfo> playerCharacterInfo;  // may be absent: lane 2 gets no card
  std::vector<std::shared_ptr<Components::GeneralCharacterInfo>> generalCharacterInfos;
  std::vector<std::shared_ptr<Components::ArmyCharacterInfo>> armyCharacterInfos;
  std::optional<std::vector<int>> constIndexes;  // left absent by every producer
};

}  // namespace GameScripts::UI
