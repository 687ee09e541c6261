// The save codec of the records of TaskData.h, compiled once here (see RecordCodec.h).
#include "data/records/TaskData.h"
#include "data/records/RecordJson.h"

GS_RECORD_CODEC_DEFINE(GameScripts::GameData::TaskData)
