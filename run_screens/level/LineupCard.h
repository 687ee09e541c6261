// LineupCard: one card of the lineup board: a general, the leading character or one soldier of a
// squad, standing as its live look with its name, its attribute (or weapon) badge and a small stat
// panel. General and leading-character cards can be dragged: a copy of the look follows the
// pointer, and at the end of the drag every subscribed callback hears the drop point and the card.
//
// Duty: a general card is on duty when its general's state is OnState (setting it writes the
// state); the leading character's card is always on duty. `canChange` gates dragging and being a
// drop target. The card's look carries a speech bubble (the leading characters' exchange).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"
#include "run_screens/level/PreparationRules.h"

namespace eng::ui {
class Text;
}
namespace GameScripts::Game {
class TalkBox;
}

namespace GameScripts::UI::Lineup {

using Components::ArmyCharacterInfo;
using Components::GeneralCharacterInfo;
using Components::LeaderCharactereInfo;

class LineupCard : public eng::Component,
                   public eng::ui::IBeginDragHandler,
                   public eng::ui::IDragHandler,
                   public eng::ui::IEndDragHandler {
 public:
  enum class Kind { Army, General, Player };
  using DragEnd = std::function<void(eng::Vec2 screenPos, LineupCard* card)>;

  Kind kind = Kind::General;
  std::shared_ptr<LeaderCharactereInfo> leader;  // general and player cards
  std::shared_ptr<GeneralCharacterInfo> general;  // general cards of a general record
  std::shared_ptr<ArmyCharacterInfo> army;        // soldier cards
  int originIndex = -1;
  bool canChange = false;
  bool isMainRole = false;
  AttributeType attribute = AttributeType::None;
  eng::Ref<eng::GameObject> roleProperties;  // the stat panel
  eng::Ref<eng::GameObject> weaponAttribute;  // the weapon badge (soldiers)
  eng::Ref<eng::ui::Text> textName;
  eng::Ref<eng::GameObject> look;  // the "portrait" object (look and bubble)
  Game::Character::BaseCharacter* character = nullptr;
  Game::TalkBox* talkBox = nullptr;

  bool IsOnStage() const;
  void IsOnStage(bool on);
  bool CanChange() const { return canChange; }
  bool IsPlayerHolder() const { return kind == Kind::Player; }
  bool IsGeneralHolder() const { return kind == Kind::General; }
  // Adds the callback once (a second subscription of the same owner replaces the first).
  void SubscribeDragEnd(const void* owner, DragEnd cb);
  void ClearDrageEndEvents() { _dragEnds.clear(); }
  size_t DragEndCount() const { return _dragEnds.size(); }
  // Raises the drag end as a finished drag at that screen point would.
  void RaiseDragEnd(eng::Vec2 screenPos);
  WeaponAttackType Weapon() const;
  // Whether the screen point lies inside the card's rectangle.
  bool Contains(eng::Vec2 screenPos) const;

  void OnBeginDrag(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnEndDrag(eng::ui::PointerEventData& e) override;

 private:
  std::vector<std::pair<const void*, DragEnd>> _dragEnds;
  eng::Ref<eng::GameObject> _dragCopy;
};

// Card factories. face: +1 right, -1 left; sortingOrder: where the looks draw.
LineupCard* CreateLeaderCard(eng::GameObject* parent, std::shared_ptr<LeaderCharactereInfo> info, bool isPlayer, int face,
                             int sortingOrder);
LineupCard* CreateArmyCard(eng::GameObject* parent, std::shared_ptr<ArmyCharacterInfo> info, int face, int sortingOrder);

}  // namespace GameScripts::UI::Lineup
