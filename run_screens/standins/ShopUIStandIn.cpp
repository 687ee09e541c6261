/*
 * Shows how many items the saved game's shop holds, without selling any.
 */
#include "data/managers/StorageDataManager.h"
#include "data/managers/GameData.h"
#include "data/rules/PlayerRoot.h"
#include "run_screens/standins/StandInWindow.h"

namespace GameScripts::UI {

void RegisterShopUIStandIn() {
  RegisterStandIn("ShopUI", "商店", [](const UIArgs&) {
    auto* root = GameData::PlayerRoot::Get();
    // Without a loaded game the count is 0, and the window still opens.
    int offers = root && root->storageDataManager ? (int)root->storageDataManager->ShopItems().size() : 0;
    return "行商摆出了 " + std::to_string(offers) + " 件货物。\n掌柜说柜台还在打磨，今天只看不卖。";
  });
}

}  // namespace GameScripts::UI
