/*
 * Turns an event id and its value text into changes on characters, the storage and the settlement
 * record. Apply looks the id up in the table, asks the row's test and hands each action its part
 * of the text; actions that need a number or a flag parse it first and return before changing
 * anything when it cannot be read. Character changes are saved on the spot, while the
 * LiquidateData record gathers what the summary needs. ResetEventAffects has to come before a
 * settlement's first event and ApplyHalos after its last, because the halo shares are computed
 * from the event sums.
 */
#include "run_screens/events/GeneralEventAffects.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/equip/CharacterTools.h"
#include "data/ConstData.h"
#include "data/managers/ArmysData.h"
#include "data/managers/GameData.h"
#include "data/managers/GeneralData.h"
#include "data/managers/StorageDataManager.h"
#include "data/managers/TalentDataManager.h"
#include "data/records/EquipItem.h"
#include "data/records/Talent.h"
#include "data/rules/PlayerRoot.h"
#include "data/rules/RewardGrant.h"
#include "data/rules/TalentValue.h"
#include "data/tables/EquipTable.h"
#include "data/tables/TalentTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/tools/ArrayTools.h"
#include "foundation/tools/GameTools.h"

namespace GameScripts::UI {
using GameData::ConstData;
using PropType = LiquidateData::CharacterPropChangeData::PropertyType;

namespace {
// The stacks the equipment events of this settlement listed.
std::vector<std::weak_ptr<GameData::EquipItem>>& EventEquips() {
  // One list for the whole program, so it outlives the window that filled it until
  // ResetEventAffects clears it. The pointers are weak: the record owns the stacks, and this list
  // must not keep them alive.
  static std::vector<std::weak_ptr<GameData::EquipItem>> v;
  return v;
}
// Null while there is no player root, so callers test the result before using it.
GameData::StorageDataManager* Storage() {
  auto* r = GameData::PlayerRoot::Get();
  return r ? r->storageDataManager.get() : nullptr;
}
GameData::TalentDataManager* Talents() {
  auto* r = GameData::PlayerRoot::Get();
  return r ? r->talentDataManager.get() : nullptr;
}

std::string Trim(const std::string& s) {
  // An all-blank string gives npos for both positions; the test below returns "" then, because
  // substr from npos would throw.
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::optional<int> ToInt(const std::string& text) {
  std::string s = Trim(text);
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole trimmed text has to be consumed: "12" reads as 12, while "12x", "1.5", "+3" and a
  // number too large for int give nullopt.
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ToNumber(const std::string& text) {
  std::string s = Trim(text);
  if (s.empty()) return std::nullopt;
  // std::stod throws on text that is no number and on values out of range; both end as nullopt
  // here instead of escaping into the event sequence.
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    // std::stod stops at the first character it cannot use, so `used` catches trailing text such
    // as "0.5x". It also accepts "inf" and "nan", which isfinite turns away before they could
    // reach a saved ratio.
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

void Unreadable(const char* what, const std::string& value) {
  eng::Log::Error(std::string("武将事件数值无法读取(") + what + "): \"" + value + "\"");
}

// Keeps empty parts, so positions stay matched to the actions: "3||5" gives "3", "" and "5". Empty
// text gives one empty part, so the result has at least one entry.
std::vector<std::string> SplitBar(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find('|', start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// Adds a range's amount to one stat under the Attach kind, saves and books it.
void AddStat(PropertyControllerInt LeaderCharactereInfo::*stat, PropType type, bool book, GeneralCharacterInfo& ch,
             LiquidateData& rec, const std::string& value) {
  // Drawn once and kept, so the stat and the booked row grow by the same amount.
  auto amount = GeneralEventAffects::Range(value);
  if (!amount) return Unreadable("范围", value);
  (ch.*stat).Add(PropertyChangeType::Attach, *amount);
  ch.Save();
  if (book) GeneralEventAffects::AddCharacterPropChangeData(ch, rec, type, *amount);
}

bool Excepted(const std::string& id) {
  auto& ex = ConstData::Instance().exceptEventTalentIds;
  return std::find(ex.begin(), ex.end(), id) != ex.end();
}
}  // namespace

// "3&7" gives 3, 4, 5 or 6, and "5&5" gives 5. Text without '&' is refused, and so is "1&2&3",
// because its second half "2&3" is not a whole number.
std::optional<int> GeneralEventAffects::Range(const std::string& value) {
  size_t amp = value.find('&');
  if (amp == std::string::npos) return std::nullopt;
  auto a = ToInt(value.substr(0, amp)), b = ToInt(value.substr(amp + 1));
  if (!a || !b) return std::nullopt;
  if (*b <= *a) return *a;
  return eng::Random::Range(*a, *b);
}

std::optional<bool> GeneralEventAffects::Bool(const std::string& value) {
  std::string s = Trim(value);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

const std::vector<EventAffect>& GeneralEventAffects::AffectActions() {
  using G = GeneralEventAffects;
  // The position in this list is the event id, so a row inserted or removed in the middle would
  // shift the effects of every later id. Rows with two actions expect two '|' parts in the same
  // order: for row 8, "5&10|2&4" gives 5&10 to max HP and 2&4 to attack.
  static const std::vector<EventAffect> rows = {
      {{G::IncreaseTrainRatio}, G::TrueFunc},                  // 1
      {{G::IncreaseTrainProb}, G::TrueFunc},                   // 2
      {{G::IncreaseTrainProb}, G::TrueFunc},                   // 3
      {{G::GainEquip}, G::TrueFunc},                           // 4
      {{G::GainEquip}, G::TrueFunc},                           // 5
      {{G::IncreaseArmyMaxHp}, G::TrueFunc},                   // 6
      {{G::IncreaseMoveSpeed}, G::TrueFunc},                   // 7
      {{G::IncreaseMaxHp, G::IncreaseAttack}, G::TrueFunc},    // 8
      {{G::IncreaseArmyAttack}, G::TrueFunc},                  // 9
      {{G::IncreaseArmyMaxHp}, G::TrueFunc},                   // 10
      {{G::IncreaseMaxHp}, G::TrueFunc},                       // 11
      {{G::SetGeneralCanBattle}, G::TrueFunc},                 // 12
      {{G::SetCampGainRatio}, G::TrueFunc},                    // 13
      {{G::IncreaseMaxHp}, G::TrueFunc},                       // 14
      {{G::RandomUpgradeTalent}, G::CanUpgradeTalent},         // 15
      {{G::IncreaseTrainRatio}, G::TrueFunc},                  // 16
      {{G::IncreaseMoveSpeed}, G::TrueFunc},                   // 17
      {{G::IncreaseMaxHp, G::IncreaseAttack}, G::TrueFunc},    // 18
      {{}, G::FalseFunc},                                      // 19
      {{G::RandomLoseAEquip}, G::CheckBagEmpty},               // 20
      {{G::IncreaseAllArmyMaxHp}, G::TrueFunc},                // 21
      {{G::IncreaseArmyCount}, G::CheckCanIncreaseArmy},       // 22
      {{G::SetGeneralCanTrain}, G::TrueFunc},                  // 23
  };
  return rows;
}

bool GeneralEventAffects::Apply(const std::string& id, const std::string& affectValue, GeneralCharacterInfo& ch,
                                LiquidateData& rec) {
  auto n = ToInt(id);
  auto& rows = AffectActions();
  // Checked before the table is indexed: ids run from 1 to the row count, and text that is not a
  // whole number is treated like an unknown id.
  if (!n || *n < 1 || *n > (int)rows.size()) {
    eng::Log::Error("武将事件没有效果: " + id);
    return false;
  }
  const EventAffect& row = rows[(size_t)*n - 1];
  if (!row.judgeFunc || !row.judgeFunc(ch)) return false;
  auto parts = SplitBar(affectValue);
  // An action without a matching part gets an empty string, which the number and flag readers
  // refuse and log. The result is still true in that case, since it tells only that the row was
  // found and its test passed.
  for (size_t j = 0; j < row.action.size(); ++j) row.action[j](ch, rec, j < parts.size() ? parts[j] : std::string());
  return true;
}

void GeneralEventAffects::IncreaseTrainRatio(GeneralCharacterInfo& ch, LiquidateData&, const std::string& value) {
  auto v = ToNumber(value);
  if (!v) return Unreadable("小数", value);
  // Adds to the ratio instead of replacing it: from the reset value 1, a value of 0.5 gives 1.5.
  ch.trainRatio += (float)*v;
  ch.Save();
}

void GeneralEventAffects::IncreaseTrainProb(GeneralCharacterInfo& ch, LiquidateData&, const std::string& value) {
  auto v = ToInt(value);
  if (!v) return Unreadable("整数", value);
  ch.trainProbAttach += *v;
  ch.Save();
}

void GeneralEventAffects::GainEquip(GeneralCharacterInfo&, LiquidateData& rec, const std::string& value) {
  auto* s = Storage();
  auto* plotType = s ? s->CurrentPlotType() : nullptr;
  // The draw is limited to the equipment rows of the current plot, with plot value 0 standing in
  // when no storage or plot type is there.
  auto rows = Tools::GameTools::GetCurrentPlotRows(AutoGenerated::EquipTable::lines(), plotType ? plotType->value() : 0);
  // Only the exact word "weapon", after trimming, narrows the draw to weapons; any other value
  // leaves all rows of the plot in.
  if (Trim(value) == "weapon")
    std::erase_if(rows, [](const AutoGenerated::EquipTable::Line* r) { return !Tools::CommonTools::IsWeapon(r->type); });
  if (rows.empty()) {
    eng::Log::Warn("武将事件: 没有可获得的装备 (" + value + ")");
    return;
  }
  const auto* row = rows[(size_t)eng::Random::Range(0, (int)rows.size())];
  // The piece goes into storage now; the record lists that one piece.
  if (s) {
    GameData::RewardGrant grant(s, "武将事件");
    s->AddEquip(row->ID_, row->type, 0);
  }
  // This is a separate stack object for the record, not the stored one. The same pointer goes into
  // EventEquips and into gainEquips, which is what lets IsEventEquip recognise it by address.
  auto stack = GameData::EquipItem::Create(row->ID_, row->type, 0);
  EventEquips().push_back(stack);
  rec.gainEquips->push_back(stack);
}

// Compares addresses, not table ids, so a board find of the same equipment does not match. Expired
// entries fail to lock and are passed over, so a new stack at a reused address is not mistaken for
// an old one.
bool GeneralEventAffects::IsEventEquip(const GameData::EquipItem* stack) {
  for (auto& w : EventEquips())
    if (auto e = w.lock(); e && e.get() == stack) return true;
  return false;
}

void GeneralEventAffects::IncreaseMoveSpeed(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value) {
  AddStat(&LeaderCharactereInfo::attachMoveSpeed, PropType::移速, true, ch, rec, value);
}
void GeneralEventAffects::IncreaseMaxHp(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value) {
  AddStat(&LeaderCharactereInfo::attachMaxHp, PropType::血量, true, ch, rec, value);
}
void GeneralEventAffects::IncreaseAttack(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value) {
  AddStat(&LeaderCharactereInfo::attachAttack, PropType::攻击, true, ch, rec, value);
}
void GeneralEventAffects::IncreaseArmyMaxHp(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value) {
  AddStat(&LeaderCharactereInfo::attachArmyMaxHp, PropType::军团血量, true, ch, rec, value);
}
void GeneralEventAffects::IncreaseArmyAttack(GeneralCharacterInfo& ch, LiquidateData& rec, const std::string& value) {
  AddStat(&LeaderCharactereInfo::attachArmyAttack, PropType::军团攻击, true, ch, rec, value);
}

void GeneralEventAffects::IncreaseAllArmyMaxHp(GeneralCharacterInfo&, LiquidateData&, const std::string& value) {
  // One draw shared by all generals, so each gets the same amount. Unlike AddStat, nothing is
  // booked in the record.
  auto amount = Range(value);
  if (!amount) return Unreadable("范围", value);
  auto* s = Storage();
  if (!s) return;
  for (auto& g : s->generalData().generalCharacterInfos) {
    if (!g) continue;
    g->attachArmyMaxHp.Add(PropertyChangeType::Attach, *amount);
    g->Save();
  }
}

void GeneralEventAffects::IncreaseArmyCount(GeneralCharacterInfo&, LiquidateData& rec, const std::string& value) {
  auto amount = Range(value);
  if (!amount) return Unreadable("范围", value);
  auto* s = Storage();
  auto* armies = s ? s->armysData() : nullptr;
  if (!armies || armies->armyInfos.empty()) return;
  int target = 0;
  // Looks for the largest squad; the strict comparison keeps the earlier one on a tie, so counts
  // 3, 5, 5 choose index 1.
  for (int i = 1; i < (int)armies->armyInfos.size(); ++i)
    if (armies->armyInfos[(size_t)i] && armies->armyInfos[(size_t)target] &&
        armies->armyInfos[(size_t)i]->ArmyCount() > armies->armyInfos[(size_t)target]->ArmyCount())
      target = i;
  // The same drawn amount goes to the squad and into eventHuman, from which ApplyHalos later
  // computes the "征兵" share.
  s->AddArmy(target, *amount);
  rec.eventHuman += *amount;  // whatever the clamp kept
}

void GeneralEventAffects::SetGeneralCanBattle(GeneralCharacterInfo& ch, LiquidateData&, const std::string& value) {
  auto v = Bool(value);
  if (!v) return Unreadable("真假", value);
  ch.canBattle = *v;
  using State = GeneralCharacterInfo::State;
  // A general in OnState changes places with a random one in OffState, so the number in OnState
  // stays the same. When nobody is in OffState, he keeps his place.
  if (auto* s = Storage(); s && ch.state == State::OnState) {
    std::vector<std::shared_ptr<GeneralCharacterInfo>> off;
    for (auto& g : s->generalData().generalCharacterInfos)
      if (g && g.get() != &ch && g->state == State::OffState) off.push_back(g);
    if (!off.empty()) {
      auto& swap = off[(size_t)eng::Random::Range(0, (int)off.size())];
      swap->state = State::OnState;
      ch.state = State::OffState;
      swap->Save();
    }
  }
  // Saved outside the branch, so canBattle is stored even when no swap took place; after a swap
  // the same call stores the new state.
  ch.Save();
}

void GeneralEventAffects::SetGeneralCanTrain(GeneralCharacterInfo& ch, LiquidateData&, const std::string& value) {
  auto v = Bool(value);
  if (!v) return Unreadable("真假", value);
  ch.canTrain = *v;
  ch.Save();
}

void GeneralEventAffects::SetCampGainRatio(GeneralCharacterInfo&, LiquidateData& rec, const std::string& value) {
  auto k = ToInt(value);
  if (!k) return Unreadable("整数", value);
  // Multiplies the base income and leaves it unchanged, so several such events add up without
  // compounding: with k = 2 and baseGold 100, eventGold grows by 200 each time.
  rec.eventGold += *k * rec.baseGold;
  rec.eventHuman += *k * rec.baseHuman;
}

std::vector<std::shared_ptr<GameData::Talent>> GeneralEventAffects::UpgradableTalents() {
  std::vector<std::shared_ptr<GameData::Talent>> out;
  auto* t = Talents();
  if (!t) return out;
  for (auto& talent : t->GetAllTalents()) {
    if (!talent || !talent->IsUnlocked() || Excepted(talent->tableId)) continue;
    auto* row = AutoGenerated::TalentTable::getline(talent->tableId);
    // A talent without a level object counts as level 0. The strict comparison below leaves out
    // talents at maxLevel, and those without a table row are dropped because their limit is
    // unknown.
    int level = talent->level ? talent->level->Value() : 0;
    if (row && level < row->maxLevel) out.push_back(talent);
  }
  return out;
}

void GeneralEventAffects::RandomUpgradeTalent(GeneralCharacterInfo&, LiquidateData& rec, const std::string&) {
  auto candidates = UpgradableTalents();
  if (candidates.empty()) {
    eng::Log::Info("没有可以升级的天赋");
    return;
  }
  // Only lists the talent in the record; its level is not raised here.
  rec.upgradedTalents->push_back(candidates[(size_t)eng::Random::Range(0, (int)candidates.size())]);
}

void GeneralEventAffects::RandomLoseAEquip(GeneralCharacterInfo&, LiquidateData& rec, const std::string&) {
  auto* s = Storage();
  if (!s) return;
  auto all = s->GetAllEquips();
  // Stops early when at least as many pieces are listed as lost as there are stacks in the
  // storage.
  if (rec.loseEquips->size() >= all.size()) return;
  std::vector<std::shared_ptr<GameData::EquipItem>> left;
  for (auto& e : all) {
    if (!e) continue;
    // Matches by tableId, so one listed piece rules out every stack of that equipment: with A, A
    // and B in storage and A listed, only B can be drawn.
    bool listed = std::any_of(rec.loseEquips->begin(), rec.loseEquips->end(),
                              [&](const auto& l) { return l && l->tableId == e->tableId; });
    if (!listed) left.push_back(e);
  }
  if (left.empty()) return;
  // The loss is only noted in the record; the storage is not changed here.
  rec.loseEquips->push_back(left[(size_t)eng::Random::Range(0, (int)left.size())]);
}

// Uses the same list as RandomUpgradeTalent, so a passed test means that action finds a candidate.
bool GeneralEventAffects::CanUpgradeTalent(const GeneralCharacterInfo&) { return !UpgradableTalents().empty(); }

// True when the storage holds at least one piece, that is, when the bag is not empty; no storage
// counts as a refusal.
bool GeneralEventAffects::CheckBagEmpty(const GeneralCharacterInfo&) {
  auto* s = Storage();
  return s && s->EquipCount() > 0;
}

bool GeneralEventAffects::CheckCanIncreaseArmy(const GeneralCharacterInfo&) {
  auto* s = Storage();
  auto* armies = s ? s->armysData() : nullptr;
  if (!armies) return false;
  int max = ConstData::Instance().maxTrainLevel;
  // One squad strictly below the limit is enough; empty slots are passed over.
  return std::any_of(armies->armyInfos.begin(), armies->armyInfos.end(),
                     [&](const auto& a) { return a && a->ArmyCount() < max; });
}

void GeneralEventAffects::AddCharacterPropChangeData(const LeaderCharactereInfo& ch, LiquidateData& rec, PropType type,
                                                     int amount) {
  rec.AddPropChange(ch.name, ch.path, type, amount);
}

void GeneralEventAffects::ResetEventAffects() {
  // Comes before the storage test, so stacks of the previous settlement are forgotten even when
  // there is no storage.
  EventEquips().clear();
  auto* s = Storage();
  if (!s) return;
  auto reset = [](LeaderCharactereInfo& c) {
    c.trainRatio = 1.0f;
    c.trainProbAttach = 0;
    c.canBattle = true;
    c.canTrain = true;
    c.Save();
  };
  for (auto& g : s->generalData().generalCharacterInfos)
    if (g) reset(*g);
  if (auto& p = s->playerData().playerCharacterInfo) reset(*p);
}

std::vector<const AutoGenerated::GeneralEventTable::Line*> GeneralEventAffects::DrawEvents(int generalCount) {
  std::vector<const AutoGenerated::GeneralEventTable::Line*> rows;
  for (auto& r : AutoGenerated::GeneralEventTable::lines())
    if (r.ID != "19") rows.push_back(&r);
  // For example, 6 generals give 4 events, 3 give 3, and a negative count gives none.
  int keep = std::min(std::max(generalCount, 0), 4);
  if (keep == 0) return {};
  auto drawn = Tools::ArrayTools::Shuffle(rows);
  // The size is capped at what was drawn, because growing the vector would append null rows. The
  // pointers lead into the table's own lines, not to copies.
  drawn.resize(std::min(drawn.size(), (size_t)keep));
  return drawn;
}

void GeneralEventAffects::ApplyHalos(LiquidateData& rec) {
  auto* s = Storage();
  auto* t = Talents();
  if (!t) return;
  // Empty when the talent is not owned; the matching halo field then keeps the value it had.
  auto value = [&](const char* id) -> std::optional<int> {
    if (!t->GetTalent(id)) return std::nullopt;
    return GameData::OwnedTalentValue(t, id);
  };
  // The farm sum is not stored in the record itself; it counts only through haloGold, so "屯田" has
  // no effect here without "依法施政".
  int farm = 0;
  if (auto v = value("屯田"); v && s && s->armysData())
    for (auto& a : s->armysData()->armyInfos)
      if (a) farm += *v * a->ArmyCount();
  // The product is an integer, then scaled in single precision.
  auto share = [](int v, int sum) { return (int32_t)std::floor((float)(v * sum) * 0.01f); };
  // Assigned, not added. Example: "屯田" at 3 with squads of 4 and 6 gives farm 30; with baseGold
  // 100, eventGold 25 and v = 10, the sum is 155 and the share is floor(15.5) = 15.
  if (auto v = value("依法施政")) rec.haloGold = share(*v, rec.baseGold + farm + rec.eventGold);
  if (auto v = value("征兵")) rec.haloHuman = share(*v, rec.baseHuman + rec.eventHuman);
}

bool GeneralEventAffects::NothingToSettle(const LiquidateData& r) {
  // haloHuman needs no test of its own, as ApplyHalos computes it from baseHuman + eventHuman, and
  // a sum of 0 gives 0. haloGold does need one, because the farm sum can make it non-zero while
  // baseGold and eventGold are both 0.
  return r.baseGold == 0 && r.eventGold == 0 && r.haloGold == 0 && r.baseHuman == 0 && r.eventHuman == 0 &&
         r.gainEquips->empty() && r.loseEquips->empty() && r.upgradedTalents->empty() &&
         r.characterPropChangeDatas->empty();
}

}  // namespace GameScripts::UI
