/*
 * Builds the squads of a new game and later changes their order and soldier counts, saving through
 * each squad's own callback or the record's.
 */
#include "data/managers/ArmysData.h"

#include <algorithm>

#include "data/ConstData.h"
#include "data/managers/NewGameInputs.h"
#include "data/records/RecordJson.h"

namespace GameScripts::GameData {

using UI::Components::ArmyCharacterInfo;
using UI::Components::SaveCharacterType;

ArmysData::ArmysData(std::vector<Squad> squads, std::function<void()> save)
    : armyInfos(std::move(squads)), _updateFunc(std::move(save)) {
  // The member is passed on because `save` was already moved from.
  for (auto& s : armyInfos)
    if (s) s->updateFunc(_updateFunc);
}

std::shared_ptr<ArmysData> ArmysData::Create(std::function<void()> save) {
  auto looks = NewGameInputs::Get().defaultArmies;
  std::vector<Squad> squads;
  for (int i = 0; i < kSquadCount; ++i) {
    auto s = std::make_shared<ArmyCharacterInfo>();
    s->name = "";
    // Squads beyond the configured looks get an empty path: with two looks, squads 2 and 3 have
    // none.
    s->path = i < (int)looks.size() ? looks[i] : std::string();
    s->type = SaveCharacterType::EditorCharacterJson;
    s->Exp(0);
    s->Level(4);
    s->ArmyCount(0);
    s->trainCost = std::make_shared<ReactiveInt>(1);
    squads.push_back(std::move(s));
  }
  return std::make_shared<ArmysData>(std::move(squads), std::move(save));
}

void ArmysData::RecoverSavedArmies() {
  int maxCount = ConstData::Instance().maxTrainLevel;
  for (auto& s : armyInfos) {
    if (!s) continue;
    // With 30 soldiers, 15 saved and a limit of 40, the sum 45 becomes 40 and the other 5 are
    // dropped.
    s->ArmyCount(std::clamp(s->ArmyCount() + s->ArmySavedCount(), 0, maxCount));
    s->ArmySavedCount(0);
  }
}

void ArmysData::ChangeElement(const Squad& a, const Squad& b) {
  auto ia = std::find(armyInfos.begin(), armyInfos.end(), a);
  auto ib = std::find(armyInfos.begin(), armyInfos.end(), b);
  // The null tests are needed besides the searches, since a null argument would match a null entry
  // of the list.
  if (!a || !b || ia == armyInfos.end() || ib == armyInfos.end()) return;
  std::iter_swap(ia, ib);
  if (_updateFunc) _updateFunc();
}

void ArmysData::AddCounts(const std::map<Squad, int>& counts) {
  int maxCount = ConstData::Instance().maxTrainLevel;
  for (auto& [s, n] : counts) {
    if (!s) continue;
    // A negative count takes soldiers away but stops at zero: 10 with -15 gives 0.
    s->ArmyCount(std::clamp(s->ArmyCount() + n, 0, maxCount));
    s->Notify();
  }
  if (_updateFunc) _updateFunc();
}

}  // namespace GameScripts::GameData

GS_RECORD_CODEC_DEFINE(GameScripts::GameData::ArmysData)
