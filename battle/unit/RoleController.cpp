/*
 * Carries out the per-frame work around a unit's controller: setting up skills, shutting down
 * after death, aiming while attack is held, timing a stunned enemy under the detector's box and
 * drawing progress. State is read from the unit's Role and from UnitIndex; results leave through
 * the state machines, the look, the weapon's arm or the onSlave event. The Tab helper at the end
 * only picks a new followTarget.
 */
#include "battle/unit/RoleController.h"

#include "battle/unit/UnitIndex.h"

#include "battle/character/BaseCharacter.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/Camp.h"
#include "battle/unit/Role.h"
#include "battle/unit/UnitSeams.h"
#include "battle/skill/BattleHooks.h"
#include "battle/skill/PropController.h"
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "foundation/components/Visuals.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace GameScripts::Game::GameUnit {

// ---- RoleController

void RoleController::Start() {
  // The flag is set before the call, so a repeated Start cannot set the skills up twice. Units
  // that are not the player's get no skills here.
  if (role && role->isPlayer && !skillsSetUp_) {
    skillsSetUp_ = true;
    UnitSkills::Setup(this, "10001", "10002");
  }
}

void RoleController::Update() {
  // Death is noticed by polling the invalid flag behind IsDead, not by a call from the unit.
  if (role && role->IsDead()) {
    setEnabled(false);
    buttonType = OperateButtonType::None;
    UnitSkills::InterruptAll(this);
  }
}

void RoleController::LateUpdate() {
  if (role && !role->IsDead() && HasButton(OperateButtonType::Attack) && weaponController)
    weaponController->CheckAttack();
}

void RoleController::OnDisable() {}

void RoleController::SetupFollowTarget(Role* target) { followTarget = eng::Ref<Role>(target); }

void RoleController::StartSlave() {
  // The capture pose.
  if (role && role->character) role->character->State(Character::CharacterState::Crouch);
}

void RoleController::Defeat() {
  // The AI machine is switched off before the event is sent, so that it stops steering while the
  // body machine reacts. Victory keeps the same order.
  if (role && role->aiFsm) role->aiFsm->setEnabled(false);
  if (role && role->mainFsm) role->mainFsm->SendEvent("Defeat");
}

void RoleController::Victory() {
  if (role && role->aiFsm) role->aiFsm->setEnabled(false);
  if (role && role->mainFsm) role->mainFsm->SendEvent("Victory");
}

void RoleController::AddSkillItem(RoleSkills::RoleSkillBase* roleSkillBase, const std::string& defaultId) {
  // The task is not awaited, so the caller must not count on the skill being in place when this
  // returns.
  if (propController) propController->AddUpgradeSkill(roleSkillBase, defaultId).Forget("AddSkillItem");
}

void RoleController::SetSign(int index) {
  if (alterSign) alterSign->Index(index);
}

// ---- WeaponController

void WeaponController::CheckAttack() {
  if (!character) return;
  // Only firearms and bows are aimed: the weapon (a field) is asked before the pose (a lookup on
  // the rig's animator), which only matters for them.
  int type = character->RigWeaponType();
  if (type != 3 && type != 4 && type != 5) return;
  int state = character->RigState();
  // In either death pose the arm and the fire component stay as they were.
  if (state == 6 || state == 7) return;
  if (type == 5 || type == 4) {
    if (auto* fire = character->FireComponent()) fire->setEnabled(true);
    if (character->IsReady())
      if (auto* arm = character->RightArm()) arm->setRotation((float)character->RigFace() * (type == 5 ? 60.f : 120.f));
  } else if (type == 3) {
    if (auto* fire = character->FireComponent()) fire->setEnabled(false);
  }
}

// ---- SlaveDetect

void SlaveDetect::Update() { Step(eng::Time::deltaTime()); }
// Together with OnDisable this makes a re-enabled detector start from zero, with no remembered
// unit for OnClickSlave to raise.
void SlaveDetect::OnEnable() { _enterTime = 0; }
void SlaveDetect::OnDisable() { _enteredSlave.reset(); }

void SlaveDetect::Step(float dt) {
  // Nobody to tell (only the leader listens, while it stands): nothing is timed, and the search
  // every other standing unit would make each frame is not made.
  if (!onSlave.HasSubscribers()) {
    _enteredSlave.reset();
    _enterTime = 0;
    return;
  }
  // Only a stunned unit's hit box lies on the capture layer: the unit index knows them all.
  static thread_local std::vector<UnitIndex::Stunned> hits;
  // The buffer is shared by all detectors on the thread. StunnedIn clears it too, but that call
  // may be skipped below, and another detector's hits would then be read as this one's.
  hits.clear();
  // The layer test comes before bounds(), so while no enabled hit box lies on the capture layer,
  // neither the box nor the search costs anything.
  if (slaveBox && slaveBox->isActiveAndEnabled() && UnitIndex::AnyHitBoxOn(Layers::SLAVE_BOX_INT))
    UnitIndex::StunnedIn(slaveBox->bounds(), hits);
  if (hits.empty()) {
    _enteredSlave.reset();
    _enterTime = 0;
    return;
  }
  const UnitIndex::Stunned* found = nullptr;
  // Hits come in creation order, so the oldest matching unit wins. Camps are compared by their
  // present values; a hit without a Camp is skipped, and a detector without one accepts any hit
  // that has one.
  for (auto& h : hits) {
    if (h.camp && (!camp || h.camp->Value() != camp->Value())) {
      found = &h;
      break;
    }
  }
  if (!found) return;
  _enteredSlave = eng::Ref<RoleController>(found->controller);
  _enterTime += dt;
  // The comparison is strict: with enterDuration 2 and steps of 0.5, the fourth step reaches 2.0
  // and raises nothing, the fifth raises the event. The time is zeroed first, so the next round
  // starts afresh.
  if (_enterTime > enterDuration) {
    _enterTime = 0;
    if (auto* s = _enteredSlave.get()) onSlave.Invoke(s);
  }
}

// Raises the event at once for the remembered unit, without waiting for the timer or resetting it.
void SlaveDetect::OnClickSlave() {
  if (auto* s = _enteredSlave.get())
    if (onSlave.HasSubscribers()) onSlave.Invoke(s);
}

// ---- RoleProgress

void RoleProgress::Show(float value) {
  if (gameObject()) gameObject()->SetActive(true);
  shown_ = value;
  if (progress) progress->RadialProgress(value);
  // The small addition keeps a product that rounding left just under a whole number from losing a
  // dot. With 8 dots, 0.5 gives 4.0001 and lights 4. Only the dots use the clamped value; the ring
  // gets it as passed.
  int lit = (int)std::floor(std::clamp(value, 0.f, 1.f) * (float)dots.size() + 1e-4f);
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->color = (int)i < lit ? eng::Color::Rgb(0x7C, 0xE0, 0x6A) : eng::Color{1, 1, 1, 0.35f};
}

void RoleProgress::Hide() {
  if (gameObject()) gameObject()->SetActive(false);
}

// Without a ring, the value last given to Show is answered instead.
float RoleProgress::Progress() const { return progress ? progress->Progress() : shown_; }

// ---- RoleManager, RoleTargetSetter

void RoleManager::Init() {
  if (gameObject()) gameObject()->SetActive(true);
}

void RoleTargetSetter::Update() {
  if (!eng::Input::GetKeyUp(eng::Key::Tab)) return;
  // An assigned controller takes precedence over the one on the same object.
  RoleController* rc = roleController ? roleController : GetComponent<RoleController>();
  Role* self = rc ? rc->role : nullptr;
  if (!self) return;
  eng::GameObject* first = RoleSkills::BattleHooks::NextSideFirst(self->Camp());
  Role* target = first ? first->GetComponent<Role>() : nullptr;
  if (!target) {
    eng::Log::Info("target setter: nobody on the next side");
    return;
  }
  rc->SetupFollowTarget(target);
  target->TalkFlutter("被盯上了！");  // the player sees whom the leader now goes for
  eng::Log::Info("target setter: following " + target->gameObject()->name);
}

}  // namespace GameScripts::Game::GameUnit
