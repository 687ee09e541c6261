// LineupCard: the lineup's mark on one of the shared role cards it stands on a board (the camp's
// army, general and leading-character cards, made from their registered templates and reached
// through battle/cards/RoleCardSeams.h). The mark tells which part the card plays in the lineup (a
// soldier of a squad, a general, or the lineup's leading character, whatever card shows him), keeps
// the record it shows and the general attribute the counter relations read, and lays the card out
// for a lane: the card's frame, name and buttons hidden, its figure, attribute badge and stat bars
// placed in a lane-sized rectangle (the rectangle drops are tested against).
//
// Duty and dragging are the card's own: a general's card is on duty when its general's state is
// OnState; the leading character's card always is. Drop points are world positions, as the cards
// report them at the end of a drag.
#pragma once
#include <memory>

#include "battle/cards/RoleCardSeams.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"
#include "run_screens/level/PreparationRules.h"

namespace GameScripts::Game {
class TalkBox;
}
namespace GameScripts::Game::GameUnit {
class Role;
}

namespace GameScripts::UI::Lineup {

using Components::ArmyCharacterInfo;
using Components::GeneralCharacterInfo;
using Components::LeaderCharactereInfo;

class LineupCard : public eng::Component {
 public:
  enum class Kind { Army, General, Player };
  static constexpr eng::Vec2 kLeaderSize{150, 200};
  static constexpr eng::Vec2 kSoldierSize{70, 130};

  Kind kind = Kind::General;
  std::shared_ptr<LeaderCharactereInfo> leader;   // general and leading-character cards
  std::shared_ptr<GeneralCharacterInfo> general;  // cards of a general record
  std::shared_ptr<ArmyCharacterInfo> army;        // soldier cards
  bool isMainRole = false;                        // the lineup's leading character
  AttributeType attribute = AttributeType::None;
  eng::Ref<eng::GameObject> badge;  // the attribute (leaders) or weapon (soldiers) badge

  // The shared card under the mark.
  Cards::ILeaderCard* leaderCard() const;
  Cards::IArmyCard* armyCard() const;
  Cards::IStageable* stageable() const;
  // The card's display unit, its look and its speech bubble (the unit's Role::talkBox, else the
  // card's own bubble).
  Game::GameUnit::Role* unit() const;
  Game::Character::BaseCharacter* character() const;
  Game::TalkBox* talkBox() const;
  eng::GameObject* roleProperties() const;
  eng::GameObject* weaponAttribute() const;

  bool IsOnStage() const;
  void IsOnStage(bool on);
  bool CanChange() const;
  void CanChange(bool value);
  int originIndex() const;
  void originIndex(int value);
  // The lineup's leading character / a general (by record, not by the kind of card showing it).
  bool IsPlayerHolder() const { return kind == Kind::Player; }
  bool IsGeneralHolder() const { return kind == Kind::General; }
  WeaponAttackType Weapon() const;
  // Whether the world point lies inside the card's rectangle.
  bool Contains(eng::Vec2 world) const;
  // Draws the card's figure at that order of its canvas's sorting layer.
  void ReOrder(int order);

  void LateUpdate() override;

  static LineupCard* Of(eng::GameObject* go);
  static LineupCard* Of(Cards::IStageable* card);
};

// The card of a leader (a general, or the lineup's leading character when `isPlayer`): a general
// card for a skeletal look, else a leading-character card. face: +1 right, -1 left.
LineupCard* CreateLeaderCard(eng::GameObject* parent, std::shared_ptr<LeaderCharactereInfo> info, bool isPlayer, int face,
                             int camp);
// One soldier of a squad.
LineupCard* CreateArmyCard(eng::GameObject* parent, std::shared_ptr<ArmyCharacterInfo> info, int face, int camp);

}  // namespace GameScripts::UI::Lineup
