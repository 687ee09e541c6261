// Small accessors the board's files share: the player's storage and talents (null while no game is
// loaded) and the board constants.
#pragma once
#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/managers/TalentDataManager.h"
#include "data/rules/PlayerRoot.h"

namespace GameScripts::Game::Map::board {

inline GameData::StorageDataManager* Storage() {
  auto* root = GameData::PlayerRoot::Get();
  return root ? root->storageDataManager.get() : nullptr;
}
inline GameData::TalentDataManager* Talents() {
  auto* root = GameData::PlayerRoot::Get();
  return root ? root->talentDataManager.get() : nullptr;
}
inline const GameData::ConstData& Const() { return GameData::ConstData::Instance(); }
// A counter's value, 0 while no game is loaded.
inline int Count(GameData::NormalItem* item) { return item ? item->value() : 0; }
inline void SetCount(GameData::NormalItem* item, int v) {
  if (item) item->value(v);
}

}  // namespace GameScripts::Game::Map::board
