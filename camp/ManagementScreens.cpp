/*
 * Runs the registration functions of the shop, list, history, training and recruiting screens in
 * one sequence, so the camp module needs a single call.
 */
#include "camp/ManagementScreens.h"

#include "camp/history/HistoryUI.h"
#include "camp/history/ListEntries.h"
#include "camp/history/TaskUI.h"
#include "camp/history/TrendUI.h"
#include "camp/recruit/GeneralRecruitUI.h"
#include "camp/shop/ShopUI.h"
#include "camp/train/TrainUI.h"

namespace GameScripts::UI {

void RegisterManagementScreens() {
  RegisterShopUI();
  RegisterListEntries();
  RegisterTaskUI();
  RegisterTrendUI();
  RegisterHistoryUI();
  RegisterTrainUI();
  RegisterRecruitScreens();
}

}  // namespace GameScripts::UI
