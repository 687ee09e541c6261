// TaskData: the saved progress of one task. Saved through the callback the storage manager sets.
#pragma once
#include <functional>
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

// TaskData: progress of one task (a row of the task table) and the number of stages rewarded.
class TaskData {
 public:
  int progress = 0;
  int reapLevel = 0;
  std::function<void()> updateFunc;

  template <class V>
  void Describe(V& v) {
    v.Field("progress", progress);
    v.Field("reapLevel", reapLevel);
    v.Field("updateFunc", updateFunc);
  }
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in TaskData.cpp.
GS_RECORD_CODEC(GameScripts::GameData::TaskData)
