/*
 * Holds the board cells in a map keyed by position text. Load brings stored keys into the one
 * spelling made by Key, which the lookups, inserts and swaps depend on. Changes stay in memory
 * until SaveTileData writes the whole map.
 */
#include "data/managers/TileDataManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "data/records/RecordJson.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/tools/StringTools.h"

namespace GameScripts::GameData {

std::string TileDataManager::Key(eng::Vec2Int pos) {
  return "(" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")";
}

eng::Task<void> TileDataManager::Load() {
  _tileDatas = co_await SaveMgr::Load<Tiles>(kKey, [] { return CreateTileDatas(); });
  // Keys are read back as cells, so "(3,5)" and "(3, 5)" name the same cell; an unreadable key or
  // an empty record is dropped with a log line.
  Tiles normalised;
  for (auto& [key, tile] : _tileDatas) {
    if (!tile) continue;
    auto cell = Tools::StringTools::ConvertToVector2Int(key);
    if (!cell) {
      eng::Log::Warn("棋盘格键无法读取: " + key);
      continue;
    }
    // When two spellings name one cell, the later in map order wins: "(3, 5)" sorts before
    // "(3,5)", so the record of the second is kept.
    normalised[Key(*cell)] = tile;
  }
  _tileDatas = std::move(normalised);
}

TileDataManager::Tile TileDataManager::GetTileData(eng::Vec2Int pos) const {
  auto it = _tileDatas.find(Key(pos));
  return it == _tileDatas.end() ? nullptr : it->second;
}

bool TileDataManager::GetTileData(eng::Vec2Int pos, Tile& out) const {
  out = GetTileData(pos);
  return out != nullptr;
}

bool TileDataManager::AddTileData(eng::Vec2Int pos, Tile data) {
  auto [it, added] = _tileDatas.emplace(Key(pos), std::move(data));
  if (!added) eng::Log::Warn("棋盘格已存在: " + it->first);
  return added;
}

bool TileDataManager::ChangeTile(eng::Vec2Int a, eng::Vec2Int b) {
  auto ia = _tileDatas.find(Key(a));
  auto ib = _tileDatas.find(Key(b));
  if (ia == _tileDatas.end() || ib == _tileDatas.end() || !ia->second || !ib->second) {
    eng::Log::Warn("ChangeTile: 棋盘格不存在 " + Key(a) + " / " + Key(b));
    return false;
  }
  // The looks are swapped first so that swapping the records puts them back in place: with P look
  // 1 at a and Q look 2 at b, a ends with Q look 1 and b with P look 2.
  std::swap(ia->second->assetIndex, ib->second->assetIndex);
  std::swap(ia->second, ib->second);
  return true;
}

void TileDataManager::SaveTileData() const { SaveMgr::Save(kKey, _tileDatas); }

}  // namespace GameScripts::GameData
