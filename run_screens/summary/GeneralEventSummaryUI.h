// The settlement summary, the last step of a round's settlement. "GeneralEventSummaryUI" takes the
// finished LiquidateData and, in one step on entry:
//   - shows the totals "获得金币：" / "征得兵力：" (base + halo + event + board), but books only base +
//     halo + event into the stored gold and recruits: the board amounts were stored when gained;
//   - raises every listed talent once, capped at its row's maxLevel (a talent listed twice rises
//     twice); this is the one raise of the round's talents;
//   - lists the gained equipment (shown only: what was found is stored where it was found) and the
//     lost equipment, taking one piece of the lowest held quality of each lost stack out of storage;
//   - lists the stat changes of the characters.
// Empty lists stay hidden, and so does the list area when all three are empty. Closing always
// leads to the camp ("MainScene").
//
// RoundLiquidateUI is the second settlement window: the same booking, revealed line by line with a
// short sound and pause before each line; it also stores the gained equipment itself.
//
// The talent and stat-change widgets belong to the camp; the camp fills the two builders below when
// it registers (this layer only knows their names).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "foundation/RewardLedger.h"
#include "foundation/ui/UIBase.h"
#include "run_screens/LiquidateData.h"

namespace eng::ui {
class Text;
class Image;
class ScrollRect;
}  // namespace eng::ui

namespace GameScripts::UI {

// Sent to an equipment widget shown only as a picture (the lost pieces): it drops its handling.
inline constexpr const char* kStripEquipBehaviour = "StripEquipBehaviour";

class GeneralEventSummaryUI : public UIWindow {
 public:
  eng::Ref<eng::ui::Text> textGold, textHuman;
  std::string equipTemplate, talentTemplate, characterPropChangeTemplate;
  eng::Ref<eng::GameObject> itemsRoot;
  eng::Ref<eng::ui::ScrollRect> gainEquipRoot, loseEquipRoot, upgradeTalentRoot;
  eng::Ref<eng::GameObject> characterRoot;
  LiquidateData record;

  // A talent widget showing `id` at its current level, not clickable (filled by the camp).
  static inline std::function<eng::GameObject*(eng::GameObject* parent, const std::string& id, float scale)>
      makeTalentWidget;
  // Where closing leads (the camp); tests may replace it.
  static inline std::function<void()> toCamp;

  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;

  // The shared booking of both summary windows: counters, talents, lost pieces.
  static void BookCounters(const LiquidateData& d);
  // What the settlement itself grants as the player sees it: the income it books and, optionally,
  // the equipment of the settlement's events.
  static std::vector<Reward> BookedRewards(const LiquidateData& d, bool withEventEquips);
  static void RaiseTalents(const LiquidateData& d);
  static void RemoveLostPieces(const LiquidateData& d);
};

class RoundLiquidateUI : public UIWindow {
 public:
  eng::Ref<eng::ui::Image> campIcon;
  eng::Ref<eng::ui::Text> content;
  eng::Ref<eng::GameObject> gainEquipRoot, loseEquipRoot, upgradeTalentRoot;
  LiquidateData record;
  int totalGold = 0, totalHuman = 0;

  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;

 private:
  eng::Task<void> Reveal();
  eng::Task<void> Wait();
};

void RegisterSummaryWindows();

}  // namespace GameScripts::UI
