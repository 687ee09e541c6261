/*
 * Books what a grant changed by comparing two snapshots of the storage, one taken in the
 * constructor and one in Done.
 */
#include "data/rules/RewardGrant.h"

#include <vector>

#include "data/managers/StorageDataManager.h"
#include "data/records/EquipItem.h"
#include "data/records/NormalItem.h"
#include "data/records/StoredRecords.h"
#include "foundation/RewardLedger.h"

namespace GameScripts::GameData {

std::map<std::string, int> RewardGrant::Snapshot(const StorageDataManager& s) {
  std::map<std::string, int> m;
  if (auto* g = s.Gold()) m["gold"] = g->value();
  if (auto* h = s.Human()) m["human"] = h->value();
  for (auto& e : s.GetAllEquips()) {
    if (!e) continue;
    int n = 0;
    for (auto& c : e->levelCounts)
      if (c) n += c->Value();
    // Sums stacks that share a table id under one key.
    m["equip:" + e->tableId] += n;
  }
  for (auto& [id, rec] : s.GeneralRecordDatas())
    if (rec) m["soul:" + id] = rec->soleCount;
  return m;
}

RewardGrant::RewardGrant(StorageDataManager* storage, std::string where) : storage_(storage), where_(std::move(where)) {
  if (storage_) before_ = Snapshot(*storage_);
}

void RewardGrant::Done() {
  if (done_) return;
  // Set first, so the destructor's call after an explicit Done books nothing twice.
  done_ = true;
  if (!storage_) return;
  auto after = Snapshot(*storage_);
  std::vector<Reward> stored;
  for (auto& [kind, n] : after) {
    auto it = before_.find(kind);
    // Gold going from 100 to 130 books 30; a kind absent before counts from 0.
    const int d = n - (it == before_.end() ? 0 : it->second);
    if (d != 0) stored.push_back({kind, d});
  }
  // Kinds that vanished: a stack of 3 now gone books -3.
  for (auto& [kind, n] : before_)
    if (!after.count(kind) && n != 0) stored.push_back({kind, -n});
  RewardLedger::Stored(stored, where_);
}

}  // namespace GameScripts::GameData
