#include "camp/ManagementScreens.h"

#include "camp/history/HistoryUI.h"
#include "camp/history/ListEntries.h"
#include "camp/history/TaskUI.h"
#include "camp/history/TrendUI.h"
#include "camp/shop/ShopUI.h"

namespace GameScripts::UI {

void RegisterManagementScreens() {
  RegisterShopUI();
  RegisterListEntries();
  RegisterTaskUI();
  RegisterTrendUI();
  RegisterHistoryUI();
}

}  // namespace GameScripts::UI
