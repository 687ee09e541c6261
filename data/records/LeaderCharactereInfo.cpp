/*
 * Applies named boosts to a leader, resets its round state and marks a general as hurt, and holds
 * the save codecs of the three character records.
 */
#include "data/records/LeaderCharactereInfo.h"
#include "data/records/RecordJson.h"

namespace GameScripts::UI::Components {

void LeaderCharactereInfo::AddProp(const std::string& propName, int value) {
  if (propName == "攻击") attachAttack.Add(PropertyChangeType::Attach, value);
  else if (propName == "军团血量") attachArmyMaxHp.Add(PropertyChangeType::Attach, value);
  else if (propName == "血量") attachMaxHp.Add(PropertyChangeType::Attach, value);
  // Runs for an unknown name too, which changes nothing.
  Save();
}

// Changes memory only: unlike AddProp, it does not save.
void LeaderCharactereInfo::ResetRoundData() {
  trainRatio = 1;
  trainProbAttach = 0;
  canBattle = true;
  canTrain = true;
}

void GeneralCharacterInfo::OnDead() {
  state = State::Hurt;
  Save();
}

}  // namespace GameScripts::UI::Components

GS_RECORD_CODEC_DEFINE(GameScripts::UI::Components::LeaderCharactereInfo)
GS_RECORD_CODEC_DEFINE(GameScripts::UI::Components::PlayerCharacterInfo)
GS_RECORD_CODEC_DEFINE(GameScripts::UI::Components::GeneralCharacterInfo)
