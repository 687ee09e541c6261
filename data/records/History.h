// History: the state of one history entry (a row of the history table): read, reward collected,
// unlocked. Saved through the callback the storage manager sets (the whole histories record).
#pragma once
#include <functional>
#include <memory>

#include "data/records/Reactive.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

class History {
 public:
  bool isRead = false;
  bool isReaped = false;
  std::shared_ptr<ReactiveInt> isActive = std::make_shared<ReactiveInt>(0);  // 1 when unlocked
  std::function<void()> updateFunc;

  void Save() const {
    if (updateFunc) updateFunc();
  }

  template <class V>
  void Describe(V& v) {
    v.Field("isRead", isRead);
    v.Field("isReaped", isReaped);
    v.Field("isActive", isActive);
    v.Field("updateFunc", updateFunc);
  }
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in History.cpp.
GS_RECORD_CODEC(GameScripts::GameData::History)
