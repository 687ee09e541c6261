// The rules of the round's general events: the effect table (23 rows, one per event id), the value
// forms it reads, the halo talents and the test that decides whether the settlement summary is
// needed at all.
//
// Effect rows: `judgeFunc` decides whether the row applies to the general it is paired with; then
// each action runs with the matching '|' part of the event's value text. Value forms:
//   range    "a&b"  a uniform whole number from a (included) to b (excluded); a when b <= a
//   boolean  "true" / "false" in any letter case
//   number   a decimal or a whole number
// A value that does not read is logged and its action skipped (nothing half-applied).
//
// Equipment events store their piece at once (one piece at quality 0) and list a copy of that one
// piece in the record, so what the summary shows is what the storage holds.
//
// Halo talents (single-precision as the rules have it): "屯田" adds v x squad size of every
// squad to the gold sum, "依法施政" haloGold = floor(v x (baseGold + farm + eventGold) x 0.01),
// "征兵" haloHuman = floor(v x (baseHuman + eventHuman) x 0.01).
#pragma once
#include <string>
#include <vector>

#include "data/records/LeaderCharactereInfo.h"
#include "data/tables/GeneralEventTable.h"
#include "run_screens/LiquidateData.h"

namespace GameScripts::GameData {
class EquipItem;
class StorageDataManager;
class TalentDataManager;
}  // namespace GameScripts::GameData

namespace GameScripts::UI {

using Components::GeneralCharacterInfo;
using Components::LeaderCharactereInfo;

using AffectAction = void (*)(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
using JudgeFunc = bool (*)(const GeneralCharacterInfo& ch);

struct EventAffect {
  std::vector<AffectAction> action;
  JudgeFunc judgeFunc = nullptr;
};

class GeneralEventAffects {
 public:
  // The 23 rows, indexed by event id - 1.
  static const std::vector<EventAffect>& AffectActions();
  // Runs the row of `id` for `ch`: the test, then the actions with the '|' parts of `affectValue`.
  // False when the id has no row or the test refused.
  static bool Apply(const std::string& id, const std::string& affectValue, GeneralCharacterInfo& ch,
                    LiquidateData& rec);

  // Value forms.
  static std::optional<int> Range(const std::string& value);
  static std::optional<bool> Bool(const std::string& value);

  // Effect operations.
  static void IncreaseTrainRatio(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void IncreaseTrainProb(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void GainEquip(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  // Whether a stack of a record's gained equipment came from an event of this settlement (the board's
  // finds were shown on their own pages; the summary is where event equipment shows).
  static bool IsEventEquip(const GameData::EquipItem* stack);
  static void IncreaseMoveSpeed(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void IncreaseMaxHp(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void IncreaseAttack(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void IncreaseArmyMaxHp(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void IncreaseAllArmyMaxHp(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void IncreaseArmyAttack(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void IncreaseArmyCount(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void SetGeneralCanBattle(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void SetGeneralCanTrain(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void SetCampGainRatio(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void RandomUpgradeTalent(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);
  static void RandomLoseAEquip(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value);

  // Tests.
  static bool TrueFunc(const GeneralCharacterInfo&) { return true; }
  static bool FalseFunc(const GeneralCharacterInfo&) { return false; }
  static bool CanUpgradeTalent(const GeneralCharacterInfo&);
  static bool CheckBagEmpty(const GeneralCharacterInfo&);
  static bool CheckCanIncreaseArmy(const GeneralCharacterInfo&);

  // Books a stat change: the row of (ch.path, type) grows by `amount` (created at 0 when missing).
  static void AddCharacterPropChangeData(const LeaderCharactereInfo& ch, LiquidateData& rec,
                                         LiquidateData::CharacterPropChangeData::PropertyType type, int amount);
  // trainRatio 1, trainProbAttach 0, canBattle and canTrain true, saved: every general, then the
  // leading character.
  static void ResetEventAffects();
  // The events of one settlement: every row but "19", shuffled, the first min(generals, 4).
  static std::vector<const AutoGenerated::GeneralEventTable::Line*> DrawEvents(int generalCount);
  // The halo talents' shares, written into `rec`.
  static void ApplyHalos(LiquidateData& rec);
  // Nothing to settle: no income, no event share and the four lists empty.
  static bool NothingToSettle(const LiquidateData& rec);

  // Talents an event may raise: owned, unlocked, below their row's maxLevel, not excepted.
  static std::vector<std::shared_ptr<GameData::Talent>> UpgradableTalents();
};

}  // namespace GameScripts::UI
