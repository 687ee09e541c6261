// TileDataManager: the saved cells of the strategy board, keyed by the cell position written as
// "(x, y)" (for example "(3, -1)"), stored under "TileMap/_tileDatas" of the current save (not
// under a root id). A missing file is a board not yet built (an empty store).
#pragma once
#include <memory>
#include <string>
#include <map>

#include "data/records/TileData.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"

namespace GameScripts::GameData {

class TileDataManager {
 public:
  using Tile = std::shared_ptr<Game::Map::TileData>;
  using Tiles = std::map<std::string, Tile>;
  static constexpr const char* kKey = "TileMap/_tileDatas";

  TileDataManager() = default;

  // "(x, y)".
  static std::string Key(eng::Vec2Int pos);

  // Reads the board record; a missing file gives an empty store. Faults on an unreadable file.
  eng::Task<void> Load();
  static Tiles CreateTileDatas() { return {}; }

  Tile GetTileData(eng::Vec2Int pos) const;
  bool GetTileData(eng::Vec2Int pos, Tile& out) const;
  // Adds the record under the cell's key; true. An existing cell is left as it was (false).
  bool AddTileData(eng::Vec2Int pos, Tile data);
  // A piece moves from a to b: the two records change places while each cell keeps its ground
  // look (assetIndex). False when either cell is missing (nothing changes). Does not save.
  bool ChangeTile(eng::Vec2Int a, eng::Vec2Int b);
  // Writes every cell.
  void SaveTileData() const;

  Tiles _tileDatas;
};

}  // namespace GameScripts::GameData
