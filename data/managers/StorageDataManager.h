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
#include <functional>
#include <memory>
#include <optional>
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

  // ---- rules (StorageDataManagerRules.cpp, StorageDataManagerRoundRules.cpp,
  //      StorageDataManagerTaskRules.cpp). Every rule writes what it changed before it returns.
  using Squad = ArmysData::Squad;
  using General = GeneralData::General;
  using EquipPtr = std::shared_ptr<EquipItem>;

  // Costs, training, upgrades. Shortages are tested in the order the rules give; a failure
  // changes nothing.
  Result TryCost(int gold);
  Result TryTrainArmy(int index);
  Result TryTrainArmy(const Squad& army);
  void AddArmy(int index, int count);
  void AddArmy(const Squad& army, int count);
  Result TryTrainFeature(int generalIndex);
  Result TryTrainFeature(const General& general);
  Result TryUpgradeFeature(const General& general, int featureIndex);
  Result TryUpgradeFeature(int generalIndex, const std::string& featureId);
  Result TryUpgradeGeneralLevel(const std::string& id);
  void AddGeneralSole(const std::string& id, int count);  // not saved: the caller rewrites the records
  GeneralRecord* GetGeneralRecord(const std::string& id) const;

  // Looks and equipment of the leading character and the squads.
  void ChangePlayer(const std::string& json);
  void ChangePlayerEquip(const std::string& json, const std::string& type, int level);
  void ChangeArmyEquip(int index, const std::string& json, const std::string& characterName,
                       const std::string& type, int level);

  // Equipment storage.
  void AddEquip(const EquipPtr& stack);
  bool AddEquip(const std::string& tableId, const std::string& type, int level);
  void AddEquips(const std::vector<EquipPtr>& stacks);
  EquipPtr GetOrAddEquip(const std::string& id, const std::function<EquipPtr(const std::string&)>& factory);
  EquipPtr GetEquip(const std::string& id) const;
  std::vector<EquipPtr> GetAllEquips() const;
  // Pays the piece's price (raised by "拍卖光环") and removes it; a level holding no piece is
  // refused (no gold, no change) and logged.
  void SellEquip(const std::string& id, int level);
  // One piece less; false for an unknown id, a level outside the stack or a level holding none.
  bool Remove(const std::string& tableId, int level);
  std::string GetEquipId(const std::string& type, const std::string& id) const { return id + type; }
  static std::string GetEquipTableID(const std::string& id, int /*level*/) { return id; }
  // Gives `count` different equipment rows of the current story at quality `level` and shows
  // them on a page titled `content` (mask on, no self-closing) whose confirm runs onComplete.
  void RandomAddEquips(int count, int level, const std::string& content, std::function<void()> onComplete);

  // Round, shop, training and adventure offers; talk and event queues.
  void RefreshRound();
  void RefreshRoundData();
  ShopList CreateShopItems() const;
  void RefreshShopItems();
  void ResetCurrentTrainDatas();
  void PushAdventure(const AdventureData& adventure);
  void RemoveDutyTalk();
  void RemoveGeneralTalk();
  void RemoveRandomEvent();
  void ResetDutyTalks();
  void ResetGeneralTalks();
  void ResetRandomEvents();
  void InsertRandomEvent(int index);
  std::string GetMainRoleTalk() const;
  static std::vector<float> CreateMainScenePos() { return {2.f, 0.5f}; }
  // Items per round slot, each with the index of the sign picture it shows.
  static constexpr int kRoundSlotItems = 3;

  // Tasks and histories.
  std::shared_ptr<TaskData> GetTaskData(const std::string& id);
  bool IsTaskCompleted(const std::string& id);
  // Adds progress and pays every stage reached; onComplete runs once, after the last reward page
  // closes (at once when nothing was shown). False when the task did not take the progress.
  bool OnTaskProgress(const std::string& id, int amount, std::function<void()> onComplete);
  std::shared_ptr<History> GetHistoryData(const std::string& id);
  void ActiveHistory(const std::string& id);
  std::optional<std::string> ActiveNewHistory();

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
