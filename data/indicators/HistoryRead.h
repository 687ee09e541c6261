// HistoryRead: shows its marker while some entry of the history book is unlocked and unread.
#pragma once
#include "engine/core/Object.h"

namespace GameScripts::GameData {

class HistoryRead : public eng::Component {
 public:
  eng::Ref<eng::GameObject> view;  // the marker
  void Update() override;
  // True when a history-table row has a stored entry that is active and not read.
  static bool AnyUnread();
};

}  // namespace GameScripts::GameData
