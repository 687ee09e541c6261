// TileData: the saved record of one cell of the strategy board: the ground look (`assetIndex`),
// what stands on the cell (`type`), the cell's character description as JSON text (`data`) and the
// mask flag. The board owns the meaning of the fields and completes the enumeration
// TileObjectType (declared here without members so that the data layer can store it as a number).
#pragma once
#include <string>
#include "data/records/RecordCodec.h"

namespace GameScripts::Game::Map {

enum class TileObjectType : int;

class TileData {
 public:
  int assetIndex = 0;
  TileObjectType type{};
  std::string data;
  bool outOfMask = true;

  template <class V>
  void Describe(V& v) {
    v.Field("assetIndex", assetIndex);
    v.Field("type", type);
    v.Field("data", data);
    v.Field("outOfMask", outOfMask);
  }
};

}  // namespace GameScripts::Game::Map

// The save codec of the records above, compiled once in TileData.cpp.
GS_RECORD_CODEC(GameScripts::Game::Map::TileData)
