/*
 * Shows the round's gold, recruits, equipment and talent counts as plain text read from the
 * LiquidateData in the first argument, and goes to the main scene when the window exits. Nothing
 * is booked here.
 */
#include <any>

#include "foundation/scene/SceneMgr.h"
#include "run_screens/LiquidateData.h"
#include "run_screens/standins/StandInWindow.h"

namespace GameScripts::UI {

// Until the settlement summary is built: the round's gold and recruits, then the camp.
void RegisterGeneralEventSummaryUIStandIn() {
  RegisterStandIn(
      "GeneralEventSummaryUI", "回合收成",
      [](const UIArgs& args) {
        if (args.empty()) return std::string("（没有结算记录）");
        // The pointer form of any_cast gives null on another type instead of throwing.
        auto* d = std::any_cast<LiquidateData>(&args[0]);
        if (!d) return std::string("（结算记录无法读取）");
        // The board's attachGold and attachHuman are not part of these sums.
        int gold = d->baseGold + d->eventGold + d->haloGold;
        int human = d->baseHuman + d->eventHuman + d->haloHuman;
        return "获得金币：" + std::to_string(gold) + "\n征得兵力：" + std::to_string(human) + "\n装备 " +
               std::to_string(d->gainEquips->size()) + " 件，天赋 " + std::to_string(d->upgradedTalents->size()) +
               " 项\n\n关闭后回到营地。";
      },
      [](StandInParts& parts) {
        parts.window->onExit = [] { Managers::SceneMgr::ToMainScene().Forget("settlement to the camp"); };
      });
}

}  // namespace GameScripts::UI
