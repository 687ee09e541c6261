/*
 * Setters of the character record; each stores its values before Save, so the holder's callback
 * sees the finished change.
 */
#include "data/records/CharacterInfo.h"
#include "data/records/RecordJson.h"

namespace GameScripts::UI::Components {

void CharacterInfo::Level(int v) {
  level = v;
  Save();
}

void CharacterInfo::Exp(int v) {
  exp = v;
  Save();
}

void CharacterInfo::UpdateEquip(const std::string& json, const std::string& equipType, int equipLevel) {
  path = json;
  bool found = false;
  // Only the first match changes: from A 1, B 2, writing B at 3 gives A 1, B 3, while C is
  // appended.
  for (auto& e : equipDatas)
    if (e.type == equipType) {
      e.level = equipLevel;
      found = true;
      break;
    }
  if (!found) equipDatas.push_back(EquipData{equipType, equipLevel});
  Save();
}

}  // namespace GameScripts::UI::Components

GS_RECORD_CODEC_DEFINE(GameScripts::UI::Components::EquipData)
GS_RECORD_CODEC_DEFINE(GameScripts::UI::Components::FeatureData)
GS_RECORD_CODEC_DEFINE(GameScripts::UI::Components::CharacterInfo)
