// RoleController: the input surface of a unit. Whoever drives the unit (the player's joystick and
// buttons, the AI, story steps) only writes Role::Dir and the pressed-button flags `buttonType`;
// the body machine turns them into movement, jumps and skill releases. The controller also holds
// the follow target, the skill / weapon / skill-item controllers, the capture detector, the
// progress ring and the sign, and the AI's waypoints. A dead unit's controller disables itself
// for good (flags cleared, skills interrupted).
//
// WeaponController aims firearms while Attack is held: a two-handed firearm at face x 60 degrees,
// a one-handed one at face x 120; a bow switches the fire component off.
// SlaveDetect raises onSlave with the enemy standing stunned under its box once per
// `enterDuration` of standing on it; stepping off resets the time. A detector without listeners
// times nothing (its time starts with its first listener).
// RoleProgress shows the capture ring.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/unit/UnitForward.h"
#include "battle/unit/UnitTypes.h"
#include "engine/core/Object.h"
#include "foundation/widgets/OperateButtonType.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace eng
namespace GameScripts {
class CircleProgressRender;
}
namespace GameScripts::UI {
class AlterGameObject;
}

namespace GameScripts::Game::GameUnit {

class Role;
class Camp;
class RoleController;

// What the aiming needs of a layered-sprite rig (the look's rig provides it).
class IWeaponRig {
 public:
  virtual ~IWeaponRig() = default;
  virtual int RigWeaponType() const = 0;  // WeaponType: Bow 3, Firearms1H 4, Firearms2H 5
  virtual int RigState() const = 0;       // CharacterState: DeathB 6, DeathF 7
  virtual bool IsReady() const = 0;
  virtual int RigFace() const = 0;  // +1 right, -1 left
  virtual eng::Transform* RightArm() = 0;
  virtual eng::Component* FireComponent() = 0;
};

class WeaponController : public eng::Component {
 public:
  IWeaponRig* character = nullptr;
  std::unique_ptr<IWeaponRig> ownedRig;  // the adapter `character` points at, when made for the look
  void CheckAttack();
};

// The aim's view of a layered-sprite look's rig (null when the look is not layered).
std::unique_ptr<IWeaponRig> MakeWeaponRig(Character::BaseCharacter* look);

class SlaveDetect : public eng::Component {
 public:
  eng::Collider2D* slaveBox = nullptr;
  float enterDuration = 2.f;
  Camp* camp = nullptr;
  eng::Ref<RoleController> _enteredSlave;
  UnitEvent<RoleController*> onSlave;
  float _enterTime = 0;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClickSlave();
  // One detection step with the given frame time (Update uses the frame's).
  void Step(float dt);
};

class RoleProgress : public eng::Component {
 public:
  CircleProgressRender* progress = nullptr;
  // The ring's segments, lit clockwise from the top as the progress grows.
  std::vector<eng::SpriteRenderer*> dots;
  void Show(float value);
  void Hide();
  float Progress() const;

 private:
  float shown_ = 0;
};

class RoleController : public eng::Component {
 public:
  Role* role = nullptr;
  OperateButtonType buttonType = OperateButtonType::None;
  eng::Ref<Role> followTarget;
  RoleSkills::SkillController* skillController = nullptr;
  WeaponController* weaponController = nullptr;
  UI::AlterGameObject* alterSign = nullptr;  // 0 while capturing, 1 while knocked down, -1 none
  RoleProgress* roleProgress = nullptr;
  SlaveDetect* slaveDetect = nullptr;
  eng::Component* offense = nullptr;  // the AI's advance-to-enemy behaviour
  RoleSkills::PropController* propController = nullptr;
  std::vector<eng::Vec2> movePositions;
  eng::Ref<RoleController> catcher;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  void SetupFollowTarget(Role* target);
  void StartSlave();
  void Defeat();
  void Victory();
  void AddSkillItem(RoleSkills::RoleSkillBase* roleSkillBase, const std::string& defaultId);

  void AddButton(OperateButtonType f) { buttonType = buttonType | f; }
  void RemoveButton(OperateButtonType f) { buttonType = buttonType & ~f; }
  bool HasButton(OperateButtonType f) const { return HasFlag(buttonType, f); }
  void SetSign(int index);

 private:
  bool skillsSetUp_ = false;
};

// Holds the player's unit for the scene; no behaviour.
class Player : public eng::Component {
 public:
  Role* role = nullptr;
  RoleController* roleController = nullptr;
};

// The level battle's holder of both leading characters and the general places.
class RoleManager : public eng::Component {
 public:
  eng::Ref<RoleController> player;
  eng::Ref<RoleController> enemyPlayer;
  std::string generalTemplate;
  std::vector<eng::Vec2> generalPositions;
  std::vector<eng::Vec2> enemyGeneralPositions;
  void Init();
};

// Developer tool: on release of Tab the controller follows the first unit of the next camp
// ((own camp + 1) mod the number of camp roots); that unit's floating text shows who it is.
class RoleTargetSetter : public eng::Component {
 public:
  RoleController* roleController = nullptr;
  void Update() override;
};

}  // namespace GameScripts::Game::GameUnit
