/*
 * Fills the shop window with one row per stored offer and keeps its gold figure current. Each
 * opening throws the old rows away and instantiates new ones from the template that RegisterShopUI
 * names; from Setup on, the row handles its own offer. Offers and gold both come from the storage
 * manager, which may be absent: the window then shows the empty sign and a gold of 0.
 */
#include "camp/shop/ShopUI.h"

#include "camp/shop/ShopItem.h"
#include "data/managers/StorageDataManager.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/tools/ObjectTools.h"
#include "run_screens/round/ScreenServices.h"

namespace GameScripts::UI {
using namespace eng::ui;

void ShopUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  auto* root = itemRoot.get();
  if (!root) return;
  Tools::ObjectTools::RemoveAllChildren(root->transform(), true);
  auto* storage = ScreenServices::Storage();
  int shown = 0;
  if (storage)
    for (auto& offer : storage->ShopItems()) {
      if (!offer) continue;
      auto* go = eng::Templates::Instantiate(itemTemplate, root);
      if (!go) continue;
      // A null offer or a failed instantiation takes no number: offers A, null, B give shopItem0
      // and shopItem1.
      go->name = "shopItem" + std::to_string(shown++);
      if (auto* item = go->GetComponent<ShopItem>()) item->Setup(offer);
    }
  if (auto* e = emptySign.get()) e->SetActive(shown == 0);
  // Fills in the gold at once, so the window does not open with the blank text it was built with.
  Update();
}

void ShopUI::Update() {
  auto* storage = ScreenServices::Storage();
  auto* gold = storage ? storage->Gold() : nullptr;
  if (auto* t = textGold.get()) {
    std::string s = "金币：" + std::to_string(gold ? gold->value() : 0);
    // Update runs again and again while the window is open, so the text is assigned only when the
    // amount has changed.
    if (t->text != s) t->text = s;
  }
}

void RegisterShopUI() {
  eng::Templates::Register("shopItem", BuildShopItem);
  Config::GameConfig::Instance().RegisterUI("ShopUI", [](eng::GameObject* parent) -> eng::GameObject* {
    auto w = CreateWindow("ShopUI", parent, "行脚商铺", {1320, 700});
    auto* ui = w.root->AddComponent<ShopUI>();
    ui->btnClose = eng::Ref<Button>(w.btnClose);
    auto* hint = CreateText("hint", w.body, "货物品质要买下才见分晓，童叟无欺（大概）。", Skin::SmallSize, Skin::InkSoft,
                            eng::TextAlign::MiddleLeft, {800, 40});
    Place(hint, Anchor::TopLeft, {40, -16});
    auto* gold = CreateText("textGold", w.body, "", Skin::BodySize, eng::Color::Rgb(0x9a, 0x74, 0x44), eng::TextAlign::MiddleRight, {400, 44});
    Place(gold, Anchor::TopRight, {-40, -14});
    ui->textGold = eng::Ref<Text>(gold);
    auto* items = CreateUiObject("itemRoot", w.body, {1240, 400});
    Place(items, Anchor::Center, {0, -20});
    AddHorizontalLayout(items, 36, {}, eng::TextAlign::MiddleCenter);
    ui->itemRoot = items->ref();
    auto* empty = CreateText("emptySign", w.body, "今日货已卖光，掌柜回老家进货去了。", Skin::BodySize, Skin::InkSoft,
                             eng::TextAlign::MiddleCenter, {900, 60});
    empty->gameObject()->SetActive(false);
    ui->emptySign = empty->gameObject()->ref();
    return w.root;
  });
}

}  // namespace GameScripts::UI
