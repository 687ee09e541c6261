// Boards of leader cards.
//
// Stage: two containers, on duty (onStateRoot) and off duty (offStateRoot); each shows at most
// its first two cards. Dropping a card onto a card of the other container (inside that card's
// rectangle, when it may change) swaps the two: places, on-duty states, then onStageChanged(d, t).
// A drop on empty space, on the own container or on a fixed card changes nothing.
//
// GeneralComp: the generals board of the camp's generals and training screens. Each time it is
// enabled it rebuilds one card per stored general (a general card for a skeletal look, else a
// leading-character card); a swap of two generals reorders and saves the generals list and sets
// `changed`.
//
// GeneralRecruitItem: a recruit offer: a general card, the attribute icon and a button.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "battle/cards/RoleCardSeams.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {
class Button;
}
namespace GameScripts::UI {
class AlterImage;
}
namespace GameScripts::UI::Components {
class GeneralCharacterInfo;
}

namespace GameScripts::UI::Cards {

class LeaderHolder;
class GeneralHolder;

class Stage : public eng::Component {
 public:
  eng::Ref<eng::GameObject> onStateRoot, offStateRoot;
  eng::ui::UiEvent<IStageable*, IStageable*> onStageChanged;  // (dragged, target)

  void Setup(const std::vector<IStageable*>& cards);
  void Add(IStageable* card);
  void Clear();
  void OnDragEnd(eng::Vec2 point, IStageable* dragged);
  // Shows the first two children of a container and hides the rest.
  static void ShowFirstTwo(eng::GameObject* container);
};

class GeneralComp : public eng::Component {
 public:
  std::string generalHolderTemplate = kGeneralHolderTemplate;
  std::string playerHolderTemplate = kPlayerHolderTemplate;
  eng::Ref<Stage> stage;
  bool changed = false;

  std::vector<GeneralHolder*> LeaderHolders() const;
  // Every leader card on the board (general and leading-character cards), in hierarchy order.
  std::vector<LeaderHolder*> AllCards() const;
  void OnEnable() override;
  void Rebuild();
  void OnStageChanged(IStageable* a, IStageable* b);

 private:
  int _stageListener = 0;
};

class GeneralRecruitItem : public eng::Component {
 public:
  eng::Ref<GeneralHolder> holder;
  eng::Ref<AlterImage> alterAttribute;
  eng::Ref<eng::ui::Button> button;
  void Setup(std::shared_ptr<Components::GeneralCharacterInfo> info, std::function<void()> onClick);
};

Stage* BuildStage(eng::GameObject* parent, eng::Vec2 size);
GeneralComp* BuildGeneralComp(eng::GameObject* parent, eng::Vec2 size);
GeneralRecruitItem* BuildGeneralRecruitItem(eng::GameObject* parent);

}  // namespace GameScripts::UI::Cards
