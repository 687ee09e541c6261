// The save codec of the records of History.h, compiled once here (see RecordCodec.h).
#include "data/records/History.h"
#include "data/records/RecordJson.h"

GS_RECORD_CODEC_DEFINE(GameScripts::GameData::History)
