// Role: the combat unit. Leading characters, generals, army soldiers and monsters are all units.
// A unit is a component on an object made from a unit template; it ties together its look
// (BaseCharacter), its combat body (BattleComp with hit points, camp and bar), its hit areas
// (AttackJudgment), its buffs, its controller (RoleController) and two state machines: the body
// machine `mainFsm` (actions in battle/states/) and the AI machine `aiFsm`.
//
// Set-up (Init) runs once, in eleven steps (see Role.cpp); CalculateProperties builds the layered
// stats from the upgrade row "4", the look's equipment, the record's attached bonuses and the
// player's talents. Steering is only ever the direction `Dir` (ignored while dirLocked) and the
// controller's pressed buttons; the body machine turns them into movement (UpdateMove).
//
// Damage pipeline (RoleCombat.cpp): strikes find colliders on the "HitBox" layer, the side rule
// filters them, OnAttackTarget computes floor(r x m x attack + extra) in single precision and
// hands the hit to the target's combat body, whose onHit brings the unit to OnHit (freeze, push,
// flight, death). Staggers and knock-downs come from OnHpChanged.
//
// Death is idempotent: Die runs once, a dead (invalid) unit takes no hits or heals and its hit box
// stays off. Hit points that reach 0 without a hit kill the unit too; a unit in flight dies when
// the flight lands, and the death push and the clearing of the body then run from the landing.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/unit/AttackJudgment.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/Camp.h"
#include "battle/unit/GameUnitBase.h"
#include "battle/unit/UnitForward.h"
#include "battle/unit/UnitTypes.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "data/tables/ReleaseObjTable.h"
#include "engine/rx/Subscription.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class Fsm;
class TextMesh;
class Text;
}  // namespace eng

namespace GameScripts::Game::GameUnit {

class BattleComp;
class AttackJudgment;
class RoleController;

class Role : public GameUnitBase {
 public:
  using BaseCharacter = Character::BaseCharacter;
  using CharacterInfoPtr = std::shared_ptr<UI::Components::CharacterInfo>;

  Role();
  ~Role() override;

  // ---- fields, in the order of the unit's data ----
  int agentId = 0;
  RoleProp prop;
  BattleComp* battleComp = nullptr;
  AttackJudgment* attackJudgment = nullptr;
  eng::BoxCollider2D* visualDetectBox = nullptr;
  eng::BoxCollider2D* highPriorityVisualDetectBox = nullptr;
  eng::BoxCollider2D* attackDetectBox = nullptr;
  eng::BoxCollider2D* meleeDetectBox = nullptr;
  eng::BoxCollider2D* gunDetectBox = nullptr;
  Buff::BuffManager* buffManager = nullptr;
  int battleRow = 0;
  int battleCol = 0;
  eng::Component* talkBox = nullptr;  // the story's speech bubble (its own module)
  eng::TextMesh* textRoleName = nullptr;
  eng::Ref<Role> targetBy;
  bool dirLocked = false;
  bool canDead = false;
  eng::GameObject* shadow = nullptr;
  BaseCharacter* character = nullptr;
  bool isPlayer = false;
  eng::Component* autoOrder = nullptr;  // the depth sorter of the battle map
  eng::Fsm* mainFsm = nullptr;
  eng::Fsm* aiFsm = nullptr;
  std::vector<eng::Component*> pauseComponets;
  bool isEndure = false;
  eng::TextMesh* flutterText = nullptr;  // template of the floating text (inactive child)
  eng::Vec3 flutterInitPos{0, 1.6f, 0};
  float gravity = 1;
  UnitEvent<Role*> onDead;

  // ---- set-up and properties ----
  void Init(int level, CharacterInfoPtr info, bool isMainRole, int initHp, int initAttack, int camp);
  void CalculateProperties();
  // The main camera's orthographic size x 0.25 (1 without a camera).
  static float MoveSpeedRatio();
  void ReCalculateProperties() {}
  bool Inited() const { return _inited; }

  eng::Vec2 Dir() const { return _dir; }
  void Dir(eng::Vec2 v) {
    if (!dirLocked) _dir = v;
  }
  bool UpdateMove(eng::Vec2 dir);
  bool IsMainRole() const { return _isMainRole; }
  const CharacterInfoPtr& CharacterInfo() const { return _characterInfo; }
  bool IsFarWeapon() const;
  // Asked by the searches, the strikes and the AI many times a frame: kept inline.
  bool IsDead() const { return attackJudgment && attackJudgment->Invalid(); }
  int Camp() const {
    if (battleComp && battleComp->campComp) return battleComp->campComp->Value();
    return _camp < 0 ? 0 : _camp;
  }
  int Level() const { return _level; }
  const OriginProp& originProp() const { return _originProp; }
  const std::map<int, float>& equipSignAffects() const { return _equipSignAffects; }
  bool InFlight() const { return !_hitFlyHandler.IsDisposed(); }
  int HitCount() const { return _hitCount; }
  int FreezeCount() const { return _freezeCount; }

  void Pause() override;
  void Resume() override;

  eng::Task<bool> Talk(std::string content);
  eng::Task<bool> MoveTo(eng::Vec2 target);
  void TalkFlutter(const std::string& content);

  // ---- damage, hits and death ----
  void Attack();
  void Attack(const std::vector<eng::Collider2D*>& hits, const AttackMove& move);
  void AttackTargets(const std::vector<eng::Collider2D*>& colliders, const AttackMove& move,
                     const std::string& attachBuffId, const std::string& audioName, float attackRatio);
  void ReleaseObjTouchTargets(const std::vector<eng::Collider2D*>& colliders, const std::string& audioName, bool isSelf,
                              const AutoGenerated::ReleaseObjTable::Line& releaseLine, eng::Vec2 attackCenter);
  int OnAttackTarget(Role* hit, const AttackMove& move, bool isSelf, const std::string& buffId, int attachDamage);
  void OnHealTarget(Role* target, int value, bool isSelf, const std::string& buffId);
  int Attack(BattleComp* hit, const AttackMove& move, int damage);
  void OnHitTarget(eng::GameObject* obj);
  void OnHit(int attack, int faceDirection, float hitPower, AttackMove move);
  void OnHpChanged(int oldValue, int value);
  void Die(int faceDirection);
  void DelayClearDeadBody();
  void ClearDeadBody();
  void HitOffset(int faceDirection, eng::Vec3 offset, std::function<void()> onMoveEnd = nullptr);
  void OnHitFreezeOver();
  // The look's equipment changed (only the look's new values are used).
  void OnEquipChanged();
  void Update() override;

  // The unit on a collider's object or its ancestors.
  static Role* FromCollider(eng::Collider2D* c);
  static Role* FromObject(eng::GameObject* g);
  // The side rule: isSelf true accepts only the attacker's own camp, false only other camps.
  static bool SideAccepts(const Role* attacker, const Role* target, bool isSelf);
  // floor(r x m x attack + extra), single precision; m = 2 for a crit.
  static int Damage(float ratio, bool crit, int attack, int attachDamage);

  void OnDestroy() override;

 private:
  void SubscribeLook();
  void UnsubscribeLook();
  void StartFlight(eng::Vec3 target, float ox, float height, std::function<void()> onMoveEnd);
  void EndFlight();
  void Land();
  void DeathPush();
  bool HpZero() const;

  eng::Vec2 _dir{0, 0};
  bool _isMainRole = false;
  bool _inited = false;
  OriginProp _originProp;
  CharacterInfoPtr _characterInfo;
  int _initHp = 0;
  int _initAttack = 0;
  int _level = 0;
  std::map<int, float> _equipSignAffects;  // EquipSign bits -> bonus ratio
  int _camp = -1;
  float _lastHitTime = 0;
  int _freezeCount = 0;
  eng::Subscription _hitFlyHandler;
  int _hitCount = 0;
  std::vector<bool> _originAiEnables;
  bool _hasOriginAiEnables = false;
  bool _dead = false;              // Die has run
  bool _checkDeath = false;        // hit points reached 0 outside a hit: die at the next frame
  bool _deathPushPending = false;  // died in flight: the death push waits for the landing
  int _deathSide = 1;
  int _lastHitSide = 1;
  float _freezeOverAt = -1;  // game time of the pending freeze end
  float _clearBodyAt = -1;   // game time of the pending body clearing
  // The running flight.
  std::function<eng::Vec3(float, eng::Vec3)> _flightStep;
  eng::Vec3 _flightTarget;
  float _flightStartY = 0;
  float _flightEndsBy = 0;
  std::function<void()> _flightEnd;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace GameScripts::Game::GameUnit
