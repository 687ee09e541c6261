// The small records of a saved game that have no save callback: the rules that change them rewrite
// their record explicitly (general records, finished and offered adventures, shop offers, round
// slots, the level target).
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

// Per general id: souls collected and quality steps reached (0 to 3).
class GeneralRecord {
 public:
  int soleCount = 0;
  int quality = 0;
  template <class V>
  void Describe(V& v) {
    v.Field("soleCount", soleCount);
    v.Field("quality", quality);
  }
};

// A round-table row id of an adventure.
struct AdventureData {
  std::string id;
  bool operator==(const AdventureData&) const = default;
  template <class V>
  void Describe(V& v) {
    v.Field("id", id);
  }
};

enum class ShopItemType : int { Equip = 0 };

// One shop offer.
class ShopItemData {
 public:
  ShopItemType itemType = ShopItemType::Equip;
  std::string equipType;
  std::string id;
  bool isSellout = false;
  int level = 0;
  int price = 0;
  template <class V>
  void Describe(V& v) {
    v.Field("itemType", itemType);
    v.Field("equipType", equipType);
    v.Field("id", id);
    v.Field("isSellout", isSellout);
    v.Field("level", level);
    v.Field("price", price);
  }
};

enum class RoundItemType : int { Battle = 0, Shop = 1, Adventure = 2, Prop = 3, Story = 4 };

// One slot of the round screen. The data layer fills only roundItemType; roundIndexes is null
// until the round screen sets it.
class RoundData {
 public:
  RoundItemType roundItemType = RoundItemType::Battle;
  std::optional<std::vector<int>> roundIndexes;
  int selectIndex = 0;
  bool isFinished = false;
  template <class V>
  void Describe(V& v) {
    v.Field("roundItemType", roundItemType);
    v.Array("roundIndexes", roundIndexes);
    v.Field("selectIndex", selectIndex);
    v.Field("isFinished", isFinished);
  }
};

// The level to fight next.
struct LevelData {
  std::string currentTarget;
  template <class V>
  void Describe(V& v) {
    v.Field("currentTarget", currentTarget);
  }
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in StoredRecords.cpp.
GS_RECORD_CODEC(GameScripts::GameData::GeneralRecord)
GS_RECORD_CODEC(GameScripts::GameData::AdventureData)
GS_RECORD_CODEC(GameScripts::GameData::ShopItemData)
GS_RECORD_CODEC(GameScripts::GameData::RoundData)
GS_RECORD_CODEC(GameScripts::GameData::LevelData)
