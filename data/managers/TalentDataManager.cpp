/*
 * Keeps the talents in memory and mirrors them to one save record. Loading runs Fetch into a
 * staging member, then Apply makes that the live set and wires every talent, so a later change
 * calls UpdateData and rewrites the whole record.
 */
#include "data/managers/TalentDataManager.h"

#include "data/records/RecordJson.h"
#include "engine/core/Log.h"
#include "foundation/save/SaveMgr.h"

namespace GameScripts::GameData {

TalentDataManager::TalentDataManager(std::string id) : _id(std::move(id)) {}
TalentDataManager::~TalentDataManager() = default;

eng::Task<void> TalentDataManager::Read() {
  co_await Fetch();
  Apply();
}

eng::Task<void> TalentDataManager::Fetch() {
  fetched_ = co_await SaveMgr::Load<Talents>(Key(), [] { return Talents{}; });
}

void TalentDataManager::Apply() {
  _talents = std::move(fetched_);
  // A moved-from container has no promised content, so it is emptied; each Apply needs its own
  // Fetch, as a second one would leave no talents.
  fetched_.clear();
  // Wiring a talent writes the record (its values are delivered at once): written once at the end.
  holdWrites_ = true;
  for (auto& [id, t] : _talents) {
    if (!t) {  // a damaged entry: the talent is still owned, at its first level
      eng::Log::Warn("天赋记录为空，按初始状态读入: " + id);
      t = std::make_shared<Talent>(id);
    }
    Wire(t);
  }
  holdWrites_ = false;
  if (writeHeld_) UpdateData();
}

void TalentDataManager::Wire(const std::shared_ptr<Talent>& t) {
  // Talents are shared and may outlive this manager; life_ expires with it, so the callback never
  // uses a dangling pointer.
  std::weak_ptr<int> alive = life_;
  t->updateFunc = [this, alive] {
    if (!alive.expired()) UpdateData();
  };
  t->OnAdded();
}

void TalentDataManager::UpdateData() {
  // Remembers whether this call was held back, so Apply writes once after several held calls and
  // not at all after none.
  writeHeld_ = holdWrites_;
  if (!holdWrites_) SaveMgr::Save(Key(), _talents);
}

std::shared_ptr<Talent> TalentDataManager::GetTalent(const std::string& id) const {
  auto* t = _talents.find(id);
  return t ? *t : nullptr;
}

std::shared_ptr<Talent> TalentDataManager::GetOrAddTalent(
    const std::string& id, const std::function<std::shared_ptr<Talent>(const std::string&)>& create) {
  if (auto* t = _talents.find(id)) return *t;
  auto t = create ? create(id) : Talent::Create(id);
  // Stored before Wire, whose save must already include the new talent.
  _talents.set(id, t);
  Wire(t);
  return t;
}

std::vector<std::shared_ptr<Talent>> TalentDataManager::GetAllTalents() const {
  std::vector<std::shared_ptr<Talent>> out;
  for (auto& [id, t] : _talents) out.push_back(t);
  return out;
}

bool TalentDataManager::IsUpgrading() const {
  for (auto& [id, t] : _talents)
    if (t && t->upgradeRestRound && t->upgradeRestRound->Value() > 0) return true;
  return false;
}

void TalentDataManager::Remove(const std::string& id) {
  if (_talents.erase(id)) UpdateData();
}

}  // namespace GameScripts::GameData
