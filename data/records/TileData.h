// TileData: the saved record of one cell of the strategy board: the ground look (`assetIndex`),
// what stands on the cell (`type`), the cell's character description as JSON text (`data`) and the
// mask flag. TileObjectType is what stands on a cell, stored as its number; the members' names are
// also the names of the board's pieces in the scene.
#pragma once
#include <string>
#include "data/records/RecordCodec.h"

namespace GameScripts::Game::Map {

enum class TileObjectType : int {
  None = 0,
  星际海盗 = 1,    // an enemy unit
  主角棋子 = 2,    // the player's piece
  财宝大 = 3,
  财宝小 = 4,
  美酒大 = 5,
  美酒小 = 6,
  秘籍书 = 7,
  秘籍书高级 = 8,
  铁匠铺大 = 9,
  铁匠铺小 = 10,
  武将精英 = 11,
  武将普通 = 12,
  新兵大 = 13,
  新兵小 = 14,
  行动力 = 15,
  装备箱大 = 16,
  装备箱小 = 17,
  建筑 = 18,       // the central building
  魔窟冒险 = 19,
  土匪巢穴 = 20,
  土匪精英巢穴 = 21,
  商人 = 22,
};
inline constexpr int kTileObjectTypeCount = 23;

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
