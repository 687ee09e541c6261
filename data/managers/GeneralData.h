// GeneralData: the player's roster of generals (display order) and the bonds last recorded.
// Every general shares the roster's save callback, so a change of one general rewrites the whole
// generals record. Stored as {"generalCharacterInfos": [...], "fetterIds": [...], "updateFunc": null}.
//
// This file holds the roster itself (creation, duty refresh, the bond recomputation the loader
// needs); the recruiting and lineup rules live beside it in their own source files.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/LeaderCharactereInfo.h"
#include "data/records/RecordEvent.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

class GeneralData {
 public:
  using General = std::shared_ptr<UI::Components::GeneralCharacterInfo>;

  // An active bond: a bond-table id and the index into its bonus arrays (members present − 1).
  struct FetterInfo {
    std::string id;
    int level = 0;
    bool operator==(const FetterInfo&) const = default;
    template <class V>
    void Describe(V& v) {
      v.Field("id", id);
      v.Field("level", level);
    }
  };

  GeneralData() = default;
  // Holds a new list of the generals, no bonds; the callback goes to the roster and every general.
  GeneralData(std::vector<General> generals, std::function<void()> save);

  // The roster of a new game: the four generals of ConstData.initGenerals, level 4, skeletal looks
  // (path = the id), attribute 武; the first two on duty.
  static GeneralData Create(std::function<void()> save = {});
  // The roster of the special chapter: the two generals of ConstData.tarvinGenerals, both on duty.
  static GeneralData CreateTarvin(std::function<void()> save = {});

  std::vector<General> generalCharacterInfos;
  std::vector<FetterInfo> fetterIds;
  std::function<void()> updateFunc;
  RecordEvent<> onChanged;  // nothing raises it

  void Save() const {
    if (updateFunc) updateFunc();
  }
  // Gives the roster and every general the callback.
  void SetUpdateFunc(std::function<void()> save);

  // Keeps two generals on duty: with fewer on duty, the highest-level off-duty generals (stable by
  // roster order) go on duty, as many as there are; then saves. Exactly two on duty: nothing.
  void Refresh();

  // Resets every general's bond bonuses and adds those of the bonds the roster forms now (bond
  // table order). Without notices the bond list is left as it was and the result is false; with
  // notices the bond list becomes the new one, every bond formed or lost is announced through
  // FetterNotice, and the result tells whether anything changed.
  static bool RecalculateFetter(std::vector<General>& roster, std::vector<FetterInfo>& bonds, bool showNotices);
  // Shows one bond notice: the joined member names, the bond, its level, formed (true) or lost.
  using FetterNoticeFn = std::function<void(const std::string& names, const FetterInfo& bond, bool formed)>;
  static void SetFetterNotice(FetterNoticeFn f);

  // ---- roster rules (GeneralDataRules.cpp)
  // Appends the general with the roster's save callback, recomputes the bonds with notices and
  // saves; true when a bond was formed or lost.
  bool Add(const General& general);
  // After a general's look or id changed: recomputes the bonds with notices and saves.
  bool ChangedGeneralPath();
  // Swaps the places of two generals of the roster (by identity) and saves; otherwise nothing.
  void ChangeElement(const General& a, const General& b);
  // The notice shown when no other is set: a "提示" page with the mask and a confirm button,
  // "<names>形成<bond>羁绊\n<bonuses>" or "<names>失去<bond>羁绊\n<bonuses, negative>".
  static void ShowFetterNotice(const std::string& names, const FetterInfo& bond, bool formed);

  template <class V>
  void Describe(V& v) {
    v.Field("generalCharacterInfos", generalCharacterInfos);
    v.Field("fetterIds", fetterIds);
    v.Field("updateFunc", updateFunc);
  }
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in GeneralData.cpp.
GS_RECORD_CODEC(GameScripts::GameData::GeneralData::FetterInfo)
GS_RECORD_CODEC(GameScripts::GameData::GeneralData)
