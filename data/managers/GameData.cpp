/*
 * Builds the managers of one saved game from a shared id and loads them in two phases, linking the
 * storage manager back to this root last.
 */
#include "data/managers/GameData.h"

namespace GameScripts::GameData {

// id_ is declared last, so the managers copy the id before it is moved from.
GameData::GameData(std::string id)
    : storageDataManager(std::make_shared<StorageDataManager>(id)),
      talentDataManager(std::make_shared<TalentDataManager>(id)),
      levelDataManager(std::make_shared<LevelDataManager>(id)),
      id_(std::move(id)) {}

eng::Task<void> GameData::Load() {
  auto storage = storageDataManager->Fetch();
  auto talents = talentDataManager->Fetch();
  co_await storage;
  co_await talents;
  storageDataManager->Apply();
  talentDataManager->Apply();
  storageDataManager->gameData(this);
}

}  // namespace GameScripts::GameData
