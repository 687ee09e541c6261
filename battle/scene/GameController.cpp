/*
 * Ties the battle's clock, its counters and its ending together. Init makes the controller the
 * current instance and subscribes the two handlers that feed the statistics; Update drives the
 * scheduler. GameOver starts one coroutine that waits for chests, freezes the battle, plays the
 * poses, opens the collected chests and asks the current scene's UI for a result page. The UI is
 * looked up anew at each use, so a missing scene or UI skips that step instead of crashing. Init
 * has to run before events are to be counted.
 */
#include "battle/scene/GameController.h"

#include "battle/scene/BattleSeams.h"
#include "battle/unit/RoleController.h"
#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventBus.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/tools/TweenTools.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::Game {

GameController* GameController::instance = nullptr;
std::function<int()> GameController::worldChestCount;

std::vector<std::pair<const char*, const Observerable<int>*>> GamingDataManager::Counters() const {
  return {{"gameTime", &gameTime},
          {"gold", &gold},
          {"beatEnemyCount", &beatEnemyCount},
          {"deadArmyCount", &deadArmyCount},
          {"savedArmyCount", &savedArmyCount},
          {"generatedArmyCount", &generatedArmyCount},
          {"deadGeneralCount", &deadGeneralCount},
          {"slaveCount", &slaveCount},
          {"gainEquipCount", &gainEquipCount}};
}

namespace {
Managers::UIManager* CurrentUi() {
  auto* scene = Managers::SceneMgr::CurrentScene();
  return scene ? scene->uiManager.get() : nullptr;
}
}  // namespace

void GameController::Init() {
  instance = this;
  gameOvered = false;
  // Reuses a statistics component already assigned or already on the object, so a second Init
  // keeps the counts gathered so far.
  if (!gamingDataManager) gamingDataManager = eng::Ref<GamingDataManager>(gameObject()->GetOrAddComponent<GamingDataManager>());
  if (!_subscribed) {
    EventBus::On(EventBus::onTreasureItemCollected,
                 Handler<int, int, int>(this, &GameController::OnTreasureItemCollected));
    EventBus::On(EventBus::onRoleGenerated, Handler<int>(this, &GameController::OnRoleGenerated));
    _subscribed = true;
  }
}

void GameController::Unsubscribe() {
  if (!_subscribed) return;
  EventBus::Off(EventBus::onTreasureItemCollected, Handler<int, int, int>(this, &GameController::OnTreasureItemCollected));
  EventBus::Off(EventBus::onRoleGenerated, Handler<int>(this, &GameController::OnRoleGenerated));
  _subscribed = false;
}

void GameController::OnDestroy() {
  Unsubscribe();
  scheduler.ClearTimer();
  // Another controller may have taken over the static pointer through its own Init, so only the
  // current holder clears it.
  if (instance == this) instance = nullptr;
}

void GameController::Update() { scheduler.Update(); }

void GameController::OnRoleGenerated(int camp) {
  if (camp != 0 || !gamingDataManager) return;
  auto& c = gamingDataManager->generatedArmyCount;
  c = c.Value() + 1;
}

void GameController::OnTreasureItemCollected(int gold, int, int equipCount) {
  if (!gamingDataManager) return;
  gamingDataManager->gold = gamingDataManager->gold.Value() + gold;
  gamingDataManager->gainEquipCount = gamingDataManager->gainEquipCount.Value() + equipCount;
}

std::vector<eng::GameObject*> GameController::CampRootObjects() const {
  std::vector<eng::GameObject*> out;
  // Empty refs stay in as null so that a position in the result still equals the camp number;
  // callers have to check for null.
  for (auto& r : campRoots) out.push_back(r.get());
  return out;
}

bool GameController::CheckVictory() const {
  // Starts at 1 because camp 0 is the player's side. A missing root counts as an empty side, and
  // with fewer than two roots the answer is true.
  for (size_t i = 1; i < campRoots.size(); ++i) {
    auto* r = campRoots[i].get();
    if (r && r->transform().childCount() > 0) return false;
  }
  return true;
}

BattleHud* GameController::Hud() const {
  auto* ui = CurrentUi();
  return ui ? ui->GetUI<BattleHud>(kGameUI) : nullptr;
}

void GameController::GameOver(bool succ, bool needOpenTreasure) {
  if (_endRunning) {
    eng::Log::Warn("GameController.GameOver: the end sequence is already running");
    return;
  }
  // Set before the sequence starts, so that a second GameOver during its waits is refused;
  // EndSequence clears it at its end.
  _endRunning = true;
  // Bound to this controller: leaving the battle stops the sequence at its next step.
  EndSequence(succ, needOpenTreasure).BindTo(gameObject()).Forget("GameController.GameOver");
}

eng::Task<void> GameController::EndSequence(bool succ, bool needOpenTreasure) {
  // 1. Chest wait on real time.
  if (worldChestCount && worldChestCount() > 0) {
    // The scheduler keeps ticking during this wait, since its timers are cleared only afterwards.
    eng::Log::Info("GameController: waiting for the chests (" + std::to_string(worldChestCount()) + " in the field)");
    while (worldChestCount && worldChestCount() > 0) co_await eng::DelayMs(chestPollMs);
  }
  // 2. The screens above everything.
  if (auto* ui = CurrentUi())
    if (auto* canvas = ui->canvas.get()) canvas->sortingOrder = 9999;
  // 3. Freeze: no heartbeat, no skills, no skill pause left holding the battle.
  gameOvered = true;
  scheduler.ClearTimer();
  Tools::TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
  eng::Log::Info(std::string("GameController: battle frozen, ") + (succ ? "victory" : "defeat"));
  // 4, 5. Poses.
  PlayPoses(succ);
  // 6. Chests.
  if (needOpenTreasure) co_await OpenTreasures();
  // 7.
  Unsubscribe();
  // 8.
  if (succ) {
    GameSucc();
  } else {
    // Starts at 1 so that missing player data or a missing round item leads to the ordinary defeat
    // screen, not to the game-end page.
    int remain = 1;
    if (auto* root = GameData::PlayerRoot::Get())
      if (root->storageDataManager)
        if (auto* item = root->storageDataManager->IntrudeRemainRound()) remain = item->value();
    if (remain <= 0) {
      auto* ui = CurrentUi();
      auto* box = ui ? UI::MessageBox::Of(*ui) : nullptr;
      if (box) box->ShowGameEnd();
      else eng::Log::Warn("GameController: no message box for the game-end page");
    } else {
      GameFail();
    }
  }
  _endRunning = false;
}

eng::Task<void> GameController::OpenTreasures() {
  // The HUD may be destroyed while a step is awaited, so a Ref is kept beside the raw pointer and
  // tested after the awaits before hud is used again.
  auto hudRef = eng::Ref<BattleHud>(Hud());
  auto* hud = hudRef.get();
  if (!hud) co_return;
  if (auto* m = hud->bgMask.get()) m->SetActive(true);
  if (auto* root = hud->treasureRoot.get()) {
    eng::DoScale(root, 2.f, 0.4f);
    if (auto* rt = root->GetComponent<eng::ui::RectTransform>()) {
      co_await Tools::TweenTools::DoAnchorMove(rt, {-493, -100}, 0.4f, eng::Ease::Linear);
    } else {
      auto lp = root->transform().localPosition;
      auto tw = eng::DoLocalMove(root, {lp.x - 493, lp.y - 100, lp.z}, 0.4f);
      tw->SetEase(eng::Ease::Linear);
      co_await tw->AsTask();
    }
  }
  if (!hudRef) co_return;
  for (size_t i = 0; i < hud->treasures.size(); ++i) {
    while (true) {
      // The slot is fetched anew for each chest because it may vanish during Open. The loop relies
      // on Open lowering RealCount: a count that stayed above 0 would keep it here.
      auto* slot = hud->treasures[i].get();
      if (!slot || slot->RealCount <= 0) break;
      co_await slot->Open();
      if (!hudRef) co_return;
    }
  }
  if (auto* m = hud->bgMask.get()) m->SetActive(false);
}

void GameController::GameSucc() {
  // The screen gets a GamingDataManager pointer and a bool, in this order, and must unpack exactly
  // these types, as std::any converts nothing.
  if (auto* ui = CurrentUi()) ui->LoadUI(kGameOverUI, {std::any(gamingDataManager.get()), std::any(true)});
}

void GameController::GameFail() {
  if (auto* ui = CurrentUi()) ui->LoadUI(kGameOverUI, {std::any(gamingDataManager.get()), std::any(false)});
}

void GameController::TestTreasures() {
  auto* hud = Hud();
  if (!hud) return;
  const int counts[3] = {4, 3, 1};
  for (int s = 0; s < 3 && s < (int)hud->treasures.size(); ++s) {
    auto* slot = hud->treasures[(size_t)s].get();
    if (!slot) continue;
    for (int k = 0; k < counts[s]; ++k) {
      auto* icon = eng::GameObject::Create("testChest", slot->gameObject());
      // The count is put back after Increase, so the test icons don't count as chests for
      // OpenTreasures.
      int keep = slot->RealCount;
      slot->Increase(&icon->transform());
      slot->RealCount = keep;
    }
  }
  scheduler.AddIgnoreTimer("", 2.f, 0, [this](Observerable<int>*) { OpenTreasures().BindTo(gameObject()).Forget("TestTreasures"); });
}

void GameController::PlayPoses(bool succ) {
  for (size_t i = 0; i < campRoots.size(); ++i) {
    auto* root = campRoots[i].get();
    if (!root) continue;
    // Camp 0 wins when succ is true, the others when it is false. On a defeat, i = 0 gives true ==
    // false, so it loses, and i = 1 gives false == false, so it wins.
    bool win = (i == 0) == succ;
    for (auto* c : root->GetComponentsInChildren<GameUnit::RoleController>()) {
      if (!c->isActiveAndEnabled()) continue;
      if (win) c->Victory();
      else c->Defeat();
    }
  }
}

}  // namespace GameScripts::Game
