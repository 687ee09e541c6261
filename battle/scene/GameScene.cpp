// The battle context's heartbeat, pickups, story pauses and statistics hooks. The parts that
// create and read units live in GameSceneUnits.cpp.
#include "battle/scene/GameScene.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "battle/map/GameCamera.h"
#include "battle/scene/GameController.h"
#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/rules/PlayerRoot.h"
#include "data/rules/TalentValue.h"
#include "data/tables/BuffTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/EventBus.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/ObjectPool.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/ui/UIManager.h"
#include "battle/scene/BattleSeams.h"
#include "battle/skill/SkillTemplates.h"
#include "battle/rig/Firearm.h"

namespace GameScripts::Game {

GameScene* GameScene::instance = nullptr;

namespace {
constexpr const char* kTimerKey = "GameScene";

// Multiplier from an owned talent whose value is a percentage: 15 gives 1 + 15 * 0.01 = 1.15.
// Without player data or the talent it is 1, which leaves the base chance alone.
float TalentFactor(const char* talentId) {
  auto* root = GameData::PlayerRoot::Get();
  if (!root || !root->talentDataManager) return 1.f;
  auto v = GameData::OwnedTalentValue(root->talentDataManager.get(), talentId);
  return v ? 1.f + (float)*v * 0.01f : 1.f;
}

void PlayMusicOnce(const std::string& name) {
  if (auto* g = GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->PlayMusic(name, false);
}
}  // namespace

void GameScene::PrefillHitPools() {
  const auto& cfg = Config::GameConfig::Instance();
  for (auto [name, copies] : {std::pair<const std::string&, int>{cfg.hitText, kHitTextCopies},
                              std::pair<const std::string&, int>{cfg.hitEffect, kHitEffectCopies}})
    if (eng::Templates::Has(name)) ObjectPool::CreatePool(name, copies);
}

void GameScene::OnInit() {
  SceneBase::OnInit();
  instance = this;
  PrefillHitPools();
  if (dropPropTemplates.empty()) dropPropTemplates = RoleSkills::DefaultDropPropTemplates();
  if (!_subscribed) {
    EventBus::On(EventBus::onRoleDead, Handler<Role*>(this, &GameScene::OnRoleDead));
    EventBus::On(EventBus::onRoleSlaved, Handler<int>(this, &GameScene::OnRoleSlaved));
    _subscribed = true;
  }
  auto* gc = gameController.get();
  // The controller's statistics have to exist by now; otherwise the timer is given a null counter
  // and OnGameSchedule has no battle time to advance.
  Observerable<int>* gameTime = (gc && gc->gamingDataManager) ? &gc->gamingDataManager->gameTime : nullptr;
  scheduler().AddTimer(kTimerKey, 1.f, -1, [this](Observerable<int>* t) { GameUpdate(t); }, gameTime);
}

void GameScene::Unsubscribe() {
  if (!_subscribed) return;
  EventBus::Off(EventBus::onRoleDead, Handler<Role*>(this, &GameScene::OnRoleDead));
  EventBus::Off(EventBus::onRoleSlaved, Handler<int>(this, &GameScene::OnRoleSlaved));
  _subscribed = false;
}

void GameScene::OnDestroy() {
  Unsubscribe();
  ClearBattleTimeScales();
  if (instance == this) instance = nullptr;
}

void GameScene::ClearBattleTimeScales() {
  // A skill pause or an open system menu of this battle must not hold the next scene's clock: their
  // timers and windows go with the scene, so their entries go here too.
  for (auto p : {TimeScalePriority::Skill, TimeScalePriority::SettingUI})
    if (Tools::TimeTools::TimeScales().count(p)) Tools::TimeTools::RemoveTimeScale(p);
  float now = eng::Time::timeScale();
  char text[32];
  // A clock at normal speed logs as 1, other values with five decimals, such as 0.50000.
  std::snprintf(text, sizeof text, now == 1.f ? "%.0f" : "%.5f", now);
  eng::Log::Info(std::string("battle left: time scale ") + text);
}

// Removing the timer by its key ends the pickup rolls and the victory checks; other timers on the
// scheduler are left alone here.
void GameScene::GameOver(bool, bool) { scheduler().RemoveTimer(kTimerKey); }

void GameScene::OnRoleSlaved(int) {
  if (auto* gc = gameController.get())
    if (auto* s = gc->gamingDataManager.get()) s->slaveCount = s->slaveCount.Value() + 1;
}

eng::Vec2 GameScene::DrawPickupOffset() {
  int dx = eng::Random::Range(-5, 5);
  float dy = eng::Random::Range(-3.f, 3.f);
  return {(float)dx, dy};
}

// One battle second. Pickups are rolled first, each at its own random place around the camera
// (around the origin without one). OnGameSchedule comes last because it may find the battle
// finished and call GameOver.
void GameScene::GameUpdate(Observerable<int>* gameTime) {
  eng::Vec3 p = gameCamera ? gameCamera->transform().position() : eng::Vec3{};
  eng::Vec2 o = DrawPickupOffset();
  TryDropProp({p.x + o.x, p.y + o.y});
  o = DrawPickupOffset();
  TryDropBuff({p.x + o.x, p.y + o.y});
  OnGameSchedule(gameTime);
}

bool GameScene::TryDropProp(eng::Vec2 pos) {
  if (isPloting()) return false;
  float chance = (float)dropPropRatio() * TalentFactor("龙魂觉醒");
  // An invalid place ends the test before a random number is drawn. The chance is on the roll's 0
  // to 100 scale: a ratio of 2 with a talent factor of 1.5 makes 3.
  if (!Valid(eng::Vec3(pos)) || !PickupHits(chance, eng::Random::Range(0.f, 100.f))) return false;
  // Checked before anything is instantiated: the draw below would index an empty list, and the
  // drop object would be left without content.
  if (dropPropTemplates.empty()) return false;
  auto* drop = eng::Templates::Instantiate(dropPropTemplate, dropRoot ? dropRoot.get() : nullptr);
  if (!drop) return false;
  drop->transform().setPosition({pos.x, pos.y, 0});
  const auto& name = dropPropTemplates[(size_t)eng::Random::Range(0, (int)dropPropTemplates.size())];
  auto* skill = eng::Templates::Instantiate(name, nullptr);
  drop->SendMessage("Setup", std::any(skill));
  return true;
}

bool GameScene::TryDropBuff(eng::Vec2 pos) {
  if (isPloting()) return false;
  float chance = (float)dropBuffRatio() * TalentFactor("战场药神");
  if (!Valid(eng::Vec3(pos)) || !PickupHits(chance, eng::Random::Range(0.f, 100.f))) return false;
  if (_dropIds.empty()) return false;
  auto* drop = eng::Templates::Instantiate(dropBuffTemplate, dropRoot ? dropRoot.get() : nullptr);
  if (!drop) return false;
  drop->transform().setPosition({pos.x, pos.y, 0});
  const auto& id = _dropIds[(size_t)eng::Random::Range(0, (int)_dropIds.size())];
  // Setup gets a buff table row here, where TryDropProp sends an instantiated skill object; the
  // receiver has to unpack the matching type from the std::any.
  drop->SendMessage("Setup", std::any(AutoGenerated::BuffTable::getline(id)));
  return true;
}

// Raises the story flag first, which stops TryDropProp and TryDropBuff, then pauses the active
// units under the camp roots and marks the camera as locating. EndPlot has to follow to undo these
// steps.
void GameScene::BeginPlot() {
  IsPloting = true;
  PauseAi();
  if (auto* c = gameCamera.get()) c->isLocating = true;
}

void GameScene::EndPlot() {
  if (auto* c = gameCamera.get()) c->isLocating = false;
  ResumeAi();
  if (uiManager)
    if (auto* hud = uiManager->GetUI<BattleHud>(GameController::kGameUI))
      if (auto* m = hud->mask.get()) m->SetActive(false);
  // Cleared last, so pickups stay blocked until the units, the camera and the HUD mask have been
  // dealt with.
  IsPloting = false;
}

void GameScene::ClearEnemyRoles() {
  auto roots = campRoots();
  for (size_t i = 1; i < roots.size(); ++i) {
    auto* r = roots[i];
    if (!r) continue;
    // The loop walks a copy, since DestroyImmediate takes units out of the root as it goes. Being
    // immediate, it also lets a CheckVictory that follows see the root without them.
    auto kids = r->children();
    for (auto& k : kids) eng::GameObject::DestroyImmediate(k.get());
  }
}

// The hook reads the instance pointer at each call, so one registration serves later battles too:
// it answers true from a scene's OnInit until that scene is destroyed.
void RegisterBattleContext() {
  // The rig's firearms limit their shot sounds while a battle runs.
  LayeredSprite::RigSeams::inBattle = [] { return GameScene::instance != nullptr; };
}

}  // namespace GameScripts::Game
