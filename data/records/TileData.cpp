// The save codec of the records of TileData.h, compiled once here (see RecordCodec.h).
#include "data/records/TileData.h"
#include "data/records/RecordJson.h"

GS_RECORD_CODEC_DEFINE(GameScripts::Game::Map::TileData)
