// Talent: an owned talent of the player: its table id, its level and the rounds left of a running
// research. Wired by the talent manager (OnAdded): a change of the level saves the talents record;
// a change of the countdown raises "onTalentUpgradeStateChanged" (countdown > 0), then saves.
// Subscribing delivers the current values, so wiring a talent saves and raises the event at once.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Reactive.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

class Talent {
 public:
  Talent() = default;
  explicit Talent(std::string id) : tableId(std::move(id)) {}
  virtual ~Talent() {
    for (auto& s : subscriptions_) s.Dispose();
  }
  // A new talent at its table row's initLevel (0 when the row is missing).
  static std::shared_ptr<Talent> Create(const std::string& id);

  std::string tableId;
  std::shared_ptr<ReactiveInt> level = std::make_shared<ReactiveInt>(0);
  std::shared_ptr<ReactiveInt> upgradeRestRound = std::make_shared<ReactiveInt>(0);
  std::function<void()> updateFunc;

  bool IsUnlocked() const { return true; }
  void OnAdded();

  template <class V>
  void Describe(V& v) {
    v.Field("tableId", tableId);
    v.Field("level", level);
    v.Field("upgradeRestRound", upgradeRestRound);
    v.Field("updateFunc", updateFunc);
  }

 private:
  void Save() const {
    if (updateFunc) updateFunc();
  }
  std::vector<eng::Subscription> subscriptions_;
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in Talent.cpp.
GS_RECORD_CODEC(GameScripts::GameData::Talent)
