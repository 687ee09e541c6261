// TalentDataManager: the player's owned talents by table id, in the order they were granted,
// stored under "<id>/storage/talents" (an object whose members are the talent ids; a missing file
// is an empty set). Loading is split in two so that the root can read every record of a saved game
// before it wires (and so writes) any of them: Fetch reads, Apply wires.
//
// This file holds the loading and the owned set; the round countdown and the talent bonuses live
// beside it in their own source files.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/records/OrderedDict.h"
#include "data/records/Talent.h"
#include "engine/async/Task.h"

namespace GameScripts::GameData {

class TalentDataManager {
 public:
  using Talents = OrderedDict<std::string, std::shared_ptr<Talent>>;
  explicit TalentDataManager(std::string id);
  ~TalentDataManager();

  // Loads the record, then gives every talent the save callback and calls its OnAdded.
  eng::Task<void> Read();
  eng::Task<void> Fetch();  // reads the record; faults on an unreadable file
  void Apply();             // wires what Fetch read

  // Rewrites the talents record.
  void UpdateData();
  std::shared_ptr<Talent> GetTalent(const std::string& id) const;
  // The owned talent; when not owned, makes it with `create`, adds it, wires it (which saves).
  std::shared_ptr<Talent> GetOrAddTalent(const std::string& id,
                                         const std::function<std::shared_ptr<Talent>(const std::string&)>& create);
  std::vector<std::shared_ptr<Talent>> GetAllTalents() const;
  bool IsUpgrading() const;
  void Remove(const std::string& id);

  // ---- talent rules (TalentDataManagerRules.cpp)
  // Equipment-category flags of a look, as the mastery bonuses key them.
  enum EquipSignFlag : int { Melee1H = 8, Melee2H = 16, Bow = 32, Firearm1H = 64, Firearm2H = 128 };
  // A new round: only the first researching talent (grant order) counts down; at 0 it gains a
  // level, at most its row's maxLevel.
  void RefreshRound();
  // The weapon-mastery bonuses for a carrier of `sign`: category flag → attack ratio.
  std::map<int, float> GetEquipSignAffects(int sign) const;
  void Dispose() { _talents.clear(); }

  const std::string& id() const { return _id; }

 private:
  void Wire(const std::shared_ptr<Talent>& t);
  std::string Key() const { return _id + "/storage/talents"; }

  Talents _talents;
  Talents fetched_;
  bool holdWrites_ = false;
  bool writeHeld_ = false;
  std::string _id;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameScripts::GameData
