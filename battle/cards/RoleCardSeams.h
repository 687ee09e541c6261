// The role cards as the screens below the camp see them.
//
// The cards themselves (army card, general card, leading-character card, their bars and badges)
// live with the camp screens (camp/cards/). The battle's heads-up, the battle preparation and its
// lineup board sit in lower modules, so they make a card from its registered template name and
// talk to it only through the interfaces below, found on the card object with FindCard:
//
//   auto* go = eng::Templates::Instantiate(Cards::kArmyHolderTemplate, parent);
//   auto* card = Cards::FindCard<Cards::IArmyCard>(go);
//   card->SetDisplayTotalTrainCount(false);
//   card->Setup(squad, FaceDirection::Right, 0);
//   card->BattleGeneratedCount(card->BattleGeneratedCount() + 1);
//
// Leader cards (general and leading-character cards) are IStageable: they can stand on a board of
// two containers (on duty, off duty) and report where they were dropped after a drag.
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rig/RigTypes.h"
#include "foundation/Handler.h"

namespace eng::ui {
class Button;
class RectTransform;
class Text;
}  // namespace eng::ui
namespace GameScripts::UI::Components {
class CharacterInfo;
}
namespace GameScripts::Game::GameUnit {
class RoleController;
}

namespace GameScripts::UI::Cards {

using FaceDirection = LayeredSprite::FaceDirection;

// Template names of the cards (registered by the camp module).
inline constexpr const char* kArmyHolderTemplate = "ArmyHolder";
inline constexpr const char* kGeneralHolderTemplate = "GeneralHolder";
inline constexpr const char* kPlayerHolderTemplate = "PlayerHolder";
inline constexpr const char* kGeneralRecruitItemTemplate = "GeneralRecruitItem";
inline constexpr const char* kGeneralCompTemplate = "GeneralComp";

class IStageable;
// A drag-end callback: the drop point (2D world position) and the dragged card.
using DragEndHandler = Handler<eng::Vec2, IStageable*>;

// A card that can stand on a board of two containers.
class IStageable {
 public:
  virtual ~IStageable() = default;
  virtual bool IsOnStage() const = 0;
  virtual void IsOnStage(bool value) = 0;
  virtual bool CanChange() const = 0;
  virtual void SubscribeDragEnd(DragEndHandler h) = 0;
  virtual void UnSubscribeDragEnd(const DragEndHandler& h) = 0;
  virtual void ClearDrageEndEvents() = 0;
  // The card's rectangle in the screen's layout (fetched once).
  virtual eng::ui::RectTransform* LayoutRect() = 0;
  virtual void originIndex(int value) = 0;
  virtual int originIndex() const = 0;
};

// What every card offers.
class IRoleCard {
 public:
  virtual ~IRoleCard() = default;
  // Binds a record; each card kind accepts its own kind of record (see the cards).
  virtual void Setup(std::shared_ptr<Components::CharacterInfo> info, FaceDirection face, int camp) = 0;
  // The controller of the card's live display unit (its Role is `->role`).
  virtual Game::GameUnit::RoleController* CardRole() const = 0;
  // The card's object and the parts a screen shows, hides or mirrors (null when the card has none).
  virtual eng::GameObject* CardObject() const = 0;
  virtual eng::GameObject* PropertiesObject() const = 0;  // the stat bars
  virtual eng::GameObject* AttributeObject() const = 0;   // the attribute badge
  virtual eng::ui::Text* NameText() const = 0;
  // Rebinds the stat bars to the display unit's current attack, maximum-hp and move-speed stats.
  virtual void RefreshProperties() = 0;
};

// The army squad card (one of the player's four squads).
class IArmyCard : public virtual IRoleCard {
 public:
  virtual int BattleGeneratedCount() const = 0;
  virtual void BattleGeneratedCount(int value) = 0;
  virtual void OnArmyCountChanged(int count) = 0;
  // When true (the default) the size label also shows the maximum squad size ("{0}/{1}").
  virtual void SetDisplayTotalTrainCount(bool value) = 0;
  virtual eng::ui::Button* TrainButton() const = 0;
  virtual eng::ui::Text* TrainText() const = 0;
  virtual eng::GameObject* NameInputObject() const = 0;
  virtual eng::GameObject* WeaponAttributeObject() const = 0;
};

// A general card or the leading character's card.
class ILeaderCard : public virtual IRoleCard, public IStageable {
 public:
  virtual bool IsPlayerCard() const = 0;
  virtual void CanChange(bool value) = 0;
  using IStageable::CanChange;
  virtual eng::ui::Button* InteractiveButton() const = 0;
  // The card's speech bubble (the story's TalkBox), null when the card has none.
  virtual eng::Component* TalkBoxComponent() const = 0;
};

// The first component of `go` that implements the card interface I (null when none).
template <class I>
I* FindCard(eng::GameObject* go) {
  return go ? go->GetComponent<I>() : nullptr;
}

}  // namespace GameScripts::UI::Cards
