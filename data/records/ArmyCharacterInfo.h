// An army squad's record: soldiers in the squad, soldiers saved in battle, and the recruits one
// soldier costs to train.
//
// ArmyCount: an equal write does nothing; a change stores, saves, then raises onArmyCountChanged
// (so a handler sees the record already saved). ArmySavedCount: an equal write does nothing; a change
// stores and saves. Notify raises the event with the current count and writes nothing.
#pragma once
#include <memory>

#include "data/records/CharacterInfo.h"
#include "data/records/Reactive.h"
#include "data/records/RecordEvent.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::UI::Components {

class ArmyCharacterInfo : public CharacterInfo {
 public:
  int ArmyCount() const { return armyCount; }
  void ArmyCount(int v);
  int ArmySavedCount() const { return armySavedCount; }
  void ArmySavedCount(int v);
  void Notify() const { onArmyCountChanged.Invoke(armyCount); }

  GameData::RecordEvent<int> onArmyCountChanged;
  std::shared_ptr<GameData::ReactiveInt> trainCost;  // null until the creator sets it

  void OnDead() override {}

  template <class V>
  void Describe(V& v) {
    CharacterInfo::Describe(v);
    v.Field("trainCost", trainCost);
    v.Property("ArmyCount", [this] { return armyCount; }, [this](int x) { ArmyCount(x); });
    v.Property("ArmySavedCount", [this] { return armySavedCount; }, [this](int x) { ArmySavedCount(x); });
  }

 private:
  int armyCount = 0;
  int armySavedCount = 0;
};

}  // namespace GameScripts::UI::Components

// The save codec of the records above, compiled once in ArmyCharacterInfo.cpp.
GS_RECORD_CODEC(GameScripts::UI::Components::ArmyCharacterInfo)
