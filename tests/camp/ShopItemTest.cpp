// Shop offers: the hidden level of an open offer, the buying dialogue and its sounds, the price
// check, the queued second question, and the window's list.
#include <gtest/gtest.h>

#include "camp/shop/ShopItem.h"
#include "camp/shop/ShopUI.h"
#include "data/records/EquipItem.h"
#include "data/records/StoredRecords.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/messagebox/MessageBoxServices.h"
#include "tests/run_screens/RoundScreenFixture.h"

namespace {
using namespace screentest;
using namespace rulestest;
using GameScripts::GameData::ShopItemData;
using GameScripts::UI::ShopItem;

// Stands in for the equipment widget: remembers what it was set up with.
class FakeEquipCard : public eng::Component {
 public:
  std::shared_ptr<GameScripts::GameData::EquipItem> item;
  // A level of -1 means no setup message has arrived yet. The level is copied as a number at
  // setup, so a later change of the item's displayLevel shows here only after another setup.
  int level = -1;
  bool OnMessage(const std::string& name, const std::any& arg) override {
    if (name != GameScripts::UI::kSetupEquipCard) return false;
    auto* s = std::any_cast<GameScripts::UI::EquipCardSetup>(&arg);
    item = s->item;
    level = s->item->displayLevel;
    return true;
  }
};

class ShopItemTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The fake is registered under the configured template name, so the equipItem inside a built
    // shop item carries it and Card() can find it. DescItem is added as well because the tests
    // read its enabled state from the same object.
    eng::Templates::Register(GameScripts::Config::GameConfig::Instance().equipItemTemplate, [](eng::GameObject* p) {
      auto* go = eng::ui::CreateUiObject("equipItem", p, {150, 150});
      go->AddComponent<FakeEquipCard>();
      go->AddComponent<GameScripts::UI::DescItem>();
      return go;
    });
    GameScripts::UI::RegisterShopUI();
  }
  // Every offer has the same id, so purchases within one test land in the same stored equipment
  // and differ only by level and price.
  std::shared_ptr<ShopItemData> Offer(int level, int price) {
    auto d = std::make_shared<ShopItemData>();
    d->id = "神弓";
    d->equipType = "Bow";
    d->level = level;
    d->price = price;
    return d;
  }
  // The item is set up with the caller's own shared pointer, so a test can watch isSellout change
  // on the offer it still holds.
  ShopItem* Item(std::shared_ptr<ShopItemData> d) {
    auto* item = GameScripts::UI::BuildShopItem(nullptr)->GetComponent<ShopItem>();
    item->Setup(d);
    return item;
  }
  FakeEquipCard* Card(ShopItem* item) { return item->equipItem->GetComponent<FakeEquipCard>(); }
  void Gold(int v) { S().Gold()->value(v); }
};

TEST_F(ShopItemTest, AnOpenOfferHidesItsLevelUntilBoughtThenShowsTheStoredCount) {
  Gold(500);
  auto offer = Offer(3, 500);
  auto* item = Item(offer);
  EXPECT_EQ(Card(item)->level, 0) << "an open level-3 offer looks like level 0";
  EXPECT_FALSE(item->tooltipOn());
  EXPECT_FALSE(item->equipItem->GetComponent<GameScripts::UI::DescItem>()->enabled());
  EXPECT_EQ(item->textPrice->text, "售价: 500");
  EXPECT_FALSE(item->selloutSign->activeSelf());

  // The click only asks; gold, stock and sign change once Answer() confirms the question.
  item->btn->onClick.Invoke();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].content, "是否消耗500金币购买神弓");
  EXPECT_TRUE(shown[0].showMask);
  Answer();
  EXPECT_EQ(S().Gold()->value(), 0) << "gold exactly at the price leaves 0";
  EXPECT_EQ(played, (std::vector<std::string>{"buy_succeed"}));
  EXPECT_TRUE(offer->isSellout);
  EXPECT_TRUE(item->selloutSign->activeSelf());
  EXPECT_TRUE(item->tooltipOn());
  auto stored = S().GetEquip("神弓");
  ASSERT_TRUE(stored);
  EXPECT_EQ(Card(item)->item, stored) << "after buying the widget shows the stored stack";
  EXPECT_EQ(Card(item)->level, 3);
  // Counts are kept per level, so buying one level-3 offer raises slot 3 to 1.
  EXPECT_EQ(stored->levelCounts[3]->Value(), 1);
  EXPECT_EQ(item->btn->onClick.Count(), 0) << "a bought offer has no click listener left";
}

TEST_F(ShopItemTest, TheRevealedLevelPicksTheSound) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {0, {}}, {1, {}}, {2, {"特训成功"}}, {3, {"buy_succeed"}}, {4, {"buy_succeed"}}};
  for (auto& [level, sounds] : cases) {
    // The list of sounds grows across the loop, so it is emptied to leave just this purchase's
    // sounds. Gold is refilled too, since each purchase at 100 spends all of it.
    played.clear();
    Gold(100);
    auto* item = Item(Offer(level, 100));
    item->btn->onClick.Invoke();
    Answer();
    EXPECT_EQ(played, sounds) << "level " << level;
  }
}

TEST_F(ShopItemTest, ShortGoldSaysSoForASecondAndChangesNothing) {
  // One coin below the price is the nearest failing case; the first test covers gold equal to the
  // price.
  Gold(99);
  auto offer = Offer(2, 100);
  auto* item = Item(offer);
  item->btn->onClick.Invoke();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "提示");
  EXPECT_EQ(shown[0].content, "当前金币不足以购买此商品");
  EXPECT_FALSE(shown[0].showMask);
  EXPECT_FLOAT_EQ(shown[0].autoCloseTime, 1.f);
  // Without a yes button there is nothing to confirm, so this test never calls Answer().
  EXPECT_FALSE(shown[0].yesBtn);
  EXPECT_EQ(S().Gold()->value(), 99);
  EXPECT_FALSE(offer->isSellout);
}

TEST_F(ShopItemTest, TwoQueuedQuestionsBuyTheOfferOnce) {
  Gold(1000);
  auto offer = Offer(1, 300);
  auto* item = Item(offer);
  item->btn->onClick.Invoke();
  item->btn->onClick.Invoke();
  ASSERT_EQ(shown.size(), 2u) << "both taps asked before either was answered";
  Answer();
  // The second answer finds the offer already sold and must do nothing: 1000 - 300 = 700, where a
  // second charge would leave 400.
  Answer();
  EXPECT_EQ(S().Gold()->value(), 700) << "charged once";
  EXPECT_EQ(S().GetEquip("神弓")->levelCounts[1]->Value(), 1) << "stored once";
}

TEST_F(ShopItemTest, GoldSpentMeanwhileStopsThePurchaseSilently) {
  Gold(300);
  auto offer = Offer(3, 300);
  auto* item = Item(offer);
  item->btn->onClick.Invoke();
  // The tap passed the price check with 300, so only a second check at the moment of the answer
  // can stop this purchase.
  Gold(10);
  Answer();
  EXPECT_EQ(S().Gold()->value(), 10);
  EXPECT_FALSE(offer->isSellout);
  EXPECT_FALSE(S().GetEquip("神弓"));
  EXPECT_TRUE(played.empty());
}

TEST_F(ShopItemTest, TheWindowListsTheStoredOffersAndKeepsBoughtOnesBought) {
  // This is a reference to the stored list, so the edits below are what the window reads when it
  // opens.
  auto& offers = S().ShopItems();
  offers.clear();
  offers.push_back(Offer(2, 100));
  auto sold = Offer(3, 200);
  sold->isSellout = true;
  offers.push_back(sold);
  auto* shop = Open<GameScripts::UI::ShopUI>("ShopUI");
  ASSERT_NE(shop, nullptr);
  eng::App::Step(1);
  auto* root = shop->itemRoot.get();
  ASSERT_EQ(root->children().size(), 2u);
  auto* second = root->children()[1]->GetComponent<ShopItem>();
  EXPECT_TRUE(second->selloutSign->activeSelf());
  EXPECT_EQ(Card(second)->level, 3) << "a bought offer shows its true level";
  // An offer that is already sold at setup gets no click listener, the same end state as one
  // bought through the dialogue.
  EXPECT_EQ(second->btn->onClick.Count(), 0);
  EXPECT_FALSE(shop->emptySign->activeSelf());

  // The window is unloaded first, so the empty list below comes from a new opening and not from a
  // live update.
  ui_->UnloadUI("ShopUI", true);
  offers.clear();
  shop = Open<GameScripts::UI::ShopUI>("ShopUI");
  EXPECT_EQ(shop->itemRoot->children().size(), 0u) << "no offers: an empty list";
  EXPECT_TRUE(shop->emptySign->activeSelf());
}

}  // namespace
