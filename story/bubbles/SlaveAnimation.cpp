/*
 * Plays a short capture scene with two battle units as puppets: the leader runs up to a fallen
 * enemy, a ring fills for one second, and the enemy stands up with a green bar.
 * BuildSlaveAnimation creates the stage and both units; StageUnit switches off their state
 * machines, bodies and detection boxes, so that the script alone moves them. Start then launches
 * Play, a coroutine whose order of steps is the timeline. Play tests its Refs after each wait and
 * ends quietly if the stage or a unit is gone. _finished is set at the end or when units are
 * missing, but not when the scene is cut short.
 */
#include "story/bubbles/SlaveAnimation.h"

#include "battle/character/BaseCharacter.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/HpBar.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitTemplates.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/managers/GameData.h"
#include "data/rules/PlayerRoot.h"
#include "data/managers/StorageDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/GameConfig.h"
#include "foundation/ObjectPool.h"
#include "foundation/tools/ObjectTools.h"
#include "foundation/tools/TimeTools.h"
#include "engine/ui/Canvas.h"

namespace GameScripts::Game::Plot {
using Character::CharacterState;
using GameUnit::RoleController;
using UI::Components::SaveCharacterType;

namespace {
// A null at any link of the chain gives null, so callers need a single test; BarOf works the same
// way.
Character::BaseCharacter* LookOf(RoleController* c) { return c && c->role ? c->role->character : nullptr; }

GameUnit::HpBar* BarOf(RoleController* c) {
  return c && c->role && c->role->battleComp ? c->role->battleComp->hpbar : nullptr;
}

// A unit that only acts the scene: set up for its record, then without body, AI or reach.
RoleController* StageUnit(eng::GameObject* parent, GameUnit::UnitKind kind, std::shared_ptr<UI::Components::CharacterInfo> info,
                          int camp, eng::Vec3 at) {
  auto* role = GameUnit::BuildUnit(parent, kind);
  if (!role) return nullptr;
  role->gameObject()->transform().localPosition = at;
  role->Init(1, std::move(info), false, 0, 0, camp);
  if (role->textRoleName) role->textRoleName->gameObject()->SetActive(false);
  // With the body off, physics can't push the unit away from the path of Play's move tween.
  if (auto* rb = role->gameObject()->GetComponent<eng::Rigidbody2D>()) rb->setEnabled(false);
  // Running state machines would overwrite the poses that Play sets.
  if (role->aiFsm) role->aiFsm->setEnabled(false);
  if (role->mainFsm) role->mainFsm->setEnabled(false);
  for (auto* c : role->pauseComponets)
    if (c) c->setEnabled(false);
  for (auto* box : {role->visualDetectBox, role->highPriorityVisualDetectBox, role->meleeDetectBox, role->gunDetectBox})
    if (box) box->setEnabled(false);
  return role->gameObject()->GetComponent<RoleController>();
}

// Every renderer of the unit on `layer`, keeping their order among themselves above `base`.
void PutOnLayer(RoleController* c, const std::string& layer, int base) {
  if (!c || layer.empty()) return;
  // true takes in inactive children too, so parts that appear later in the scene are already on
  // the right layer.
  for (auto* sr : c->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    sr->sortingLayerName = layer;
    // Adds the same shift to each renderer, which keeps their order: with base 5, orders 2 and 7
    // become 107 and 112. A second call on the same unit would add the shift again.
    sr->sortingOrder += base + 100;
  }
  for (auto* t : c->gameObject()->GetComponentsInChildren<eng::TextMesh>(true)) {
    t->sortingLayerName = layer;
    t->sortingOrder += base + 100;
  }
  if (auto* look = LookOf(c)) look->ReOrder(layer, base + 10);
}
}  // namespace

std::string SlaveAnimation::PlayerLookText() {
  auto* root = GameData::PlayerRoot::Get();
  auto* storage = root ? root->storageDataManager.get() : nullptr;
  if (storage)
    if (auto& info = storage->playerData().playerCharacterInfo; info && !info->path.empty()) {
      // For this type path holds the JSON itself; for others it names a text to load. If that load
      // fails, or nothing is saved, the preset is used, and an empty string if that is missing
      // too.
      if (info->type == SaveCharacterType::EditorCharacterJson) return info->path;
      if (auto text = Tools::ObjectTools::LoadText(info->path)) return *text;
    }
  auto preset = eng::Assets::ReadText(Config::GameConfig::Instance().tarvinPlayerInitJson);
  return preset ? *preset : std::string();
}

void SlaveAnimation::Start() { Play().Forget("capture scene"); }

eng::Task<void> SlaveAnimation::Play() {
  eng::Ref<SlaveAnimation> self(this);
  auto* p = player.get();
  auto* e = enemy.get();
  if (!p || !e || !p->role || !e->role) {
    eng::Log::Warn("capture scene: no units to play it");
    // Counts as finished, so that code waiting for the flag isn't held up by a scene that can't
    // play.
    _finished = true;
    co_return;
  }
  // On a screen the figures draw on its canvas's layer, above the screen as it stands now.
  if (onCanvas)
    if (auto* canvas = eng::ui::Canvas::SortingCanvasOf(gameObject())) {
      PutOnLayer(p, canvas->sortingLayerName, canvas->sortingOrder);
      PutOnLayer(e, canvas->sortingLayerName, canvas->sortingOrder);
      // The capture effect is spawned later, after PutOnLayer has run, so its layer is remembered
      // here.
      effectLayer = canvas->sortingLayerName;
    }
  // 1. The two looks.
  if (auto* look = LookOf(p)) {
    auto text = PlayerLookText();
    // An empty text leaves the look as the unit was built.
    if (!text.empty()) look->FromJson(text);
    look->State(CharacterState::Crouch);
    look->State(CharacterState::Idle);
  }
  _playerInitPos = p->transform().localPosition;
  if (auto* bar = BarOf(p)) bar->ChangeColor(GameUnit::HpBar::Green());
  if (auto* look = LookOf(e)) {
    if (!enemycampRoleData.asset.empty()) look->FromJson(enemycampRoleData.asset);
    if (!enemycampRoleData.equipId.empty())
      look->DressEquip(enemycampRoleData.equipType, enemycampRoleData.equipId, enemycampRoleData.equipLevel);
  }
  // p and e are raw pointers used across the waits below; these Refs tell whether they are still
  // alive.
  eng::Ref<RoleController> pr(p), er(e);
  // 2. The enemy down, the run up to him.
  p->SetSign(-1);
  co_await Tools::TimeTools::Wait(500);
  if (!self || !pr || !er) co_return;
  if (auto* look = LookOf(p)) look->State(CharacterState::Run);
  e->SetSign(1);
  if (auto* look = LookOf(e)) look->State(CharacterState::DeathF);
  auto target = e->transform().localPosition;
  // Both units share the stage as parent, so local positions compare directly. The leader stops
  // one unit short of the enemy: from -2.6 to 2.2 - 1 = 1.2, which is 3.8 units in 2 s.
  target.x -= 1;
  eng::DoLocalMove(p->gameObject(), target, 2.f);
  eng::Log::Info("capture scene: the run");
  // Matches the 2 s of the move tween; change both together, or the capture starts before he
  // arrives or after a pause.
  co_await Tools::TimeTools::Wait(2000);
  if (!self || !pr || !er) co_return;
  // 3. The capture.
  p->StartSlave();
  p->SetSign(0);
  if (p->roleProgress) p->roleProgress->Show(0);
  const float start = eng::Time::time();
  eng::Log::Info("capture scene: the capture");
  // 4. The ring, every 100 ms, until it is full.
  for (;;) {
    co_await Tools::TimeTools::Wait(100);
    if (!self || !pr || !er) co_return;
    // Seconds since the start serve directly as the ring's fraction because the capture lasts one
    // second; another length would need a division. Measuring the time keeps uneven waits from
    // adding up.
    const float progress = eng::Time::time() - start;
    if (p->roleProgress) p->roleProgress->Show(progress);
    // Tested after Show, so the full ring is drawn before the loop ends. The last value may lie a
    // little above 1.
    if (progress >= 1.f) break;
  }
  if (auto* look = LookOf(p)) look->State(CharacterState::Idle);
  p->SetSign(-1);
  if (auto* bar = BarOf(e)) bar->ChangeColor(GameUnit::HpBar::Green());
  auto* enemyLook = LookOf(e);
  // Spawned beside the enemy, under the same parent, so his local position fits as it is. If the
  // spawn yields nothing, the scene goes on without the effect.
  if (auto* fx = ObjectPool::Spawn("slaveEffect", e->gameObject()->parent(), e->transform().localPosition)) {
    for (auto* sr : fx->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
      sr->sortingLayerName = effectLayer;
      // One above the figure's own order, so that the effect draws over him.
      if (enemyLook) sr->sortingOrder = enemyLook->SortingOrder() + 1;
    }
    fx->transform().localScale = {1, 1, 1};
  }
  if (enemyLook) {
    enemyLook->State(CharacterState::Idle);
    enemyLook->gameObject()->transform().localRotation = 0;
  }
  e->SetSign(-1);
  _finished = true;
  eng::Log::Info("capture scene: captured");
}

SlaveAnimation* BuildSlaveAnimation(eng::GameObject* parent, float pxPerUnit, bool onCanvas) {
  auto* stage = eng::GameObject::Create("slaveAnimation", parent);
  // Unit positions below are in stage units and scale with this: at 0.8 the enemy's 2.2 becomes
  // 1.76 from the stage's origin.
  stage->transform().localScale = {pxPerUnit, pxPerUnit, 1};
  auto* scene = stage->AddComponent<SlaveAnimation>();
  auto leader = std::make_shared<UI::Components::PlayerCharacterInfo>();
  leader->name = "";
  leader->path = SlaveAnimation::PlayerLookText();
  // Marks path as holding the JSON text itself and not the name of a file.
  leader->type = SaveCharacterType::EditorCharacterJson;
  auto bandit = std::make_shared<UI::Components::ArmyCharacterInfo>();
  auto look = eng::Assets::ReadText("looks/tutorial_bandit_club.json");
  bandit->path = look ? *look : std::string();
  bandit->type = SaveCharacterType::EditorCharacterJson;
  bandit->Level(1);
  bandit->ArmyCount(0);
  auto* p = StageUnit(stage, GameUnit::UnitKind::Leader, leader, 0, {-2.6f, 0, 0});
  auto* e = StageUnit(stage, GameUnit::UnitKind::LayeredSoldier, bandit, 1, {2.2f, 0, 0});
  // The leader comes from the left, so the enemy is turned to face him.
  if (auto* look = LookOf(e)) look->Face(Character::FaceDirection::Left);
  scene->onCanvas = onCanvas;
  // A unit that couldn't be built leaves this Ref empty; Play checks for that before it touches
  // either unit.
  scene->player = eng::Ref<RoleController>(p);
  scene->enemy = eng::Ref<RoleController>(e);
  // Play reads the look again from here and then puts on the helmet. These fields are filled after
  // AddComponent, so Start must not run before this function is done.
  scene->enemycampRoleData = {bandit->path, eng::Ref<RoleController>(e), "布头巾", "Helmet", 0};
  return scene;
}

}  // namespace GameScripts::Game::Plot
