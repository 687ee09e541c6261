/*
 * Squad count setters that save real changes through the inherited callback.
 */
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/RecordJson.h"

namespace GameScripts::UI::Components {

void ArmyCharacterInfo::ArmyCount(int v) {
  // Also ends the recursion when a change handler writes the same count back.
  if (v == armyCount) return;
  armyCount = v;
  Save();
  onArmyCountChanged.Invoke(armyCount);
}

void ArmyCharacterInfo::ArmySavedCount(int v) {
  if (v == armySavedCount) return;
  armySavedCount = v;
  Save();
}

}  // namespace GameScripts::UI::Components

GS_RECORD_CODEC_DEFINE(GameScripts::UI::Components::ArmyCharacterInfo)
