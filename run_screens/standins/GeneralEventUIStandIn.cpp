/*
 * Describes the round's settlement in text, with camp income and board finds on separate lines,
 * and goes to the main scene when the window exits. It only reads the LiquidateData passed as
 * first argument.
 */
#include <any>

#include "foundation/scene/SceneMgr.h"
#include "run_screens/LiquidateData.h"
#include "run_screens/standins/StandInWindow.h"

namespace GameScripts::UI {

void RegisterGeneralEventUIStandIn() {
  RegisterStandIn(
      "GeneralEventUI", "回合结算",
      [](const UIArgs& args) {
        if (args.empty()) return std::string("（没有结算记录）");
        // An argument of another type yields null and the message below, not an exception.
        auto* d = std::any_cast<LiquidateData>(&args[0]);
        if (!d) return std::string("（结算记录无法读取）");
        return "本回合营地收入：金币 " + std::to_string(d->baseGold) + "，新兵 " + std::to_string(d->baseHuman) +
               "\n棋盘所得：金币 " + std::to_string(d->attachGold) + "，新兵 " + std::to_string(d->attachHuman) +
               "\n装备 " + std::to_string(d->gainEquips->size()) + " 件，天赋 " +
               std::to_string(d->upgradedTalents->size()) + " 项\n\n关闭后回到营地。";
      },
      [](StandInParts& parts) {
        parts.window->onExit = [] { Managers::SceneMgr::ToMainScene().Forget("settlement to the camp"); };
      });
}

}  // namespace GameScripts::UI
