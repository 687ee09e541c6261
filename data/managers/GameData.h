// GameData: the root of one saved game in memory ("player", or another camp's id that is never
// loaded): the storage, talent and level managers. Load reads every record of the storage manager
// and the talents at once; only when all reads have succeeded are the records wired (which writes
// those that loading normalises). A file that cannot be parsed faults Load with the file named in
// the error, and nothing is written; the caller tells the player.
#pragma once
#include <memory>
#include <string>

#include "data/managers/LevelDataManager.h"
#include "data/managers/StorageDataManager.h"
#include "data/managers/TalentDataManager.h"
#include "engine/async/Task.h"

namespace GameScripts::GameData {

class GameData {
 public:
  explicit GameData(std::string id);
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  const std::string& id() const { return id_; }
  std::shared_ptr<StorageDataManager> storageDataManager;
  std::shared_ptr<TalentDataManager> talentDataManager;
  std::shared_ptr<LevelDataManager> levelDataManager;

  eng::Task<void> Load();

 private:
  std::string id_;
};

}  // namespace GameScripts::GameData
