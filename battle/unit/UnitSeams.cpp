// The unit's calls into the battle context, the skill controller and the buff manager.
#include "battle/unit/UnitSeams.h"

#include "battle/buff/BuffManager.h"
#include "battle/buff/BuffViewer.h"
#include "battle/character/BaseCharacter.h"
#include "battle/character/LookFactory.h"
#include "battle/map/AutoOrder.h"
#include "battle/map/GameCamera.h"
#include "battle/map/GameMap.h"
#include "battle/map/MapController.h"
#include "engine/physics/Collider2D.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/scene/GameScene.h"
#include "battle/skill/SkillController.h"
#include "battle/skill/SkillTemplates.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/StandInLook.h"
#include "data/managers/GameData.h"
#include "data/records/Talent.h"
#include "data/managers/TalentDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "data/rules/TalentValue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace GameScripts::Game::GameUnit {

namespace UnitTalk {
// Empty until set; BuildUnit tests it for each unit it builds, so units built before then keep a
// null talkBox.
std::function<eng::Component*(eng::GameObject* unit, float height)> makeTalkBox;
}

namespace UnitContext {
namespace {
// Looked up afresh on every call and null outside a battle, so callers here test it before use.
Game::GameScene* Scene() { return Game::GameScene::instance; }
}  // namespace
bool Exists() { return Scene() != nullptr; }
bool IsPaused() { return Scene() && Scene()->IsPaused; }
RoleController* PlayerController() {
  auto* s = Scene();
  // The cast also gives null when the scene's player is some other component type.
  return s ? dynamic_cast<RoleController*>(s->player.get()) : nullptr;
}
eng::GameObject* DeadBodyRoot() { return Scene() ? Scene()->deadBodyRoot.get() : nullptr; }
bool CheckVictory() { return Scene() && Scene()->CheckVictory(); }
void DropTreasure(int quality, eng::Vec3 pos) {
  if (auto* s = Scene()) s->DropTreasure(pos.xy(), quality);
}
float CameraWidth() {
  auto* s = Scene();
  auto* cam = s ? s->gameCamera.get() : nullptr;
  // A missing camera or a zero-width rectangle gives 1e6, so pushes that bounce off 1 .. width - 1
  // meet no right wall within reach.
  return cam && cam->Rect().w > 0 ? cam->Rect().w : 1e6f;
}
void ShakeCamera() {
  if (auto* s = Scene())
    if (auto* cam = s->gameCamera.get()) cam->Shake();
}
void SetDepthOrder(Role* role, int order) {
  if (!role) return;
  // A unit with an AutoOrder gets its depth through that component; the look is reordered directly
  // only when there is none.
  if (auto* ao = dynamic_cast<Game::AutoOrder*>(role->autoOrder)) ao->SetOrder(order);
  else if (role->character) role->character->ReOrder("Default", order);
}
float SceneTime() { return eng::Time::timeSinceLevelLoad(); }
bool IsBattleScene() { return Scene() != nullptr; }

namespace {
// The map controller of a battle with a map, and the unit's hit box as it stands now.
Game::MapController* FieldOf(const Role* role, eng::Rect& box) {
  auto* s = Scene();
  auto* mc = s ? s->mapController.get() : nullptr;
  // Returning here leaves `box` unwritten, so callers may read it only after a non-null result.
  if (!mc || !mc->Map || mc->area.w <= 0 || !role || !role->attackJudgment || !role->attackJudgment->hitBox)
    return nullptr;
  box = role->attackJudgment->hitBox->bounds();
  // A box flat on one axis still counts; only one with neither width nor height is treated as no
  // box.
  return box.w > 0 || box.h > 0 ? mc : nullptr;
}
}  // namespace

eng::Vec2 LimitVelocity(const Role* role, eng::Vec2 velocity) {
  float dt = eng::Time::deltaTime();
  eng::Rect box;
  // The dt test keeps the divisions at the end from dividing by zero; a step without time returns
  // the velocity as it came.
  auto* mc = dt > 0 ? FieldOf(role, box) : nullptr;
  if (!mc) return velocity;
  // The limit works on distances, so velocity becomes one step's move and is turned back
  // afterwards. At 5 units a second and dt 0.02 the move is 0.1; if only 0.04 is allowed, the
  // result is 0.04 / 0.02 = 2.
  eng::Vec2 want = velocity * dt;
  eng::Vec2 step = mc->LimitMove(box, want);
  if (role->isPlayer && step.x != want.x) {
    // Told once per battle and edge, so a run can see the leader held at the border.
    static const void* scene = nullptr;
    // A bit set: 1 for the left edge, 2 for the right, 3 once both have been logged. A different
    // scene pointer clears it.
    static int edges = 0;
    if (scene != Scene()) scene = Scene(), edges = 0;
    int edge = want.x > 0 ? 2 : 1;
    if (!(edges & edge)) {
      edges |= edge;
      eng::Log::Info(std::string("battle: the leading character stops at the field's ") +
                     (edge == 2 ? "right" : "left") + " edge");
    }
  }
  return {step.x / dt, step.y / dt};
}

void KeepOnField(Role* role) {
  eng::Rect box;
  auto* mc = FieldOf(role, box);
  if (!mc) return;
  eng::Vec2 shift = mc->BackInside(box);
  // A unit already inside leaves its transform unwritten.
  if (shift.x == 0 && shift.y == 0) return;
  auto& t = role->gameObject()->transform();
  eng::Vec3 p = t.position();
  t.setPosition({p.x + shift.x, p.y + shift.y, p.z});
}
}  // namespace UnitContext

namespace UnitSkills {
void Setup(RoleController* c, const std::string& skill2, const std::string& skill3) {
  if (c && c->skillController) c->skillController->Setup(skill2, skill3);
}
void InterruptAll(RoleController* c) {
  if (c && c->skillController) c->skillController->InterruptAll();
}
void CheckSkillRelease(RoleController* c) {
  if (c && c->skillController) c->skillController->CheckSkillRelease();
}
bool IsCasting(const RoleController* c) { return c && c->skillController && c->skillController->IsCasting(); }
void SetEnabled(RoleController* c, bool enabled) {
  if (c && c->skillController) c->skillController->setEnabled(enabled);
}
void BuildParts(RoleController* c, bool skeletal, bool leader) {
  if (!c) return;
  eng::GameObject* unit = c->gameObject();
  // Until this is set, the calls above do nothing and IsCasting answers false.
  c->skillController = RoleSkills::BuildSkillSlots(unit, skeletal);
  if (leader) c->propController = RoleSkills::BuildPropController(unit);
  // Needs c->role already assigned, as BuildUnit does before calling; otherwise the buff parts are
  // not built and AddBuff has no manager to reach.
  if (c->role) c->role->buffManager = Buff::BuildBuffParts(unit);
}
}  // namespace UnitSkills

std::optional<int> PlayerTalentValue(const std::string& id) {
  auto* root = GameData::PlayerRoot::Get();
  if (!root || !root->talentDataManager) return std::nullopt;
  auto t = root->talentDataManager->GetTalent(id);
  // An owned but still locked talent answers nothing, the same as one the player lacks, so callers
  // can't confuse it with a value of 0.
  if (!t || !t->IsUnlocked()) return std::nullopt;
  return GameData::OwnedTalentValue(root->talentDataManager.get(), id);
}

bool IsLayeredLook(const Character::BaseCharacter* look) {
  if (auto* s = dynamic_cast<const StandInLook*>(look)) return !s->skeletal;
  return Character::IsLayeredSpriteLook(look);
}

namespace UnitLooks {
Character::BaseCharacter* Create(eng::GameObject* parent, bool skeletal) {
  return Character::CreateLook(parent, skeletal);
}
}  // namespace UnitLooks

namespace UnitBuffs {
void AddBuff(Role* target, const std::string& buffId) {
  if (target && target->buffManager) target->buffManager->AddBuff(buffId);
}
}

}  // namespace GameScripts::Game::GameUnit
