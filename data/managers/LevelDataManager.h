// LevelDataManager: the level to fight next. The target starts at ConstData.initLevelId on every
// start; a write stores it and rewrites "<id>/storage/levelData", which loading never reads.
#pragma once
#include <string>

#include "data/records/StoredRecords.h"

namespace GameScripts::GameData {

class LevelDataManager {
 public:
  explicit LevelDataManager(std::string id);
  const std::string& CurrentTarget() const { return _levelData.currentTarget; }
  void CurrentTarget(const std::string& levelId);
  void Dispose() {}

 private:
  std::string _id;
  LevelData _levelData;
};

}  // namespace GameScripts::GameData
