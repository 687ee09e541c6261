// Item: a stored item with a table id and a save callback set by its holder (the storage manager),
// which rewrites the item's whole record. Counters (NormalItem) and equipment stacks (EquipItem).
#pragma once
#include <functional>
#include <string>

namespace GameScripts::GameData {

class Item {
 public:
  Item() = default;
  explicit Item(std::string id) : tableId(std::move(id)) {}
  virtual ~Item() = default;

  std::string tableId;

  const std::function<void()>& updateFunc() const { return updateFunc_; }
  void updateFunc(std::function<void()> f) { updateFunc_ = std::move(f); }
  void Save() const {
    if (updateFunc_) updateFunc_();
  }

  virtual void Add(const Item& other) = 0;
  virtual void Add(int amount) = 0;
  // Called by the holder once the item is held and its callback set.
  virtual void OnAdded() {}

 protected:
  std::function<void()> updateFunc_;
};

}  // namespace GameScripts::GameData
