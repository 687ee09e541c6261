// TrainUI: the training window. The round's training offers are listed as items; tapping one (with
// gold at least its listed price; else "金币不足，无法训练") selects it: the cards' training buttons
// and a dim mask appear and the item stays lit above the mask; Escape or the next card tap leaves
// the selection. Tapping a card's training button trains that character (TrainRules: refusals cost
// nothing; a charged training is applied and saved at once), then the effect, the character's line
// and the result page show what happened. The window also plays the success effect when a card's
// quality is upgraded.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/async/Task.h"
#include "foundation/ui/UIBase.h"
#include "foundation/ui/UIManager.h"

namespace eng::ui {
class Button;
class Image;
class LayoutGroup;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI {

class DescItem;
namespace Components {
class TitleComp;
}
namespace Cards {
class GeneralComp;
class LeaderHolder;
class PlayerHolder;
}  // namespace Cards

class TrainItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> icon;
  eng::Ref<eng::ui::Button> button;
  eng::Ref<eng::ui::Text> trainName;
  eng::Ref<DescItem> descItem;
  std::string Id;
  void Setup(const std::string& id);
};

class TrainComp : public eng::Component {
 public:
  std::vector<eng::Ref<TrainItem>> items;
  eng::Ref<eng::ui::LayoutGroup> layout;
  void Setup();
};

class TrainUI : public UIWindow {
 public:
  eng::Ref<Cards::GeneralComp> generalComp;
  eng::Ref<Components::TitleComp> titleComp;
  eng::Ref<Cards::PlayerHolder> playerHolder;
  eng::Ref<TrainComp> trainComp;
  eng::Ref<eng::GameObject> trainSelectMask;
  eng::Ref<eng::GameObject> succShow;
  eng::Vec3 succShowOffset{0, 1.2f, 0}, succShowMove{0, 1.0f, 0};
  eng::Ref<TrainItem> trainItem;
  eng::Ref<eng::ui::Text> textGold;

  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;
  void Update() override;
  void SetupLeadHolder(Cards::LeaderHolder* holder);
  void CloseTrainMask();
  void SelectItem(TrainItem* item);
  eng::Task<void> Train(eng::Ref<Cards::LeaderHolder> holder);
  void ShowSucc(const eng::Vec3& position);
  eng::Task<void> ShowSuccEffect(eng::Vec3 position);

 private:
  std::vector<Cards::LeaderHolder*> Cards() const;
  Managers::UIManager::FrontLayer maskLayer_;
};

void RegisterTrainUI();

}  // namespace GameScripts::UI
