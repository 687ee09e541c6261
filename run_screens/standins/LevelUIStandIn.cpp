/*
 * Describes the level passed as first argument, with its name, intro and enemies, and offers one
 * button that stands for winning the battle. That button picks the next scene from the moves left
 * in the saved game.
 */
#include <any>

#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "engine/ui/UiBuild.h"
#include "foundation/scene/SceneMgr.h"
#include "run_screens/LevelItemInfo.h"
#include "run_screens/standins/StandInWindow.h"

namespace GameScripts::UI {
using namespace eng::ui;

namespace {
std::string Describe(const UIArgs& args) {
  if (args.empty()) return "（没有关卡）";
  auto* info = std::any_cast<LevelItemInfo>(&args[0]);
  if (!info) return "（关卡参数无法读取）";
  std::string enemies;
  auto add = [&](const std::string& n) {
    // The separator goes before each name but the first, and empty names are dropped, so no stray
    // "、" appears.
    if (!n.empty()) enemies += (enemies.empty() ? "" : "、") + n;
  };
  if (info->enemyPlayer) add(info->enemyPlayer->name);
  // A null general becomes an empty name, which add skips.
  for (auto& g : info->enemyGeneralCharacterInfos) add(g ? g->name : "");
  for (auto& a : info->enemyArmyCharacterInfos)
    if (a) add(a->name + "×" + std::to_string(a->ArmyCount()));
  return info->name + "\n" + info->intro + "\n\n敌军：" + enemies;
}

// Until the battle is built, the result routes as a won battle would: back to the board while moves
// of the round are left, otherwise to the camp.
void AfterBattle() {
  auto* root = GameData::PlayerRoot::Get();
  auto* s = root ? root->storageDataManager.get() : nullptr;
  // Moves left on either side, the player's or the enemy's, keep the round on the board. Without a
  // saved game this is false and the camp is next.
  bool movesLeft = s && (s->RestTileMoveCount()->value() > 0 || s->RestTileEnemyMoveCount()->value() > 0);
  if (movesLeft) Managers::SceneMgr::ToTileScene().Forget("back to the board");
  else Managers::SceneMgr::ToMainScene().Forget("back to the camp");
}
}  // namespace

void RegisterLevelUIStandIn() {
  RegisterStandIn("LevelUI", "出征", Describe, [](StandInParts& parts) {
    // onExit stays unset for this window, so the routing hangs on this button alone.
    auto* win = CreateButton("btnWin", parts.body, "凯旋（战斗建设中）", {420, 84});
    Place(win, Anchor::Bottom, {0, 30});
    win->onClick.AddListener([] { AfterBattle(); });
  });
}

}  // namespace GameScripts::UI
