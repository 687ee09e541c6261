/*
 * Loads, wires and rewrites the player's records. Fetch gathers the loaded values in a holder, and
 * Apply moves them into the members, replaces or drops damaged entries and attaches save
 * callbacks. From then on a changed item calls back into the matching Update method, which passes
 * the whole record to Write. Plain lists have no callback, so code that changes one has to call
 * its Update method itself. The Create methods supply the values used when a file is missing.
 */
#include "data/managers/StorageDataManager.h"

#include "data/ConstData.h"
#include "data/records/RecordJson.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/tools/ArrayTools.h"

namespace GameScripts::GameData {

using Type = NormalItem::Type;

// What Fetch read, held until Apply wires it.
struct StorageDataManager::Fetched {
  Equips equips;
  Histories histories;
  Tasks tasks;
  GeneralRecords generalRecords;
  std::vector<AdventureData> adventures;
  std::vector<std::string> titleIds;
  // A file holding null arrives here as a null pointer; step 6 of Apply then puts an ArmysData
  // without squads in its place.
  std::shared_ptr<ArmysData> armys;
  PlayerData player;
  GeneralData generals;
  Counters counters;
  std::vector<int> mainRoleTalkIndexes;
  std::vector<AdventureData> currentAdventures;
  std::vector<std::string> currentTrainIds;
  std::vector<int> dutyTalks;
  std::vector<int> generalTalks;
  std::vector<int> randomEvents;
  RoundList roundDatas;
  ShopList shopItems;
};

StorageDataManager::StorageDataManager(std::string id)
    : _id(std::move(id)), _qualityTaskIds{"", "天下无双2", "天下无双3", "天下无双4"} {}

// Defined here because destroying fetched_ needs the complete Fetched type, which the header only
// declares.
StorageDataManager::~StorageDataManager() = default;

std::function<void()> StorageDataManager::Callback(void (StorageDataManager::*f)()) {
  // The manager owns the token, so it expires with the manager and the raw `this` is not touched
  // afterwards. Capturing a shared pointer instead would keep the token alive and defeat the test.
  std::weak_ptr<int> alive = life_;
  return [this, alive, f] {
    if (!alive.expired()) (this->*f)();
  };
}

// As the template body is in this source file, rule code in other source files saves through the
// Update methods instead of calling this.
template <class T>
void StorageDataManager::Write(const std::string& name, const T& value) const {
  // Written on the writer thread: a reward (a chest opening mid-battle) must not stall a frame on
  // the disk. Loads and save-folder copies wait for it.
  SaveMgr::SaveInBackground(Key(name), value);
}

eng::Task<void> StorageDataManager::Read() {
  co_await Fetch();
  Apply();
}

eng::Task<void> StorageDataManager::Fetch() {
  // Results collect in a local holder that reaches fetched_ only after the last await, so a fault
  // in any load leaves fetched_ as it was.
  auto f = std::make_unique<Fetched>();
  // Every load begins before the first is awaited.
  auto equips = SaveMgr::Load<Equips>(Key("EquipItem"), [] { return Equips{}; });
  auto histories = SaveMgr::Load<Histories>(Key("History"), [] { return Histories{}; });
  auto tasks = SaveMgr::Load<Tasks>(Key("TaskData"), [] { return Tasks{}; });
  auto records = SaveMgr::Load<GeneralRecords>(Key("GeneralRecord"), [] { return GeneralRecords{}; });
  auto adventures =
      SaveMgr::Load<std::vector<AdventureData>>(Key("AdventureData"), [] { return std::vector<AdventureData>{}; });
  auto titles = SaveMgr::Load<std::vector<std::string>>(Key("_titleIds"), [] { return std::vector<std::string>{}; });
  // Without a file, this default and the player's read NewGameInputs, so the provider has to be
  // installed before fetching or the looks come out empty. Both are created without a save
  // callback; Apply attaches it.
  auto armys = SaveMgr::Load<std::shared_ptr<ArmysData>>(Key("ArmysData"), [] { return ArmysData::Create(); });
  auto player = SaveMgr::Load<PlayerData>(Key("PlayerData"), [] { return PlayerData::Create(); });
  auto generals = SaveMgr::Load<GeneralData>(Key("GeneralData"), [] { return GeneralData::Create(); });
  auto counters = SaveMgr::Load<Counters>(Key("NormalItem"), [] { return CreateNormalItem(); });
  auto talkOrder =
      SaveMgr::Load<std::vector<int>>(Key("_mainRoleTalkIndexes"), [] { return CreateMainRoleTalkIndexes(); });
  // This default is a member function and captures `this`, so the manager has to stay alive until
  // the fetch is finished.
  auto current = SaveMgr::Load<std::vector<AdventureData>>(Key("_currentAdventures"),
                                                             [this] { return CreateCurrentAdventureDatas(); });
  auto trains =
      SaveMgr::Load<std::vector<std::string>>(Key("_currentTrainIds"), [this] { return CreateCurrentTrainDatas(); });
  auto duty = SaveMgr::Load<std::vector<int>>(Key("_dutyTalks"), [] { return CreateDutyTalks(); });
  auto general = SaveMgr::Load<std::vector<int>>(Key("_generalTalks"), [] { return CreateGeneralTalks(); });
  auto events = SaveMgr::Load<std::vector<int>>(Key("_randomEvents"), [] { return CreateRandomEvents(); });
  auto rounds = SaveMgr::Load<RoundList>(Key("_roundDatas"), [this] { return CreateRoundDatas(); });
  auto shop = SaveMgr::Load<ShopList>(Key("_shopItems"), [] { return ShopList{}; });

  f->equips = co_await equips;
  f->histories = co_await histories;
  f->tasks = co_await tasks;
  f->generalRecords = co_await records;
  f->adventures = co_await adventures;
  f->titleIds = co_await titles;
  f->armys = co_await armys;
  f->player = co_await player;
  f->generals = co_await generals;
  f->counters = co_await counters;
  f->mainRoleTalkIndexes = co_await talkOrder;
  f->currentAdventures = co_await current;
  f->currentTrainIds = co_await trains;
  f->dutyTalks = co_await duty;
  f->generalTalks = co_await general;
  f->randomEvents = co_await events;
  f->roundDatas = co_await rounds;
  f->shopItems = co_await shop;
  fetched_ = std::move(f);
}

void StorageDataManager::Apply() {
  // Moving fetched_ out below leaves it null, so a second Apply without a new Fetch does nothing
  // and cannot overwrite newer values.
  if (!fetched_) return;
  auto f = std::move(fetched_);

  // 1. Equipment: wiring a stack writes the equipment record (each subscription delivers its
  // value at once); the writes of the wiring are made once, after the last stack.
  _equips = std::move(f->equips);
  holdEquipWrites_ = true;
  for (auto& [id, e] : _equips) {
    // A null entry is replaced in place under its own id, since the next two calls dereference it.
    if (!e) e = std::make_shared<EquipItem>(id, "", 0);
    e->updateFunc(Callback(&StorageDataManager::UpdateEquipData));
    e->OnAdded();
  }
  holdEquipWrites_ = false;
  // The hold has to be lifted first, or this call would only mark the write as owed again. With 12
  // stacks asking for a write there is one; with no stacks the flag stays false and nothing is
  // written.
  if (equipWriteHeld_) UpdateEquipData();

  // 2. Histories: the entries unlocked from the start exist and are unlocked.
  _histories = std::move(f->histories);
  for (auto& [id, h] : _histories) {
    if (!h) h = std::make_shared<History>();
    else if (!h->isActive) h->isActive = std::make_shared<ReactiveInt>(0);  // damaged entry: locked
  }
  // A default entry that is absent is created, and a stored one that is still locked is unlocked,
  // so an id added to this list also takes effect in existing saves.
  for (auto& id : ConstData::Instance().defaultActiveHistory) {
    auto* h = _histories.find(id);
    auto entry = h && *h ? *h : _histories.set(id, std::make_shared<History>());
    entry->isActive->SetValue(1);
  }
  // The callbacks are attached only after the unlocking and this write, so the repairs above
  // cannot save through them once per entry.
  UpdateHistoryData();
  for (auto& [id, h] : _histories) h->updateFunc = Callback(&StorageDataManager::UpdateHistoryData);

  // 3. Tasks.
  _tasks = std::move(f->tasks);
  // Null tasks are replaced here because the loop that attaches the callbacks dereferences each
  // entry.
  for (auto& [id, t] : _tasks)
    if (!t) t = std::make_shared<TaskData>();
  UpdateTaskData();
  for (auto& [id, t] : _tasks) t->updateFunc = Callback(&StorageDataManager::UpdateTaskData);

  // 4. General records.
  _generalRecords = std::move(f->generalRecords);
  // Unlike histories and tasks, these records get no save callback here, so a change to one is
  // stored only when UpdateGeneralRecords is called.
  for (auto& [id, r] : _generalRecords)
    if (!r) r = std::make_shared<GeneralRecord>();
  UpdateGeneralRecords();

  // 5. Finished adventures and title ids.
  _adventures = std::move(f->adventures);
  _titleIds = std::move(f->titleIds);

  // 6. Squads.
  _armysData = f->armys ? std::move(f->armys) : std::make_shared<ArmysData>();
  for (auto& s : _armysData->armyInfos)
    if (s) s->updateFunc(Callback(&StorageDataManager::UpdateArmy));

  // 7. Leading character.
  _playerData = std::move(f->player);
  if (_playerData.playerCharacterInfo)
    _playerData.playerCharacterInfo->updateFunc(Callback(&StorageDataManager::UpdatePlayer));

  // 8. Generals: the bond bonuses are recomputed without notices; the stored bond list stays.
  _generalData = std::move(f->generals);
  // Null generals are removed before the callback is handed out and the bonds are computed, so
  // both steps work on real generals only.
  std::erase(_generalData.generalCharacterInfos, nullptr);
  _generalData.SetUpdateFunc(Callback(&StorageDataManager::UpdateGenerateRoles));
  GeneralData::RecalculateFetter(_generalData.generalCharacterInfos, _generalData.fetterIds, false);

  // 9. Counters: all 26 types, those missing added at 0 with the label "value".
  _normalItems = std::move(f->counters);
  // Relies on the type values running from 0 without gaps. A type outside this range gets no
  // counter added, and GetItem may then return null for it.
  for (int i = 0; i < NormalItem::kTypeCount; ++i) {
    auto type = static_cast<Type>(i);
    auto* c = _normalItems.find(type);
    // A null counter is treated like a missing one, while a stored counter keeps its object and
    // value.
    auto item = c && *c ? *c : _normalItems.set(type, NormalItem::Create("value"));
    item->updateFunc(Callback(&StorageDataManager::UpdateNormalData));
    item->OnAdded();
  }

  // 10. Main-role talk order.
  _mainRoleTalkIndexes = std::move(f->mainRoleTalkIndexes);
  // The default order is shuffled, so it is written at once; otherwise a new game without this
  // file would get a different order at each load.
  UpdateMainRoleTalkIndexes();

  // 11. Current adventures.
  _currentAdventures = std::move(f->currentAdventures);

  // 12. Training offers, talk queues, random events, round slots.
  _currentTrainIds = std::move(f->currentTrainIds);
  // The lists of this step are written straight after being taken over, which also puts the
  // defaults of a new game on disk.
  UpdateCurrentTrainIds();
  _dutyTalks = std::move(f->dutyTalks);
  UpdateDutyTalks();
  _generalTalks = std::move(f->generalTalks);
  UpdateGeneralTalks();
  _randomEvents = std::move(f->randomEvents);
  UpdateRandomEvents();
  _roundDatas = std::move(f->roundDatas);
  // Erasing comes before the write, so null slots disappear from the stored record too.
  std::erase(_roundDatas, nullptr);
  UpdateRoundDatas();

  // 13. Shop offers.
  _shopItems = std::move(f->shopItems);
  // Nulls are dropped in memory only; the file follows at the next UpdateShopItems.
  std::erase(_shopItems, nullptr);
}

// The counter stays owned by the table, so the pointer is good only while the table keeps that
// item. A type without an entry gives null.
NormalItem* StorageDataManager::GetItem(NormalItem::Type type) const {
  auto* c = _normalItems.find(type);
  return c ? c->get() : nullptr;
}

// Neither writes nor attaches a callback; a caller that wants the replacement stored calls
// UpdatePlayer afterwards.
void StorageDataManager::playerData(PlayerData data) { _playerData = std::move(data); }

// Later changes to these characters no longer save themselves. Squads, equipment, histories, tasks
// and counters keep their callbacks.
void StorageDataManager::ClearListeners() {
  if (_playerData.playerCharacterInfo) _playerData.playerCharacterInfo->updateFunc(nullptr);
  for (auto& g : _generalData.generalCharacterInfos)
    if (g) g->updateFunc(nullptr);
}

// During the hold a call only records that a write is owed; outside it, the call clears that mark
// and writes the record.
void StorageDataManager::UpdateEquipData() {
  equipWriteHeld_ = holdEquipWrites_;
  if (!holdEquipWrites_) Write("EquipItem", _equips);
}
void StorageDataManager::UpdateHistoryData() { Write("History", _histories); }
void StorageDataManager::UpdateTaskData() { Write("TaskData", _tasks); }
void StorageDataManager::UpdateGeneralRecords() { Write("GeneralRecord", _generalRecords); }
void StorageDataManager::UpdateAdventureData() {
  Write("AdventureData", _adventures);
  Write("_currentAdventures", _currentAdventures);
}
// The squads are null until Apply has run, and then there is nothing to store.
void StorageDataManager::UpdateArmy() {
  if (_armysData) Write("ArmysData", *_armysData);
}
void StorageDataManager::UpdatePlayer() { Write("PlayerData", _playerData); }
void StorageDataManager::UpdateGenerateRoles() { Write("GeneralData", _generalData); }
void StorageDataManager::UpdateNormalData() { Write("NormalItem", _normalItems); }
void StorageDataManager::UpdateMainRoleTalkIndexes() { Write("_mainRoleTalkIndexes", _mainRoleTalkIndexes); }
void StorageDataManager::UpdateCurrentTrainIds() { Write("_currentTrainIds", _currentTrainIds); }
void StorageDataManager::UpdateDutyTalks() { Write("_dutyTalks", _dutyTalks); }
void StorageDataManager::UpdateGeneralTalks() { Write("_generalTalks", _generalTalks); }
void StorageDataManager::UpdateRandomEvents() { Write("_randomEvents", _randomEvents); }
void StorageDataManager::UpdateRoundDatas() { Write("_roundDatas", _roundDatas); }
void StorageDataManager::UpdateShopItems() { Write("_shopItems", _shopItems); }

// Lists only the counters with a chosen start. Types left out, such as Plot and ArmyGuideIndex,
// are added at 0 by step 9 of Apply, so a new counter needs a row here only if it starts at
// another value or needs its type name as label.
StorageDataManager::Counters StorageDataManager::CreateNormalItem() {
  struct Start {
    Type type;
    int value;
  };
  const Start starts[] = {
      {Type::Gold, 0},
      {Type::Human, 0},
      {Type::Medicine, 0},
      {Type::Campsite, 0},
      {Type::IntrudeRemainRound, ConstData::Instance().gameoverRoundCount},
      {Type::RoundCount, 0},
      {Type::RoundTipsIndex, -1},
      {Type::RoundHistoryIndex, 99},
      {Type::IntrudedCount, 0},
      {Type::Unify, 0},
      {Type::EventSign, 1},
      {Type::MainRoleTalkIndex, 0},
      {Type::StorageGuideIndex, 0},
      {Type::TrainGuideIndex, 0},
      {Type::RoundItemCenterType, 0},
      {Type::CritProbIncrease, 0},
      {Type::RestTileMoveCount, 3},
      {Type::RestTileEnemyMoveCount, 2},
      {Type::WeaponAttackIncrease, 0},
      {Type::EventLoseIncrease, 0},
      {Type::CurrentPlotType, 1},
  };
  Counters out;
  for (auto& s : starts) {
    auto item = NormalItem::Create(std::string(NormalItem::TypeName(s.type)));
    // The value is set before Apply attaches the save callback, so filling the table does not go
    // through UpdateNormalData.
    item->value(s.value);
    out.set(s.type, std::move(item));
  }
  return out;
}

// The length comes from the talk table at the time of creation. Loading does not rebuild a stored
// order, so it keeps its old length when the table changes.
std::vector<int> StorageDataManager::CreateMainRoleTalkIndexes() {
  return Tools::ArrayTools::ShuffleIndex((int)ConstData::Instance().mainRoleTalksBeforeBattle.size());
}

}  // namespace GameScripts::GameData
