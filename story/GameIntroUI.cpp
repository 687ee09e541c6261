/*
 * Shows the tutorial pages one at a time over the battle, each locked for a countdown before a
 * click can pass it. The registered factory builds the pages, the hint and the full-screen button;
 * OnEnter then raises the canvas and shows page 0. From there ShowPage starts a one-second timer,
 * Tick counts down and unlocks the button, and Click moves on or, after the last page, unloads the
 * screen. OnExit stops the timer and puts the canvas back as OnEnter found it.
 */
#include "story/GameIntroUI.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "scenes/end/GameOverUI.h"
#include "story/bubbles/SlaveAnimation.h"

#include "engine/rx/Rx.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"

namespace GameScripts::UI {
using namespace eng::ui;

void GameIntroUI::OnEnter(const UIArgs& args) {
  UIBase::OnEnter(args);
  // The pages stand over the battle behind them, its units and their labels included: while they
  // are open the screens draw on the last sorting layer.
  if (auto* canvas = eng::ui::Canvas::SortingCanvasOf(gameObject())) {
    // Saved only on the first raise: a second OnEnter without an OnExit would otherwise store the
    // raised values as the ones to restore.
    if (!_raised) _canvasBefore = {canvas->sortingLayerName, canvas->sortingOrder};
    _raised = true;
    const auto& layers = eng::SortingLayers::Names();
    if (!layers.empty()) canvas->sortingLayerName = layers.back();
    // Takes the larger order, so a canvas that already stands higher is not lowered.
    canvas->sortingOrder = std::max(canvas->sortingOrder, kEndScreensSortingOrder);
  }
  for (auto& g : gos)
    if (auto* go = g.get()) go->SetActive(false);
  if (auto* b = btnClick.get()) {
    // Entering again must not stack a second listener, or one click on the last page would call
    // UnloadSelf twice.
    b->onClick.RemoveAllListeners();
    eng::Ref<GameIntroUI> self(this);
    b->onClick.AddListener([self] {
      if (auto* me = self.get()) me->Click();
    });
  }
  ShowPage(0, kCountdown);
}

void GameIntroUI::OnExit(const UIArgs& args) {
  countdown_.Dispose();
  if (_raised)
    if (auto* canvas = eng::ui::Canvas::SortingCanvasOf(gameObject())) {
      canvas->sortingLayerName = _canvasBefore.first;
      canvas->sortingOrder = _canvasBefore.second;
    }
  _raised = false;
  UIBase::OnExit(args);
}

void GameIntroUI::ShowPage(int i, int seconds) {
  index = i;
  if (i >= 0 && i < (int)gos.size())
    if (auto* go = gos[(size_t)i].get()) go->SetActive(true);
  if (auto* b = btnClick.get()) b->interactable = false;
  remainSeconds = seconds;
  // A timer still running from an earlier entry has to go first; two together would count down
  // twice as fast.
  countdown_.Dispose();
  eng::Ref<GameIntroUI> self(this);
  countdown_ = eng::Rx::Interval(1.0f, true).Subscribe([self](const long&) {
    if (auto* me = self.get()) me->Tick();
  });
  // Ties the timer to the screen's object, so it ends with it even when OnExit does not run.
  countdown_.AddTo(gameObject());
}

void GameIntroUI::Tick() {
  // Started with 3 seconds, the first two ticks show 2 and 1, and the third unlocks the button.
  --remainSeconds;
  auto* t = text.get();
  if (remainSeconds > 0) {
    if (t) t->text = "点击任意位置继续(" + std::to_string(remainSeconds) + "秒)";
    return;
  }
  if (t) t->text = "点击任意位置继续";
  if (auto* b = btnClick.get()) b->interactable = true;
  // Stopped here so the count does not run on below zero while the page waits for its click.
  countdown_.Dispose();
}

void GameIntroUI::Click() {
  if (remainSeconds > 0) return;  // a page cannot be passed before its time
  if (index >= 0 && index < (int)gos.size())
    if (auto* go = gos[(size_t)index].get()) go->SetActive(false);
  // With no pages at all index stays 0, this test fails and the first permitted click closes the
  // screen.
  if (index + 1 < (int)gos.size()) {
    ShowPage(index + 1, kCountdown);
    return;
  }
  UnloadSelf();
}

namespace {
struct Page {
  const char* title;
  const char* body;
  const char* keys;
  bool capture = false;  // the page shows the capture scene under a shorter text
};
// The introduction, one page per lesson of the tutorial battle.
const Page kPages[] = {
    {"行军", "用 W / A / S / D 或方向键（手机上用左下角的摇杆）指挥主角走动。\n\n跑得快不丢人，被围住才丢人。", "W A S D"},
    {"出招", "按 J 或空格普通攻击，技能按钮亮起时按下就能放大招。\n\n技能有冷却，别一上来就把家底全交了。", "J / 空格"},
    {"援军", "战场上方的三张军团卡就是你的援军：\n按 F1、F2、F3 或点击卡片，就能叫来一队士兵。\n\n兵不在多，在于叫得及时。", "F1 F2 F3"},
    {"宝箱", "敌人倒下时会掉宝箱，走过去就能捡起，战后一并打开。\n\n金币、新兵、装备，见者有份——不过这份是你的。", "捡！"},
    {"俘虏", "敌人被打倒在地时，站到他身边别动，等圈转满就收下了他。\n俘虏战后编入新兵——打不过就加入，很合理。", "靠近 · 别动",
     true},
};
}  // namespace

void RegisterGameIntroUI() {
  Config::GameConfig::Instance().RegisterUI("GameIntroUI", [](eng::GameObject* parent) -> eng::GameObject* {
    auto* root = CreateUiObject("GameIntroUI", parent);
    RT(root)->Fill();
    auto* ui = root->AddComponent<GameIntroUI>();
    auto* shade = CreateMask("bg", root, 0.7f);
    (void)shade;
    // The page number and total come from the table, so a new entry in kPages gets its page and a
    // label such as "1 / 5" without further changes.
    for (size_t i = 0; i < std::size(kPages); ++i) {
      auto& p = kPages[i];
      auto* page = CreatePanel("page" + std::to_string(i), root, {1200, 640}, "panel");
      Place(page, Anchor::Center, {0, 40});
      auto* band = CreatePanel("titleBar", page->gameObject(), {420, 80}, "title_bar");
      Place(band, Anchor::Top, {0, 34});
      auto* title = CreateText("textTitle", band->gameObject(), p.title, Skin::TitleSize, Skin::TextLight,
                               eng::TextAlign::MiddleCenter, {420, 80});
      title->bold = true;
      auto* keys = CreatePanel("keys", page->gameObject(), {360, 90}, "panel_dark");
      Place(keys, Anchor::Top, {0, -110});
      CreateText("textKeys", keys->gameObject(), p.keys, 40, Skin::Gold, eng::TextAlign::MiddleCenter, {360, 90})->bold =
          true;
      auto* body = CreateText("textBody", page->gameObject(), p.body, p.capture ? 30 : 34, Skin::Ink,
                              eng::TextAlign::UpperCenter, {1040, p.capture ? 110.f : 340.f});
      body->lineSpacing = 1.3f;
      Place(body, Anchor::Top, {0, p.capture ? -214.f : -240.f});
      if (p.capture) {
        // The capture scene plays by itself the first time its page shows.
        auto* stand = CreateUiObject("captureStage", page->gameObject(), {10, 10});
        Place(stand, Anchor::Center, {0, -262});
        auto* scene = Game::Plot::BuildSlaveAnimation(stand, 80, true);
        ui->slaveAnimation = eng::Ref<eng::Component>(scene);
      }
      auto* count = CreateText("textPage", page->gameObject(), std::to_string(i + 1) + " / " + std::to_string(std::size(kPages)),
                               Skin::SmallSize, Skin::InkSoft, eng::TextAlign::MiddleRight, {200, 40});
      Place(count, Anchor::BottomRight, {-40, 24});
      page->gameObject()->SetActive(false);
      // The order here is the order shown, since ShowPage and Click address the pages by index.
      ui->gos.push_back(page->gameObject()->ref());
    }
    auto* hint = CreateText("text", root, "点击任意位置继续", 34, Skin::TextLight, eng::TextAlign::MiddleCenter, {900, 60});
    hint->shadow = true;
    Place(hint, Anchor::Bottom, {0, 80});
    ui->text = eng::Ref<Text>(hint);
    // The whole screen is the button (a clear one over everything).
    auto* click = CreateButton("btnClick", root, "", {1920, 1080}, ButtonStyle::Plain);
    // Stretched to the root so that the clickable area is not limited to the 1920 by 1080 given
    // above.
    RT(click->gameObject())->Fill();
    // Not fully clear: a graphic of alpha 0 is not drawn, and the automation finds only drawn buttons.
    if (auto* img = click->gameObject()->GetComponent<Image>()) img->color = eng::Color{1, 1, 1, 0.002f};
    if (auto* cap = CaptionOf(click)) cap->gameObject()->SetActive(false);
    ui->btnClick = eng::Ref<Button>(click);
    return root;
  });
}

}  // namespace GameScripts::UI
