// The graded stat bars of the role cards.
//
// RoleProperty: one bar. Setup(type, value, hasAni) grades the value against the type's four
// thresholds (the grade is the first threshold above the value, 3 when it reaches every one), colours
// the fill with phaseColors[grade] and fills value / threshold[grade] (more than 1 draws a full bar).
// With an animation the fill tweens in 0.5 s and the label counts from the last shown value in
// 500 ms, 50 ms a step; without one both are set at once ("攻击: 120"). TrySetup animates and
// flashes the fill red twice, only when the value changed.
//
// RoleProperties: the attack, maximum-hp and move-speed bars of a unit, bound to its stat
// controllers and re-read every frame (a change animates). Move speed is stored a hundredfold and
// shown as floor(speed x 0.01).
//
// LeaderProperties: a leader's army attack and army hp bars; army hp adds the quality bonus
// generalQualityArmyHp[quality] when the character has a quality record. Re-read every frame.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
namespace GameScripts {
class PropertyControllerInt;
}
namespace GameScripts::UI {
class AlterImage;
}
namespace GameScripts::UI::Components {
class LeaderCharactereInfo;
}

namespace GameScripts::UI::Cards {

// The member names are the labels shown to the player.
enum class PropertyType : int { 攻击 = 0, 血量 = 1, 移速 = 2, 军团攻击 = 3, 军团血量 = 4 };
const char* ToText(PropertyType t);

class RoleProperty : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> textValue;
  eng::Ref<eng::ui::Image> ability;
  eng::Ref<AlterImage> alterImageType;  // optional
  static const std::array<std::array<int, 4>, 5> phases;

  void Setup(PropertyType type, int value, bool hasAni);
  void TrySetup(PropertyType type, int value);
  int Value() const { return _value; }
  // The grade of `value` against four ascending thresholds: the first index whose threshold is above
  // the value, the last index when it reaches them all.
  static int GetPhase(int value, const std::array<int, 4>& thresholds);
  static int GetMoveSpeed(int moveSpeed);
  // The fill fraction Setup gives (value / threshold of its grade).
  static float FillOf(PropertyType type, int value);

  // How many flashes were started (tests).
  int flashCount() const { return _flashes; }

 private:
  int _value = 0;
  int _flashes = 0;
};

class RoleProperties : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> textArmyBoss;
  eng::Ref<RoleProperty> attack, maxHp, moveSpeed, exp;

  void Setup(std::shared_ptr<PropertyControllerInt> attackStat, std::shared_ptr<PropertyControllerInt> maxHpStat,
             std::shared_ptr<PropertyControllerInt> moveSpeedStat);
  void Update() override;

 private:
  std::shared_ptr<PropertyControllerInt> _attack, _maxHp, _moveSpeed;
};

class LeaderProperties : public eng::Component {
 public:
  eng::Ref<RoleProperty> maxHp, attack;

  void Setup(std::shared_ptr<Components::LeaderCharactereInfo> info);
  void SetupProperty();
  void Update() override;
  // The army hp shown for a leader: its attached army hp plus its quality's bonus.
  static int ArmyHpOf(const Components::LeaderCharactereInfo& info);

 private:
  std::shared_ptr<Components::LeaderCharactereInfo> _info;
};

// Builders of the bars (the card templates use them). `width` is the bar's length in canvas units.
RoleProperty* BuildRoleProperty(const std::string& name, eng::GameObject* parent, float width);
RoleProperties* BuildRoleProperties(eng::GameObject* parent, float width);
LeaderProperties* BuildLeaderProperties(eng::GameObject* parent, float width);

}  // namespace GameScripts::UI::Cards
