// The board's talent card (GameScripts::Game::Map::TalentItem), the message box's
// "talentItemTemplate": the common talent item shown not clickable at level 1, under a button
// whose one handler is the card's click (replaced on every set-up). It answers "SetupTalentCard".
// It lives with the talent book, whose item it is built from.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eng::ui {
class Button;
}
namespace GameScripts::UI {
class TalentItem;
}

namespace GameScripts::Game::Map {

class TalentItem : public eng::Component {
 public:
  eng::Ref<UI::TalentItem> talentItem;
  eng::Ref<eng::ui::Button> btn;
  void Setup(const std::string& id, std::function<void()> onClick);
  bool OnMessage(const std::string& name, const std::any& arg) override;
};

void RegisterBoardTalentItem();

}  // namespace GameScripts::Game::Map
