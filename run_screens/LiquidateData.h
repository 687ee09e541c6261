// LiquidateData: the record of one round's settlement. The strategy board creates it when it is set
// up (base income from the camp row, every other number 0, four new lists) and fills it while the
// round runs; at the round's end the board hands a copy to "GeneralEventUI", which adds the events'
// shares and passes it on to the summary, which books it.
//
// A value record whose four lists are shared objects: a copy boxed as a screen argument carries its
// own numbers but the very same lists, so an entry appended by any holder is seen by all of them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GameScripts::GameData {
class EquipItem;
class Talent;
}  // namespace GameScripts::GameData

namespace GameScripts::UI {

struct LiquidateData {
  // One row of stat changes: identified by `path` and `type` together; `value` is the sum.
  struct CharacterPropChangeData {
    enum class PropertyType : int32_t { 攻击 = 0, 血量 = 1, 移速 = 2, 军团攻击 = 3, 军团血量 = 4 };
    std::string name;
    std::string path;
    PropertyType type = PropertyType::攻击;
    int32_t value = 0;
  };
  using EquipList = std::vector<std::shared_ptr<GameData::EquipItem>>;
  using TalentList = std::vector<std::shared_ptr<GameData::Talent>>;
  using PropChangeList = std::vector<CharacterPropChangeData>;

  int32_t baseGold = 0;
  int32_t haloGold = 0;
  int32_t eventGold = 0;
  int32_t baseHuman = 0;
  int32_t haloHuman = 0;
  int32_t eventHuman = 0;
  int32_t attachHuman = 0;  // recruits gained on the board (already stored)
  int32_t attachGold = 0;   // gold gained on the board (already stored)
  std::shared_ptr<EquipList> gainEquips = std::make_shared<EquipList>();
  std::shared_ptr<EquipList> loseEquips = std::make_shared<EquipList>();
  std::shared_ptr<TalentList> upgradedTalents = std::make_shared<TalentList>();
  std::shared_ptr<PropChangeList> characterPropChangeDatas = std::make_shared<PropChangeList>();

  // A fresh record of a round: the camp row's income, the rest empty.
  static LiquidateData Create(int32_t baseGold, int32_t baseHuman) {
    LiquidateData d;
    d.baseGold = baseGold;
    d.baseHuman = baseHuman;
    return d;
  }
  // Adds `value` to the row of (path, type), creating the row when missing.
  void AddPropChange(const std::string& name, const std::string& path, CharacterPropChangeData::PropertyType type,
                     int32_t value) {
    for (auto& row : *characterPropChangeDatas)
      if (row.path == path && row.type == type) {
        row.value += value;
        return;
      }
    characterPropChangeDatas->push_back({name, path, type, value});
  }
};

}  // namespace GameScripts::UI
