// EquipItem: a stack of equal equipment pieces of every quality level, one reactive count per
// quality colour of the game (ConstData::PhaseColors). A stored stack may hold null counts; when
// the storage manager wires the stack (OnAdded), a missing count 0 becomes 1 and other missing ones
// become 0, and every change of a count or of the unlock state rewrites the equipment record.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/records/Item.h"
#include "data/records/Reactive.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

class EquipItem : public Item {
 public:
  // An empty stack as the save store builds it before filling it from a file.
  EquipItem() : EquipItem("", "", 0) {}
  // One piece at `level`, 0 at every other quality.
  EquipItem(std::string id, std::string equipType, int level);
  static std::shared_ptr<EquipItem> Create(const std::string& id, const std::string& equipType, int level);
  ~EquipItem() override;
  static int QualityCount();

  int displayLevel = 0;  // a screen's working value; never stored
  std::string type;
  std::shared_ptr<ReactiveBool> isUnlocked;
  std::shared_ptr<ReactiveInt> startUnlockTime;
  std::vector<std::shared_ptr<ReactiveInt>> levelCounts;

  // Another stack: adds its counts index by index (only the indexes it has). Anything else: nothing.
  void Add(const Item& other) override;
  void Add(int) override {}
  void OnAdded() override;

  template <class V>
  void Describe(V& v) {
    v.NotSaved("displayLevel", displayLevel);
    v.Field("type", type);
    v.Field("isUnlocked", isUnlocked);
    v.Field("startUnlockTime", startUnlockTime);
    v.Array("levelCounts", levelCounts);
    v.Field("tableId", tableId);
    v.Field("updateFunc", updateFunc_);
  }

 private:
  std::vector<eng::Subscription> subscriptions_;
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in EquipItem.cpp.
GS_RECORD_CODEC(GameScripts::GameData::EquipItem)
