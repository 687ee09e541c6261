// RewardGrant: measures what a grant wrote into the saved records and books it in the reward ledger
// (foundation/RewardLedger.h) as stored. Made just before the writes, it notes the gold, the recruits,
// the pieces of every equipment stack and the souls of every general; Done (or the end of its scope)
// books every difference. Keep its scope to the grant's own writes.
#pragma once
#include <map>
#include <string>

namespace GameScripts::GameData {
class StorageDataManager;

class RewardGrant {
 public:
  RewardGrant(StorageDataManager* storage, std::string where);
  ~RewardGrant() { Done(); }
  RewardGrant(const RewardGrant&) = delete;
  RewardGrant& operator=(const RewardGrant&) = delete;
  void Done();

  static std::map<std::string, int> Snapshot(const StorageDataManager& s);

 private:
  StorageDataManager* storage_;
  std::string where_;
  std::map<std::string, int> before_;
  bool done_ = false;
};

}  // namespace GameScripts::GameData
