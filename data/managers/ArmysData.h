// ArmysData: the player's four army squads in lineup order (stored as {"armyInfos": [...]}).
// The record-level callback given at construction is not stored, so a loaded ArmysData has none:
// changes of a squad still save through the squad's own callback.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/records/ArmyCharacterInfo.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

class ArmysData {
 public:
  using Squad = std::shared_ptr<UI::Components::ArmyCharacterInfo>;
  static constexpr int kSquadCount = 4;

  ArmysData() = default;
  // Keeps the squads; gives every squad and the record itself the callback.
  ArmysData(std::vector<Squad> squads, std::function<void()> save);
  // The four squads of a new game (looks: NewGameInputs::defaultArmies), saving through `save`.
  static std::shared_ptr<ArmysData> Create(std::function<void()> save = {});

  std::vector<Squad> armyInfos;

  // Each squad regains the soldiers saved in the battle: ArmyCount = clamp(ArmyCount +
  // ArmySavedCount, 0, maxTrainLevel); the saved count is then zeroed (and saved) so that a later
  // recovery does not add the same soldiers again.
  void RecoverSavedArmies();
  // Swaps two squads held by this record (by identity), then the record's own callback.
  void ChangeElement(const Squad& a, const Squad& b);
  // Adds counts (clamped to 0..maxTrainLevel), raising each squad's event; then the record's callback.
  void AddCounts(const std::map<Squad, int>& counts);

  template <class V>
  void Describe(V& v) {
    v.Array("armyInfos", armyInfos);
  }

 private:
  std::function<void()> _updateFunc;
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in ArmysData.cpp.
GS_RECORD_CODEC(GameScripts::GameData::ArmysData)
