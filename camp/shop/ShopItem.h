// ShopItem: one offer of the shop window: a piece of equipment at a hidden quality for a price.
// An open offer shows the piece at level 0 with the widget's tooltip switched off, so neither the
// frame colour nor the tooltip gives the true level away; the buy button asks first ("是否消耗{0}金币
// 购买{1}"), or says "当前金币不足以购买此商品" for a second when the gold is short. Confirming takes
// the gold, stores the piece, plays a sound by the revealed level (above 2 the fanfare, exactly 2 the
// training chime, below 2 none), marks the offer sold and saves the offers, then shows the stored
// stack at the true level with its tooltip on.
// Two taps queue two questions: only the first confirmation buys; a confirmation that finds the
// offer already sold does nothing.
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace GameScripts::GameData {
class ShopItemData;
class EquipItem;
}  // namespace GameScripts::GameData

namespace GameScripts::UI {

class ShopItem : public eng::Component {
 public:
  eng::Ref<eng::GameObject> equipItem;  // the embedded equipment widget
  eng::Ref<eng::ui::Text> textPrice;
  eng::Ref<eng::GameObject> selloutSign;
  eng::Ref<eng::ui::Button> btn;

  void Setup(std::shared_ptr<GameData::ShopItemData> data);
  void OnToggle(std::shared_ptr<GameData::ShopItemData> data);
  // The confirmation's action (public for tests).
  void Buy(std::shared_ptr<GameData::ShopItemData> data);

  // The widget's tooltip holder on or off (true while it may show the true level).
  bool tooltipOn() const { return tooltipOn_; }

 private:
  void ShowEquip(std::shared_ptr<GameData::EquipItem> stack, int level, bool tooltip);
  bool tooltipOn_ = false;
};

// Builds one shop item (the equipment widget, price, sold-out seal, buy button) under `parent`.
eng::GameObject* BuildShopItem(eng::GameObject* parent);

}  // namespace GameScripts::UI
