// The save codec of the records of StoredRecords.h, compiled once here (see RecordCodec.h).
#include "data/records/StoredRecords.h"
#include "data/records/RecordJson.h"

GS_RECORD_CODEC_DEFINE(GameScripts::GameData::GeneralRecord)
GS_RECORD_CODEC_DEFINE(GameScripts::GameData::AdventureData)
GS_RECORD_CODEC_DEFINE(GameScripts::GameData::ShopItemData)
GS_RECORD_CODEC_DEFINE(GameScripts::GameData::RoundData)
GS_RECORD_CODEC_DEFINE(GameScripts::GameData::LevelData)
