// ShopUI: the shop window. Every opening lists the round's stored offers as shop items, in order;
// the items do the buying. The window shows the stored gold while open.
#pragma once
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Text;
}

namespace GameScripts::UI {

class ShopUI : public UIWindow {
 public:
  eng::Ref<eng::GameObject> itemRoot;
  std::string itemTemplate = "shopItem";
  eng::Ref<eng::ui::Text> textGold;
  eng::Ref<eng::GameObject> emptySign;

  void OnEnter(const UIArgs& args) override;
  void Update() override;
};

// Registers "ShopUI" and the item template "shopItem".
void RegisterShopUI();

}  // namespace GameScripts::UI
