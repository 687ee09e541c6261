/*
 * Turns steering and pressed buttons into movement, jumps, skill releases and captures, and times
 * the stagger, knock-down and flight of a unit. Actions reach the unit through the controller that
 * OnAwake stores: role() gives the body and look() the picture, and either may be null, hence the
 * guards. A change of state is requested by sending an event, and the graph picks the next state.
 * Hit, HitDown and Slave take things over on entry, such as the AI, the hit-box layer or the
 * captive's catcher, and give them back on exit, so those steps must stay paired.
 */
#include "battle/states/RoleStates.h"

#include <cmath>

#include "battle/character/BaseCharacter.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/Camp.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitSeams.h"
#include "data/ConstData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GlobalScript.h"
#include "foundation/Layers.h"
#include "foundation/ObjectPool.h"
#include "foundation/EventBus.h"
#include "foundation/sound/SoundManager.h"

namespace StateMachine::Actions::Role {

namespace GU = GameScripts::Game::GameUnit;
using GameScripts::Layers;
using GameScripts::OperateButtonType;
using GameScripts::PropertyChangeType;
using LayeredSprite::CharacterState;
using LayeredSprite::FaceDirection;

namespace {
const GameScripts::GameData::ConstData& K() { return GameScripts::GameData::ConstData::Instance(); }

// An empty name means no sound, and without a GlobalScript or sound manager the call does nothing.
void PlaySound(const std::string& name, float volume) {
  if (name.empty()) return;
  if (auto* gs = GameScripts::GlobalScript::Instance())
    if (auto* sm = gs->soundManager.get()) sm->PlayAudio(name, true, volume);
}
bool SoundPlaying(const std::string& name) {
  if (auto* gs = GameScripts::GlobalScript::Instance())
    if (auto* sm = gs->soundManager.get()) return sm->IsPlaying(name);
  return false;
}
// Compares with zero only: 0.000001 counts as zero, 0.001 does not.
bool Approximately(float v) { return std::fabs(v) < 1e-5f; }

// CheckAttack looks for the HitBox layer only, so moving the box to another layer takes the unit
// out of its reach while the collider stays enabled.
void SetHitBoxLayer(Unit* r, int layer) {
  if (r && r->attackJudgment && r->attackJudgment->hitBox) r->attackJudgment->hitBox->gameObject()->layer = layer;
}
void EnableAi(Unit* r, bool on) {
  if (r && r->aiFsm) r->aiFsm->setEnabled(on);
}
// While the body is disabled, BattleComp::UpdateMove refuses to move it, whatever the steering
// says.
void EnableBody(Unit* r, bool on) {
  if (r && r->battleComp) r->battleComp->setEnabled(on);
}
void StopBody(Unit* r) {
  if (r && r->battleComp) r->battleComp->StopMove();
}
}  // namespace

// ---- shared

void RoleState::OnAwake() { _roleController = ObjectAs<UnitController>("roleControllerObject"); }

Unit* RoleState::role() const { return _roleController ? _roleController->role : nullptr; }
GameScripts::Game::Character::BaseCharacter* RoleState::look() const {
  auto* r = role();
  return r ? r->character : nullptr;
}
// Without a unit context the game counts as running.
bool RoleState::Paused() const { return GU::UnitContext::Exists() && GU::UnitContext::IsPaused(); }
// A missing unit counts as standing still, so Idle stays put and Move falls back to Idle.
bool RoleState::DirZero() const {
  auto* r = role();
  if (!r) return true;
  return Approximately(r->Dir().x) && Approximately(r->Dir().y);
}
void RoleState::ZeroDir() const {
  if (auto* r = role()) r->Dir({0, 0});
}
void RoleState::CheckJump() {
  if (_roleController && _roleController->HasButton(OperateButtonType::Jump)) SendEvent("Jump");
}
void RoleState::CheckOperate() {
  if (_roleController) GU::UnitSkills::CheckSkillRelease(_roleController);
}
bool RoleState::UpdateMove() {
  auto* r = role();
  return r ? r->UpdateMove(r->Dir()) : false;
}

// ---- Idle

void Idle::OnEnter() {
  if (Paused()) {
    ZeroDir();
    return;
  }
  if (auto* l = look()) l->State(CharacterState::Idle);
  if (_roleController && _roleController->slaveDetect) _roleController->slaveDetect->setEnabled(true);
  // Only the player listens for captives. subscribed_ keeps the handler from being added twice and
  // tells OnExit whether there is one to remove.
  if (role() && role()->isPlayer && _roleController && _roleController->slaveDetect && !subscribed_) {
    _roleController->slaveDetect->onSlave.Add(GameScripts::Handler<UnitController*>(this, &Idle::OnSlave));
    subscribed_ = true;
  }
  InputCheck();
}

void Idle::OnUpdate() {
  // Repeated on every paused frame: steering given during the pause must not become a move when it
  // ends, and the rigid body would otherwise keep its last velocity.
  if (Paused()) {
    ZeroDir();
    StopBody(role());
    if (auto* l = look()) l->State(CharacterState::Idle);
    return;
  }
  InputCheck();
}

void Idle::OnExit() {
  if (_roleController && _roleController->slaveDetect) {
    _roleController->slaveDetect->setEnabled(false);
    // Handlers are matched by object and method, so a newly built one removes the one added on
    // entry.
    if (subscribed_) _roleController->slaveDetect->onSlave.Remove(GameScripts::Handler<UnitController*>(this, &Idle::OnSlave));
  }
  subscribed_ = false;
}

// Buttons are read here only while standing still. With steering, Move takes over and its own
// InputCheck reads them, skills before jump.
void Idle::InputCheck() {
  if (DirZero()) {
    CheckJump();
    CheckOperate();
  } else {
    SendEvent("Move");
  }
}

void Idle::OnSlave(UnitController* enemy) {
  if (!_roleController || GU::UnitSkills::IsCasting(_roleController)) return;
  // Stored before the event goes out, because the capture state looks up its target as soon as it
  // is entered.
  fsm().SetComponent(slaveTarget, enemy);
  SendEvent("Slave");
}

// ---- Move

void Move::OnEnter() {
  if (auto* l = look()) l->State(CharacterState::Run);
  // Speed changes filed under Attack or SkillIncrease end here, before the first step of the run.
  if (auto* r = role())
    if (r->prop.moveSpeed) r->prop.moveSpeed->Removes({PropertyChangeType::Attack, PropertyChangeType::SkillIncrease});
  InputCheck();
  if (_roleController) GU::UnitSkills::SetEnabled(_roleController, true);
}

void Move::OnUpdate() {
  // Only steering is cleared here; the body's velocity is zeroed by Idle's paused update.
  if (Paused()) {
    ZeroDir();
    SendEvent("Idle");
    return;
  }
  // Runs before the input check, so a zero direction still reaches the body before Idle takes
  // over; Idle stops the body itself only while paused.
  UpdateMove();
  InputCheck();
  if (auto* l = look()) l->FixState();
}

void Move::InputCheck() {
  if (DirZero()) {
    SendEvent("Idle");
  } else {
    CheckOperate();
    CheckJump();
  }
}

// ---- Jump

void Jump::OnEnter() {
  // Only the picture's local height changes in a jump; the unit's own position stays on the
  // ground. With the defaults (10, -40) it peaks near 1.35 after 0.25 s and lands after about 0.51
  // s.
  _currentSpeed = Float("initSpeed", 10.f);
  if (auto* l = look()) {
    l->State(CharacterState::Jump);
    // Starting above zero keeps the landing test from firing on a frame whose delta time is 0.
    l->gameObject()->transform().localPosition.y = 0.1f;
  }
  PlaySound(K().audio_player_jump, 0.5f);
}

void Jump::OnUpdate() {
  float dt = eng::Time::deltaTime();
  auto* l = look();
  // Height uses the speed from before this frame's acceleration: at dt 0.02 the first step goes
  // from 0.1 to 0.3, then the speed drops to 9.2.
  if (l) l->gameObject()->transform().localPosition.y += _currentSpeed * dt;
  _currentSpeed += Float("acceleration", -40.f) * dt;
  UpdateMove();
  CheckOperate();
  if (!l) return;
  auto& p = l->gameObject()->transform().localPosition;
  if (p.y > 0) return;
  // Removes the overshoot of the last step, so the picture never rests below the ground.
  p.y = 0;
  SendEvent(DirZero() ? "Idle" : "Move");
}

// ---- Hit (the stagger)

void Hit::OnEnter() {
  auto* r = role();
  if (_roleController) GU::UnitSkills::InterruptAll(_roleController);
  // The player's AI is left alone here, whereas HitDown switches it off for every unit.
  if (r && !r->isPlayer) EnableAi(r, false);
  EnableBody(r, false);
  ZeroDir();
  // Drops the pending press so that it is not acted on once the stagger ends.
  if (_roleController) _roleController->buttonType = OperateButtonType::None;
  StopBody(r);
  SetHitBoxLayer(r, Layers::SLAVE_BOX_INT);
  if (auto* l = look()) l->State(CharacterState::DeathF);
  _time = 0;
  _freezeStarted = true;
}

void Hit::OnUpdate() {
  // Cleared when the time is up, so FINISHED is sent once per entry.
  if (!_freezeStarted) return;
  _time += eng::Time::deltaTime();
  if (_time > K().hitDuration) {
    _freezeStarted = false;
    _time = 0;
    SendEvent("FINISHED");
  }
}

void Hit::OnExit() {
  auto* r = role();
  // A unit that died while staggered keeps its AI and body off; the hit-box layer is restored
  // either way.
  if (r && !r->isPlayer && !r->IsDead()) EnableAi(r, true);
  if (r && !r->IsDead()) EnableBody(r, true);
  SetHitBoxLayer(r, Layers::HIT_BOX_INT);
  _freezeStarted = false;
}

// ---- HitDown (the knock-down)

void HitDown::OnEnter() {
  auto* r = role();
  if (_roleController) GU::UnitSkills::InterruptAll(_roleController);
  EnableAi(r, false);
  ZeroDir();
  if (_roleController) _roleController->buttonType = OperateButtonType::None;
  StopBody(r);
  if (auto* l = look()) l->State(l->Face() == FaceDirection::Left ? CharacterState::DeathF : CharacterState::DeathB);
  SetHitBoxLayer(r, Layers::SLAVE_BOX_INT);
  if (_roleController) _roleController->SetSign(1);
  _time = 0;
  duration = HitDownDuration(Float("duration", K().hitdownDuration));
}

void HitDown::OnUpdate() {
  // The clock stands still while a catcher holds the unit. With a duration of 3 s, a unit caught
  // after 1 s still has 2 s to lie if the capture is broken off.
  if (_roleController && _roleController->catcher) return;
  _time += eng::Time::deltaTime();
  if (_time > duration) SendEvent("FINISHED");
}

void HitDown::OnExit() {
  auto* r = role();
  if (r && !r->IsDead()) EnableAi(r, true);
  SetHitBoxLayer(r, Layers::HIT_BOX_INT);
  if (_roleController) _roleController->SetSign(-1);
}

float HitDownDuration(float graphValue) {
  // The player's talent is asked for whichever unit is down, and it replaces the graph's value:
  // constant 3, talent 2 and graph 4 give 5, not 6.
  if (auto v = GU::PlayerTalentValue("霸气光环之冥冥定数")) return K().hitdownDuration + (float)*v;
  return graphValue;
}

// ---- HitFly

void HitFly::OnEnter() {
  auto* r = role();
  EnableBody(r, false);
  if (_roleController) _roleController->buttonType = OperateButtonType::None;
  if (auto* l = look()) l->State(eng::Random::Range(0, 2) == 0 ? CharacterState::DeathB : CharacterState::DeathF);
  _startTime = GU::UnitContext::SceneTime();
  _startY = r ? r->gameObject()->transform().localPosition.y : 0.f;
}

void HitFly::OnUpdate() {
  auto* r = role();
  // A dead unit never finishes its flight, so it does not get up.
  if (r && r->IsDead()) return;
  if (GU::UnitContext::SceneTime() - _startTime > 1.3f) SendEvent("FINISHED");
}

// ---- GetUp

void GetUp::OnEnter() {
  auto* r = role();
  if (auto* l = look()) l->State(CharacterState::Idle);
  // HitFly has no exit step, so the body it disabled comes back here, at the start of the get-up
  // second.
  if (r && !r->IsDead()) EnableBody(r, true);
  _startTime = GU::UnitContext::SceneTime();
}

void GetUp::OnUpdate() {
  if (GU::UnitContext::SceneTime() - _startTime > 1.f) SendEvent("FINISHED");
}

// ---- Die, Victory, Defeat, Offense

void Die::OnEnter() {
  // No event is sent from this state; leaving it is up to others.
  ZeroDir();
  EnableBody(role(), false);
  if (_roleController) {
    _roleController->buttonType = OperateButtonType::None;
    _roleController->followTarget.reset();
  }
}

void Victory::OnEnter() {
  ZeroDir();
  if (_roleController) _roleController->buttonType = OperateButtonType::None;
  StopBody(role());
  if (auto* l = look()) l->Victory();
}
void Victory::OnUpdate() {
  // Repeated each frame because steering and buttons can be written again after entry.
  ZeroDir();
  if (_roleController) _roleController->buttonType = OperateButtonType::None;
  StopBody(role());
}

void Defeat::OnEnter() {
  if (auto* l = look()) l->Defeat();
  ZeroDir();
}
void Defeat::OnUpdate() { ZeroDir(); }

void Offense::OnUpdate() {
  auto* r = role();
  if (!r || !_roleController) return;
  float x = _roleController->gameObject()->transform().localPosition.x;
  // Steering is the signed distance, not a unit vector: targetX 5 at x 2 gives 3, shrinking to 0
  // on arrival. Nothing is moved here.
  r->Dir({Float("targetX") - x, 0});
}

// ---- Slave (the player's capture of a knocked-down enemy)

float SlaveDuration() {
  float d = K().slaveDuration;
  // The talent is in milliseconds: a value of 500 adds 0.5 s.
  if (auto v = GU::PlayerTalentValue("霸气光环之弃暗投明")) d += (float)*v * 0.001f;
  return d;
}

void Slave::OnEnter() {
  startTime = eng::Time::time();
  _targetController = nullptr;
  if (auto* t = ObjectAs<UnitController>("target")) {
    _targetController = t;
    // Holds the target's HitDown clock until OnExit resets it, so the enemy cannot rise in
    // mid-capture.
    t->catcher = eng::Ref<UnitController>(_roleController);
  }
  if (_roleController) {
    _roleController->StartSlave();
    _roleController->SetSign(0);
    if (_roleController->roleProgress) _roleController->roleProgress->Show(0);
  }
  ZeroDir();
  PlaySound(K().audio_slave, 0.5f);
  duration = SlaveDuration();
}

void Slave::OnUpdate() {
  // Steering or casting breaks off the capture before progress is looked at, so neither can
  // complete it.
  if (!DirZero()) {
    SendEvent("Move");
    return;
  }
  if (_roleController && GU::UnitSkills::IsCasting(_roleController)) {
    SendEvent("Idle");
    return;
  }
  if (!SoundPlaying(K().audio_slave)) PlaySound(K().audio_slave, 0.5f);
  // A duration of 0 or less counts as complete, which also avoids dividing by zero.
  float p = duration > 0 ? (eng::Time::time() - startTime) / duration : 1.f;
  if (_roleController && _roleController->roleProgress) _roleController->roleProgress->Show(p);
  float shown = _roleController && _roleController->roleProgress ? _roleController->roleProgress->Progress() : p;
  bool targetDown = false;
  // A target that is gone or has left HitDown ends the capture early.
  if (_targetController && _targetController->role && _targetController->role->mainFsm)
    targetDown = _targetController->role->mainFsm->ActiveStateName() == "HitDown";
  if (shown >= 1.f || !targetDown) SendEvent("FINISHED");
}

void Slave::OnExit() {
  if (_roleController) _roleController->SetSign(-1);
  auto* target = _targetController;
  if (target) target->catcher.reset();
  // Success and cancellation both leave through here; the bar's progress tells them apart, so it
  // must be read before Hide.
  bool completed = _roleController && _roleController->roleProgress && _roleController->roleProgress->Progress() >= 1.f;
  // A target that died meanwhile is released but does not change sides.
  if (completed && target && target->role && !target->role->IsDead() && target->role->battleComp) {
    int camp = role() ? role()->Camp() : 0;
    target->role->battleComp->ChangeCamp(camp);
    GameScripts::EventBus::Emit(GameScripts::EventBus::onRoleSlaved, camp);
    target->SetSign(-1);
    if (auto* fx = GameScripts::ObjectPool::Spawn("slaveEffect", nullptr,
                                                  _roleController->gameObject()->transform().localPosition)) {
      if (auto* sr = fx->GetComponentInChildren<eng::SpriteRenderer>(true))
        if (auto* l = look()) sr->sortingOrder = l->SortingOrder();
    }
  }
  if (_roleController && _roleController->roleProgress) _roleController->roleProgress->Hide();
  _targetController = nullptr;
}

// ---- registration

void RegisterRoleStates() {
  // Each factory call makes a new action, so timers and targets are not shared between machines.
  // The names must match the types used in the graph data.
  eng::FsmActions::Register("Role.Idle", [] { return std::make_unique<Idle>(); });
  eng::FsmActions::Register("Role.Move", [] { return std::make_unique<Move>(); });
  eng::FsmActions::Register("Role.Jump", [] { return std::make_unique<Jump>(); });
  eng::FsmActions::Register("Role.Skill", [] { return std::make_unique<Skill>(); });
  eng::FsmActions::Register("Role.Hit", [] { return std::make_unique<Hit>(); });
  eng::FsmActions::Register("Role.HitDown", [] { return std::make_unique<HitDown>(); });
  eng::FsmActions::Register("Role.HitFly", [] { return std::make_unique<HitFly>(); });
  eng::FsmActions::Register("Role.GetUp", [] { return std::make_unique<GetUp>(); });
  eng::FsmActions::Register("Role.Die", [] { return std::make_unique<Die>(); });
  eng::FsmActions::Register("Role.Victory", [] { return std::make_unique<Victory>(); });
  eng::FsmActions::Register("Role.Defeat", [] { return std::make_unique<Defeat>(); });
  eng::FsmActions::Register("Role.Offense", [] { return std::make_unique<Offense>(); });
  eng::FsmActions::Register("Role.Slave", [] { return std::make_unique<Slave>(); });
}

}  // namespace StateMachine::Actions::Role
