// The lineup board: one side of a coming battle in three lanes. Lanes 0 and 1 hold a general's card
// with that general's squad of three soldiers, lane 2 the leading character's card with the third
// squad. On the player's board generals are dragged between the lanes and the off-stage area (on or
// off duty) and squads between lanes; the enemy's board is fixed.
//
// Soldiers stand at x -50, -120, -190 behind their lane's card (mirrored on a left-facing board),
// drawn at order 200 + index; the weapon badge sits on soldier 2 of an editable board and soldier 0
// of a fixed one; a squad without soldiers stands as three black silhouettes.
//
// The cards are the camp's shared role cards (LineupCard marks and lays them out); drop points are
// world positions.
//
// Drops: the off-stage cards first, then the lanes in order; the leading character never goes off
// stage and an off-duty general never takes the leading character's lane. Exchanging one on-duty
// and one off-duty card swaps their duty; the generals' file is written when two general cards are
// exchanged. A drop that no card accepts changes nothing. Swapping squads is visual (`armyIndex`).
//
// TeamSequence: per lane, the index of its general in the on-duty list read now (by identity), or 2
// for the leading character's lane and for an empty lane. A lineup with fewer generals or squads
// than lanes fills the lanes it can and leaves the others empty.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "run_screens/LevelItemInfo.h"
#include "run_screens/level/LineupCard.h"
#include "battle/cards/HideCharacterGroup.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI::Lineup {

class DragItem : public eng::Component,
                 public eng::ui::IBeginDragHandler,
                 public eng::ui::IDragHandler,
                 public eng::ui::IEndDragHandler {
 public:
  std::function<void(eng::Vec2, DragItem*)> onDrag, onDragEnd;
  eng::Vec3 Offset{0, 0, 0};
  void OnBeginDrag(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnEndDrag(eng::ui::PointerEventData& e) override;

 private:
  eng::Ref<eng::GameObject> _dragItem;
};

class LevelCharacterItem : public eng::Component {
 public:
  eng::Ref<eng::GameObject> generalHolderRoot;
  eng::Ref<DragItem> armyHolderRoot;
  eng::Vec3 dragArmyOffset{0, 40, 0};
  eng::Ref<eng::ui::Text> armyMaxHp, armyAttack, generalRelation, armyRelation;
  int armyIndex = 0;

  void Setup(LineupCard* general, std::function<void(eng::Vec2, DragItem*)> onArmyDrag,
             std::function<void(eng::Vec2, DragItem*)> onArmyDragEnd);
  LineupCard* Card() const;
  // The soldier cards of the squad, in child order.
  std::vector<LineupCard*> Soldiers() const;
  bool Contains(eng::Vec2 world) const;
  void Update() override;
};

class LevelCharacters : public eng::Component {
 public:
  static constexpr eng::Vec2 GeneralDefaultPos{65, 0};
  std::array<eng::Ref<LevelCharacterItem>, 3> levelCharacterItems;
  // An enemy board's covers (the shared card views), one a lane, each on the lane's group
  // object; the groups' order is the lanes' display order.
  std::array<eng::Ref<Cards::HideCharacterGroup>, 3> covers;
  // The general cover's own picture (the covers take a silhouette as they reveal).
  std::shared_ptr<eng::Sprite> coverSprite;
  eng::Ref<eng::GameObject> offStage;
  bool _canDragChange = false;
  int face = 1;

  void Setup(const LevelCharacterInfo& info, int face, bool canDragChange, int camp);
  LineupCard* CreateGeneral(std::shared_ptr<LeaderCharactereInfo> info, int face, int camp);
  LineupCard* CreateArmy(std::shared_ptr<ArmyCharacterInfo> info, eng::GameObject* parent, int index, int face,
                         bool active, bool activeWeaponAttribute, int camp);
  void OnArmyDragEnd(eng::Vec2 pos, DragItem* item);
  void OnDragGeneralEnd(eng::Vec2 pos, LineupCard* dropped);
  bool CheckDrag(LineupCard* s, LineupCard* dropped, eng::Vec2 pos);
  std::array<int, 3> TeamSequence() const;
  // The off-stage area: the first two stored generals that are off duty (hurt ones nowhere), their
  // stat panels hidden, draggable.
  void FillOffStage();
  void Hide(const std::vector<int>& indexes);

  // Where a drop lands; the card's own rectangle by default (tests put their own).
  std::function<bool(LineupCard* target, eng::Vec2 pos)> hitTest;
  std::function<bool(LevelCharacterItem* lane, eng::Vec2 pos)> laneHitTest;
  // Subscribes this board's drop handling to a card (once).
  void Subscribe(LineupCard* card);

  LevelCharacterItem* Lane(int i) const { return levelCharacterItems[(size_t)i].get(); }
  // Builds a board of three lanes (the lane rows stacked in `lanesRoot`).
  static LevelCharacters* Create(eng::GameObject* parent, const std::string& name, int face, eng::Vec2 size);
  // Builds one lane under `parent`.
  static LevelCharacterItem* CreateLane(eng::GameObject* parent, int index, int face, eng::Vec2 size);
};

}  // namespace GameScripts::UI::Lineup
