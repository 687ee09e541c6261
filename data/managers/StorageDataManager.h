// StorageDataManager: the player's saved records of one saved game (counters, equipment stacks,
// histories, tasks, general records, squads, leading character, generals, offers and queues).
// Each record is one file "<id>/storage/<name>" of the current save, rewritten whole whenever it
// changes: items and character records through the callbacks wired at load, the lists by the
// rules right after they change them (the Update* operations).
//
// Loading (Read = Fetch then Apply): Fetch reads all 18 records at once, a missing file giving its
// new-game default, and faults when any file cannot be parsed; Apply then wires the records in a
// fixed order and rewrites those that loading normalises. Nothing is written before every read has
// succeeded, so a damaged save is never overwritten by a failed load.
//
// This file holds the records and their loading; the rules (costs, training, upgrades, offers,
// tasks, bonds) are member functions defined in their own StorageDataManager*.cpp files.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/managers/ArmysData.h"
#include "data/managers/GeneralData.h"
#include "data/managers/PlayerData.h"
#include "data/records/EquipItem.h"
#include "data/records/History.h"
#include "data/records/NormalItem.h"
#include "data/records/OrderedDict.h"
#include "data/records/StoredRecords.h"
#include "data/records/TaskData.h"
#include "engine/async/Task.h"

namespace GameScripts::GameData {

class GameData;

class StorageDataManager {
 public:
  // Result codes of storage operations (the names are shown as message text).
  enum class Result : int { Success = 0, AssetNotEnough = 1, LevelAlreadyMax = 2, NotFound = 3, SoleNotEnough = 4 };

  using Counters = OrderedDict<NormalItem::Type, std::shared_ptr<NormalItem>>;
  using Equips = OrderedDict<std::string, std::shared_ptr<EquipItem>>;
  using Histories = OrderedDict<std::string, std::shared_ptr<History>>;
  using Tasks = OrderedDict<std::string, std::shared_ptr<TaskData>>;
  using GeneralRecords = OrderedDict<std::string, std::shared_ptr<GeneralRecord>>;
  using RoundList = std::vector<std::shared_ptr<RoundData>>;
  using ShopList = std::vector<std::shared_ptr<ShopItemData>>;

  explicit StorageDataManager(std::string id);
  ~StorageDataManager();
  StorageDataManager(const StorageDataManager&) = delete;
  StorageDataManager& operator=(const StorageDataManager&) = delete;

  eng::Task<void> Read();
  eng::Task<void> Fetch();
  void Apply();

  const std::string& id() const { return _id; }
  // The root that owns this manager; set when the root's loading has finished.
  class GameData* gameData() const { return gameData_; }
  void gameData(class GameData* root) { gameData_ = root; }
  // The record key "<id>/storage/<name>".
  std::string Key(const std::string& name) const { return _id + "/storage/" + name; }

  // ---- counters (null before loading)
  NormalItem* GetItem(NormalItem::Type type) const;
  NormalItem* Gold() const { return GetItem(NormalItem::Type::Gold); }
  NormalItem* Human() const { return GetItem(NormalItem::Type::Human); }
  NormalItem* Medicine() const { return GetItem(NormalItem::Type::Medicine); }
  NormalItem* Plot() const { return GetItem(NormalItem::Type::Plot); }
  NormalItem* Campsite() const { return GetItem(NormalItem::Type::Campsite); }
  NormalItem* IntrudeRemainRound() const { return GetItem(NormalItem::Type::IntrudeRemainRound); }
  NormalItem* IntrudedCount() const { return GetItem(NormalItem::Type::IntrudedCount); }
  NormalItem* Unify() const { return GetItem(NormalItem::Type::Unify); }
  NormalItem* EventSign() const { return GetItem(NormalItem::Type::EventSign); }
  NormalItem* MainRoleTalkIndex() const { return GetItem(NormalItem::Type::MainRoleTalkIndex); }
  NormalItem* StorageGuideIndex() const { return GetItem(NormalItem::Type::StorageGuideIndex); }
  NormalItem* TrainGuideIndex() const { return GetItem(NormalItem::Type::TrainGuideIndex); }
  NormalItem* ArmyGuideIndex() const { return GetItem(NormalItem::Type::ArmyGuideIndex); }
  NormalItem* GeneralGuideIndex() const { return GetItem(NormalItem::Type::GeneralGuideIndex); }
  NormalItem* RoundItemCenterType() const { return GetItem(NormalItem::Type::RoundItemCenterType); }
  NormalItem* CritProbIncrease() const { return GetItem(NormalItem::Type::CritProbIncrease); }
  NormalItem* RestTileMoveCount() const { return GetItem(NormalItem::Type::RestTileMoveCount); }
  NormalItem* RestTileEnemyMoveCount() const { return GetItem(NormalItem::Type::RestTileEnemyMoveCount); }
  NormalItem* WeaponAttackIncrease() const { return GetItem(NormalItem::Type::WeaponAttackIncrease); }
  NormalItem* EventLoseIncrease() const { return GetItem(NormalItem::Type::EventLoseIncrease); }
  NormalItem* NeedUpdateTask() const { return GetItem(NormalItem::Type::NeedUpdateTask); }
  NormalItem* RoundCount() const { return GetItem(NormalItem::Type::RoundCount); }
  NormalItem* CurrentPlotType() const { return GetItem(NormalItem::Type::CurrentPlotType); }
  NormalItem* RoundTipsIndex() const { return GetItem(NormalItem::Type::RoundTipsIndex); }
  NormalItem* RoundHistoryIndex() const { return GetItem(NormalItem::Type::RoundHistoryIndex); }
  const Counters& NormalItems() const { return _normalItems; }

  // ---- records
  ArmysData* armysData() const { return _armysData.get(); }
  PlayerData& playerData() { return _playerData; }
  void playerData(PlayerData data);  // replaces it as a whole (the record keeps its own callback)
  GeneralData& generalData() { return _generalData; }
  const Equips& Equipments() const { return _equips; }
  const Histories& HistoryDatas() const { return _histories; }
  const Tasks& TaskDatas() const { return _tasks; }
  const GeneralRecords& GeneralRecordDatas() const { return _generalRecords; }
  std::vector<AdventureData> AdventureDatas() const { return _adventures; }  // a copy
  std::vector<AdventureData>& CurrentAdventures() { return _currentAdventures; }
  RoundList& RoundDatas() { return _roundDatas; }
  std::vector<std::string>& TitleIds() { return _titleIds; }
  std::vector<std::string>& CurrentTrainIds() { return _currentTrainIds; }
  std::vector<int>& DutyTalks() { return _dutyTalks; }
  std::vector<int>& GeneralTalks() { return _generalTalks; }
  std::vector<int>& RandomEvents() { return _randomEvents; }
  ShopList& ShopItems() { return _shopItems; }
  const std::vector<int>& MainRoleTalkIndexes() const { return _mainRoleTalkIndexes; }
  int EquipCount() const { return (int)_equips.size(); }
  // Task ids advanced when a general reaches quality 1, 2 and 3 (entry 0 is empty).
  const std::vector<std::string>& qualityTaskIds() const { return _qualityTaskIds; }

  // ---- rewrites of whole records
  void UpdateEquipData();
  void UpdateHistoryData();
  void UpdateTaskData();
  void UpdateGeneralRecords();
  void UpdateAdventureData();  // "AdventureData" then "_currentAdventures"
  void UpdateArmy();
  void UpdatePlayer();
  void UpdateGenerateRoles();
  void UpdateNormalData();
  void UpdateMainRoleTalkIndexes();
  void UpdateCurrentTrainIds();
  void UpdateDutyTalks();
  void UpdateGeneralTalks();
  void UpdateRandomEvents();
  void UpdateRoundDatas();
  void UpdateShopItems();

  void Dispose() { _equips.clear(); }
  // Drops the save callbacks of the leading character and of every general.
  void ClearListeners();

  // ---- new-game defaults
  static Counters CreateNormalItem();
  static std::vector<int> CreateMainRoleTalkIndexes();
  std::vector<AdventureData> CreateCurrentAdventureDatas() const;
  std::vector<std::string> CreateCurrentTrainDatas() const;
  static std::vector<int> CreateDutyTalks();
  static std::vector<int> CreateGeneralTalks();
  static std::vector<int> CreateRandomEvents();
  RoundList CreateRoundDatas() const;

 private:
  struct Fetched;
  // A callback that runs `f` on this manager while it lives (a record held past the manager's
  // life, e.g. by a screen after another archive was loaded, writes nothing).
  std::function<void()> Callback(void (StorageDataManager::*f)());
  template <class T>
  void Write(const std::string& name, const T& value) const;

  std::string _id;
  class GameData* gameData_ = nullptr;
  Counters _normalItems;
  Equips _equips;
  Histories _histories;
  Tasks _tasks;
  GeneralRecords _generalRecords;
  std::shared_ptr<ArmysData> _armysData;
  PlayerData _playerData;
  GeneralData _generalData;
  std::vector<AdventureData> _adventures;
  std::vector<AdventureData> _currentAdventures;
  RoundList _roundDatas;
  std::vector<std::string> _currentTrainIds;
  ShopList _shopItems;
  std::vector<int> _dutyTalks;
  std::vector<int> _generalTalks;
  std::vector<int> _randomEvents;
  std::vector<int> _mainRoleTalkIndexes;
  std::vector<std::string> _titleIds;
  std::vector<std::string> _qualityTaskIds;
  std::unique_ptr<Fetched> fetched_;
  bool holdEquipWrites_ = false;
  bool equipWriteHeld_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameScripts::GameData
