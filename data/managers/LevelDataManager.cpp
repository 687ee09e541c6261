/*
 * Takes the first target from the constants and stores every later choice.
 */
#include "data/managers/LevelDataManager.h"

#include "data/ConstData.h"
#include "data/records/RecordJson.h"
#include "foundation/save/SaveMgr.h"

namespace GameScripts::GameData {

LevelDataManager::LevelDataManager(std::string id) : _id(std::move(id)) {
  _levelData.currentTarget = ConstData::Instance().initLevelId;
}

// Writes even when the id is unchanged; the constructor's initial target is not written.
void LevelDataManager::CurrentTarget(const std::string& levelId) {
  _levelData.currentTarget = levelId;
  SaveMgr::Save(_id + "/storage/levelData", _levelData);
}

}  // namespace GameScripts::GameData
