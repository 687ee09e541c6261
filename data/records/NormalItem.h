// NormalItem: one counter of the campaign (gold, recruits, story progress...). Writing `value` with
// the stored count does nothing; a change stores it, saves the counters record, then raises
// onChanged with the new value.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "data/records/Item.h"
#include "data/records/RecordEvent.h"
#include "foundation/save/Json.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

// Both forms of Add end in value(int), the one place that changes the count, saves and notifies.
class NormalItem : public Item {
 public:
  // The 26 counters.
  enum class Type : int {
    Gold = 0,
    Human = 1,
    Medicine = 2,
    Plot = 3,
    TrainCountPerRound = 4,
    Campsite = 5,
    IntrudeRemainRound = 6,
    IntrudedCount = 7,
    Unify = 8,
    EventSign = 9,
    MainRoleTalkIndex = 10,
    StorageGuideIndex = 11,
    TrainGuideIndex = 12,
    ArmyGuideIndex = 13,
    GeneralGuideIndex = 14,
    RoundItemCenterType = 15,
    CritProbIncrease = 16,
    RestTileMoveCount = 17,
    RestTileEnemyMoveCount = 18,
    WeaponAttackIncrease = 19,
    EventLoseIncrease = 20,
    NeedUpdateTask = 21,
    RoundCount = 22,
    CurrentPlotType = 23,
    RoundTipsIndex = 24,
    RoundHistoryIndex = 25,
  };
  // One more than the last member, RoundHistoryIndex = 25, so a counter added at the end must
  // raise it as well.
  static constexpr int kTypeCount = 26;
  static std::string_view TypeName(Type t);

  // Values of the Plot counter.
  enum class PlotSign : int {
    // The battle guide sits between scenes 1 and 2, so scene numbers and values part there:
    // FinishedScene2 is 3 and FinishedScene4 is 5.
    None = 0,
    FinishedScene1 = 1,
    FinishedBattleGuide = 2,
    FinishedScene2 = 3,
    FinishedScene3 = 4,
    FinishedScene4 = 5,
    FinishedAll = 6,
    TarvinPlotStart = 7,
    TarvinFinished = 8,
  };
  // Values of the Campsite counter.
  enum class CampType : int { 三国营地 = 0, 桃花村 = 1, 县城营地 = 2, 城市营地 = 3 };

  // The reward words of story choices: "金" → Gold, "人" → Human.
  static const std::map<std::string, Type>& ItemDic();

  // Starts with an empty table id, a count of 0 and no save callback, so a change made before the
  // holder wires the item reaches only onChanged.
  NormalItem() = default;
  explicit NormalItem(std::string id) : Item(std::move(id)) {}
  static std::shared_ptr<NormalItem> Create(const std::string& id);

  int value() const { return count; }
  // No range is enforced: a negative value is stored like any other.
  void value(int v);

  void Add(const Item&) override { value(count + 1); }  // one, whatever the item
  // A negative amount takes away and can go below zero: 3 with -5 gives -2. An amount of 0 neither
  // saves nor notifies.
  void Add(int amount) override { value(count + amount); }

  // Left out of Describe: handlers belong to this object in memory, not to the record's described
  // fields.
  RecordEvent<int> onChanged;

  template <class V>
  void Describe(V& v) {
    v.Field("tableId", tableId);
    // The setter is value(int), not a plain write to count, so a visitor that sets a different
    // count runs the save callback and the onChanged handlers if there are some. A newly made item
    // has neither yet.
    v.Property("value", [this] { return count; }, [this](int x) { value(x); });
    v.Field("updateFunc", updateFunc_);
  }

 private:
  // Because it starts at 0, writing 0 to a new counter is no change and does not save.
  int count = 0;
};

// One row per member of Type, 26 in all. TypeName takes its text from this table, so a member
// added above needs its row here.
GS_JSON_ENUM_NAMES(NormalItem::Type, {NormalItem::Type::Gold, "Gold"}, {NormalItem::Type::Human, "Human"},
                   {NormalItem::Type::Medicine, "Medicine"}, {NormalItem::Type::Plot, "Plot"},
                   {NormalItem::Type::TrainCountPerRound, "TrainCountPerRound"},
                   {NormalItem::Type::Campsite, "Campsite"},
                   {NormalItem::Type::IntrudeRemainRound, "IntrudeRemainRound"},
                   {NormalItem::Type::IntrudedCount, "IntrudedCount"}, {NormalItem::Type::Unify, "Unify"},
                   {NormalItem::Type::EventSign, "EventSign"},
                   {NormalItem::Type::MainRoleTalkIndex, "MainRoleTalkIndex"},
                   {NormalItem::Type::StorageGuideIndex, "StorageGuideIndex"},
                   {NormalItem::Type::TrainGuideIndex, "TrainGuideIndex"},
                   {NormalItem::Type::ArmyGuideIndex, "ArmyGuideIndex"},
                   {NormalItem::Type::GeneralGuideIndex, "GeneralGuideIndex"},
                   {NormalItem::Type::RoundItemCenterType, "RoundItemCenterType"},
                   {NormalItem::Type::CritProbIncrease, "CritProbIncrease"},
                   {NormalItem::Type::RestTileMoveCount, "RestTileMoveCount"},
                   {NormalItem::Type::RestTileEnemyMoveCount, "RestTileEnemyMoveCount"},
                   {NormalItem::Type::WeaponAttackIncrease, "WeaponAttackIncrease"},
                   {NormalItem::Type::EventLoseIncrease, "EventLoseIncrease"},
                   {NormalItem::Type::NeedUpdateTask, "NeedUpdateTask"},
                   {NormalItem::Type::RoundCount, "RoundCount"},
                   {NormalItem::Type::CurrentPlotType, "CurrentPlotType"},
                   {NormalItem::Type::RoundTipsIndex, "RoundTipsIndex"},
                   {NormalItem::Type::RoundHistoryIndex, "RoundHistoryIndex"})

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in NormalItem.cpp.
GS_RECORD_CODEC(GameScripts::GameData::NormalItem)
