// StorageUI: the equipment storage window. On one side the stored equipment list (EquipItems), on the
// other the shared role cards of the first three army squads (under roleRoot, card k is squad k)
// and of the leading character. Dropping an equipment widget on a card dresses that squad or the leader:
//   - squad cards are tried first, in child order, then the player card; the first card whose
//     rectangle holds the drop point and whose layered-sprite look takes the part wins;
//   - one piece at the widget's level leaves storage; the squad's name follows its new equipment only
//     when the stored name is empty or equals the name its old equipment gave it (a name the player
//     chose stays);
//   - a drop on the player card also dresses the walking leader of the camp;
//   - the window then reloads itself: unloaded without being destroyed and loaded again, which runs
//     OnEnter anew and rebuilds list and cards. A drop outside every card changes nothing.
// A piece a look takes off returns to storage at the level it had (EquipItems::OnEquipChanged).
//
// The status button's second state is the sell mode read by the equipment widgets. The pointer hand
// (finger + animator, one clip per tutorial step) is driven only by the tutorial camp, which sees
// this window through IStorageGuideTarget.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/UIBase.h"
#include "story/tutorial/StorageGuideSeam.h"

namespace eng {
class Animator;
}
namespace eng::ui {
class Button;
}
namespace GameScripts::GameData {
class EquipItem;
}
namespace GameScripts::UI::Components {
class CharacterInfo;
class ArmyCharacterInfo;
}  // namespace GameScripts::UI::Components
namespace GameScripts::Game::Character {
class BaseCharacter;
}

namespace GameScripts::UI {

class StatusButton;
namespace Cards {
class PlayerHolder;
}
namespace CommonComp {
class EquipItems;
class EquipItem;
}  // namespace CommonComp

class StorageUI : public UIWindow, public IStorageGuideTarget {
 public:
  eng::Ref<eng::GameObject> roleRoot;
  eng::Ref<Cards::PlayerHolder> playerHolder;  // the leading character's card
  eng::Ref<CommonComp::EquipItems> equipItems;
  eng::Ref<StatusButton> statusButton;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> finger;
  // The window's storageAbilityFlag is process-wide: StorageGuide::abilityFlag.

  // The camp's walking leader, dressed with what the player card takes (the camp fills it).
  static inline std::function<Game::Character::BaseCharacter*()> campLeaderLook;

  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;
  // The window also goes without its exit when its scene ends under it (left through the system
  // menu while a lesson holds it open): the squads' change events are dropped then too.
  void OnDeinit(const UIArgs& args) override;

  eng::GameObject* CreateArmy(const std::string& generalName, const std::shared_ptr<Components::ArmyCharacterInfo>& squad,
                              int camp);
  // The drop handler of the equipment widgets; true when a card took the piece (the window reloaded).
  bool OnDragEnd(eng::Vec2 pos, const std::shared_ptr<GameData::EquipItem>& stack, CommonComp::EquipItem* widget,
                 int level);
  void OnClickStatusButton(int index);
  void OnArmyCountChanged(int count);

  // The look of a card (null for none).
  static Game::Character::BaseCharacter* LookOf(eng::GameObject* card);

  // IStorageGuideTarget
  int StatusIndex() const override;
  eng::Animator* GuideAnimator() const override;
  eng::GameObject* GuideFinger() const override;
  eng::ui::Button* CloseButton() const override;

 private:
  void UnwatchSquads();
  void Reload();
  std::vector<std::shared_ptr<Components::ArmyCharacterInfo>> squads_;
  int statusClickId_ = -1;
};

// Registers "StorageUI", the equipment widget template, and the camp widgets the summary shows.
void RegisterStorage();

}  // namespace GameScripts::UI
