// The persistent character record: the look, level, experience, attached stat bonuses and equipment
// of the leading character, a general or an army squad. Units, cards and screens hold the same
// record object (shared_ptr), so a change made anywhere is seen everywhere and written to the save
// through the one callback that the record's holder sets (`updateFunc`). A record without a
// callback (a transient enemy record, or one still being built) changes in memory only.
//
// Stored form: the members listed by Describe ("Level"/"Exp" are the properties; "updateFunc" is
// always null; skill2/skill3 are never stored). Family: ArmyCharacterInfo.h, LeaderCharactereInfo.h.
#pragma once
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "foundation/PropertyController.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::UI::Components {

// The kind of look of a record.
enum class SaveCharacterType : int {
  EditorCharacterJson = 0,  // layered-sprite look; `path` holds the look JSON
  EditorCharacter = 1,      // layered-sprite look made from a character-table row
  SkeletalCharacter = 2,    // skeletal look; `path` holds the character-table id
};

// One equipped item: the equipment type (the equipment table's `type` column) and its quality level.
class EquipData {
 public:
  std::string type;
  int level = 0;
  template <class V>
  void Describe(V& v) {
    v.Field("type", type);
    v.Field("level", level);
  }
};

// One trait of a leader: a trait-table id and the index into the trait row's level list.
struct FeatureData {
  std::string id;
  int level = 0;
  bool operator==(const FeatureData&) const = default;
  template <class V>
  void Describe(V& v) {
    v.Field("id", id);
    v.Field("level", level);
  }
};

// A new int stat with base 0 over the whole int range.
inline PropertyControllerInt NewStat() { return PropertyControllerInt(0, INT_MIN, INT_MAX); }

class CharacterInfo {
 public:
  CharacterInfo() = default;
  virtual ~CharacterInfo() = default;
  CharacterInfo(const CharacterInfo&) = default;
  CharacterInfo& operator=(const CharacterInfo&) = default;

  std::string name;
  std::string path;
  SaveCharacterType type = SaveCharacterType::EditorCharacterJson;
  PropertyControllerInt attachAttack = NewStat();
  PropertyControllerInt attachMaxHp = NewStat();
  PropertyControllerInt attachMoveSpeed = NewStat();
  std::vector<EquipData> equipDatas;
  std::string skill2;  // copied from a character-table row; never stored
  std::string skill3;  // never stored

  // Writing stores the value and then calls the save callback, even when the value is unchanged.
  int Level() const { return level; }
  void Level(int v);
  int Exp() const { return exp; }
  void Exp(int v);

  const std::function<void()>& updateFunc() const { return updateFunc_; }
  void updateFunc(std::function<void()> f) { updateFunc_ = std::move(f); }
  // Calls the save callback when one is set.
  void Save() const {
    if (updateFunc_) updateFunc_();
  }

  // Sets the look text; gives the first equipment of that type the level (or appends one); saves.
  void UpdateEquip(const std::string& json, const std::string& equipType, int equipLevel);

  // A unit made from the record died. Base: nothing.
  virtual void OnDead() {}

  template <class V>
  void Describe(V& v) {
    v.Field("name", name);
    v.Field("path", path);
    v.Field("type", type);
    v.Field("attachAttack", attachAttack);
    v.Field("attachMaxHp", attachMaxHp);
    v.Field("attachMoveSpeed", attachMoveSpeed);
    v.Field("equipDatas", equipDatas);
    v.NotSaved("skill2", skill2);
    v.NotSaved("skill3", skill3);
    v.Property("Level", [this] { return level; }, [this](int x) { Level(x); });
    v.Property("Exp", [this] { return exp; }, [this](int x) { Exp(x); });
    v.Field("updateFunc", updateFunc_);
  }

 protected:
  int level = 0;
  int exp = 0;
  std::function<void()> updateFunc_;
};

}  // namespace GameScripts::UI::Components

// The save codec of the records above, compiled once in CharacterInfo.cpp.
GS_RECORD_CODEC(GameScripts::UI::Components::EquipData)
GS_RECORD_CODEC(GameScripts::UI::Components::FeatureData)
GS_RECORD_CODEC(GameScripts::UI::Components::CharacterInfo)
