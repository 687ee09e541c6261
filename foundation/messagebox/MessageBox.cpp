/*
 * Shows message pages one at a time on a single box per screen manager and queues the rest. Show
 * either displays a page or appends it; ShowContent fills the widgets; a button, a talent click or
 * a timer ends in ClosePage, which reports the outcome and lets OnCompelte bring the next page or
 * hide the box. pageSerial_ ties this together: each callback remembers the serial of its page and
 * does nothing once that has moved on. The end-of-run sequences write to the same widgets
 * directly, without the queue, and lead to the title menu.
 */
#include "foundation/messagebox/MessageBox.h"

#include <algorithm>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/messagebox/MessageBoxServices.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/tools/ObjectTools.h"
#include "foundation/ui/UIManager.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace GameScripts::UI {
using namespace eng::ui;
using CloseType = ContentInfo::CloseType;

namespace {
constexpr const char* kGameEndText =
    "“最终时刻不可避免的到来了，你发现身体开始变得透明，你无助的想要喊叫却发现自己无法发出任何声音，"
    "在部下们惊诧的目光之中你彻底消失了，而21世纪的人类文明也同时间灭绝，仿佛从未存在过。”";

void SetActive(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
eng::GameObject* ParentOf(eng::Component* c) { return c ? c->gameObject()->parent() : nullptr; }

// The title's box takes the height of its lines (one line at the least), so the page grows with it.
constexpr float kTitleWidth = 860, kTitleLine = 60;
// Call it after the text is set, since the height is measured from the text. A measured height of
// 40 gives 60, one of 180 gives 180.
void FitTitle(Text* t) {
  if (!t) return;
  RT(t->gameObject())->SetSizeDelta({kTitleWidth, std::max(kTitleLine, t->PreferredHeight(kTitleWidth))});
  if (auto* head = t->gameObject()->parent()) {
    // The row around the title gets the same height and keeps its width, so a long title does not
    // run over the body below.
    auto* rt = RT(head);
    rt->SetSizeDelta({rt->sizeDelta().x, std::max(kTitleLine, t->PreferredHeight(kTitleWidth))});
  }
}
}  // namespace

// Runs in two steps through optional services. The talent is first kept for the player; if that
// service is unset or refuses, nothing more happens. Only a kept talent is listed for the board's
// settlement, and failing there is merely logged because the choice already stands.
void MessageBoxServices::ChooseTalent(const std::string& talentId) {
  if (!keepPlayerTalent || !keepPlayerTalent(talentId)) {
    eng::Log::Warn("talent choice: no player talents are loaded, '" + talentId + "' is not kept");
    return;
  }
  if (!appendBoardSettlement || !appendBoardSettlement(talentId))
    eng::Log::Info("talent choice: no strategy board is running, '" + talentId + "' is not listed for settlement");
}

// ---- queue

void MessageBox::Show(const ContentInfo& page) {
  // A queued page is only stored: its widgets, timer and rewards wait until ShowContent runs for
  // it.
  if (isShowing) {
    contents.push_back(page);
    return;
  }
  ComeToFront();
  // Set before the page is filled, so a Show made while that happens is queued instead of
  // overwriting this page.
  isShowing = true;
  ShowContent(page);
}

void MessageBox::ComeToFront() {
  gameObject()->SetActive(true);
  transform().SetAsLastSibling();
  // The box sorts on its own, above the unit looks that screens show in their cards and rows
  // (world sprites a few orders above their screen's canvas), so a page over such a screen neither
  // hides under the looks nor has to hide them. The root canvas may have been raised meanwhile
  // (the tutorial's pages, the end screens): the box follows it.
  if (auto* own = gameObject()->GetComponent<eng::ui::Canvas>()) {
    own->overrideSorting = true;
    if (auto* rootCanvas = eng::ui::Canvas::RootCanvasOf(gameObject())) {
      // Recomputed from the root's order each time the box comes forward, so the offset never adds
      // up: a root at 10 gives 10 + kAboveLooks on every call.
      own->sortingLayerName = rootCanvas->sortingLayerName;
      own->sortingOrder = rootCanvas->sortingOrder + kAboveLooks;
    }
  }
}

// Confirm presses only the first button. Cancel prefers the second and falls back to the first, so
// a page with just 确定 can be dismissed by either key. The return value tells whether a button was
// pressed; on a page without buttons it is false.
bool MessageBox::AnswerByKey(bool confirm) {
  if (!isShowing) return false;
  auto usable = [](Button* b) { return b && b->gameObject()->activeInHierarchy() && b->interactable; };
  Button* yes = yesBtn.get();
  Button* no = noBtn.get();
  Button* pick = confirm ? (usable(yes) ? yes : nullptr) : (usable(no) ? no : (usable(yes) ? yes : nullptr));
  if (!pick) return false;
  // Goes through the button itself, so a key runs the same listener, serial check and close report
  // as a click.
  pick->Press();
  return true;
}

// Drops the waiting pages first, so that OnCompelte finds an empty queue and hides the box. The
// page on screen goes without its onClosed being told.
void MessageBox::Clear() {
  contents.clear();
  OnCompelte();
}

void MessageBox::OnCompelte() {
  ++pageSerial_;  // every timer of the page that closes is void from here on
  if (contents.empty()) {
    // The box is fully idle before OnOnCleared runs, so a Show made from there starts a page at
    // once instead of joining a queue that nobody advances.
    isShowing = false;
    current_ = ContentInfo{};
    gameObject()->SetActive(false);
    OnOnCleared();
    return;
  }
  // Moved out before the pop, which would destroy the element while ShowContent still reads it.
  ContentInfo next = std::move(contents.front());
  contents.pop_front();
  ShowContent(next);
}

void MessageBox::ClosePage(long serial, CloseType how) {
  if (serial != pageSerial_) return;
  // Copied because the callback may call Clear, which replaces current_ and would destroy the
  // function while it runs.
  auto onClosed = current_.onClosed;
  if (onClosed) onClosed(how);
  // The callback may have completed the page itself (Clear): never complete the next one.
  if (serial == pageSerial_) OnCompelte();
}

// Closes the given page after a delay, unless it has gone by then. If page 7 is confirmed early,
// the serial is 8 on closing and 9 once the next page shows, so the timer for 7 finds no match and
// leaves the newer page alone.
void MessageBox::CloseLater(long serial, float seconds, CloseType how) {
  // The lambda captures nothing: a coroutine copies its parameters into its own frame, while
  // captures would die with `run` when this function returns.
  auto run = [](MessageBox* self, long serial, float seconds, CloseType how) -> eng::Task<void> {
    co_await eng::Delay(seconds);
    self->ClosePage(serial, how);
  };
  run(this, serial, seconds, how).BindTo(gameObject()).Forget("message box timer");
}

void MessageBox::SetupButton(Button* btn, Text* caption, const std::function<void()>& action,
                             const std::string& text, const char* fallback, CloseType how) {
  if (!btn) return;
  // The same two buttons serve every page, so the previous page's listener has to go first.
  btn->onClick.RemoveAllListeners();
  if (action) {
    if (caption) caption->text = text.empty() ? fallback : text;
    long serial = pageSerial_;
    // The action is captured by value because current_ is replaced by later pages. The serial is
    // tested before it runs, so a press that arrives after the page has closed does nothing. If
    // the action itself clears the box, the ClosePage that follows finds a new serial and returns.
    btn->onClick.AddListener([this, serial, action, how] {
      if (serial != pageSerial_) return;
      action();
      ClosePage(serial, how);
    });
  }
  btn->gameObject()->SetActive((bool)action);
}

// ---- one page

void MessageBox::ShowContent(const ContentInfo& page) {
  // Raised here as well as in OnCompelte, since a page shown on an idle box does not pass through
  // OnCompelte first. The listeners and timers set up below take this new value.
  ++pageSerial_;
  current_ = page;
  talentChosen_ = false;
  const long serial = pageSerial_;

  if (auto* t = title.get()) {
    t->text = page.title;
    // The end sequences fade this same title. A fade still running would go on changing the new
    // page's title, and a finished one may have left it transparent.
    eng::Tweens::KillAll(t->gameObject());
    t->color.a = 1;
  }
  if (auto* m = mask.get()) m->gameObject()->SetActive(page.showMask);
  // The enum value is the sprite index: Normal 0 is the first sprite given in Create, History 1
  // the second.
  if (auto* bg = alterBg.get()) bg->Index((int)page.style);
  if (auto* icon = alterIcon.get()) {
    // None takes the value 0 but has no sprite, so the index is one lower: Gold 1 gives sprite 0,
    // Human 2 gives sprite 1.
    if (page.iconStyle != ContentInfo::IconStyle::None) icon->Index((int)page.iconStyle - 1);
    icon->gameObject()->SetActive(page.iconStyle != ContentInfo::IconStyle::None);
  }
  bool hasContent = !page.content.empty();
  if (auto* c = content.get()) {
    // The whole body row is hidden, not just the text, so an empty content takes no space in the
    // column.
    SetActive(ParentOf(c), hasContent);
    if (hasContent) c->text = page.content;
  }

  SetupButton(yesBtn.get(), textYes.get(), page.yesBtn, page.yesBtnContent, Skin::kOk, CloseType::Yes);

  if (auto* root = equipRoot.get()) {
    // Tests whether a list is set, not whether it has entries: a set but empty list shows the area
    // without cards.
    if (page.equipItems) {
      root->SetActive(true);
      Tools::ObjectTools::RemoveAllChildren(root->transform(), true);
      const std::string& tmpl =
          equipItemTemplate.empty() ? Config::GameConfig::Instance().equipItemTemplate : equipItemTemplate;
      for (auto& item : *page.equipItems) {
        auto* card = eng::Templates::Instantiate(tmpl, root);
        if (!card) {
          eng::Log::Warn("message box: no equipment card template '" + tmpl + "'");
          // All cards use one template, so the remaining items would fail in the same way.
          break;
        }
        card->SetActive(true);
        card->SendMessage(kSetupEquipCard, EquipCardSetup{item});
      }
    } else {
      root->SetActive(false);
    }
  }

  if (auto* root = talentRoot.get()) {
    if (page.talentItems) {
      root->SetActive(true);
      Tools::ObjectTools::RemoveAllChildren(root->transform(), true);
      const std::string& tmpl =
          talentItemTemplate.empty() ? Config::GameConfig::Instance().talentItemTemplate : talentItemTemplate;
      for (auto& id : *page.talentItems) {
        auto* card = eng::Templates::Instantiate(tmpl, root);
        if (!card) {
          eng::Log::Warn("message box: no talent card template '" + tmpl + "'");
          break;
        }
        card->SetActive(true);
        TalentCardSetup setup{id, {}};
        // Without talentSelect the card gets an empty handler and is for display only.
        if (page.talentSelect)
          setup.onClick = [this, serial, id] {
            // Only the first talent clicked on a page counts.
            if (serial != pageSerial_ || talentChosen_) return;
            // Set before the choice is passed on. The page stays up for another half second, and
            // further clicks in that time must not grant a second talent.
            talentChosen_ = true;
            MessageBoxServices::ChooseTalent(id);
            CloseLater(serial, 0.5f, CloseType::Yes);
          };
        card->SendMessage(kSetupTalentCard, setup);
      }
      // Lays out the paper right away, now that the new cards have changed the height of the grid.
      if (auto* l = layout.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(l);
    } else {
      root->SetActive(false);
    }
  }

  SetupButton(noBtn.get(), textNo.get(), page.noBtn, page.noBtnContent, Skin::kCancel, CloseType::No);

  if (auto* c = content.get()) c->gameObject()->SetActive(hasContent);
  SetActive(ParentOf(yesBtn.get()), page.yesBtn || page.noBtn);

  // Zero and negative times start no timer.
  if (page.autoCloseTime > 0) CloseLater(serial, page.autoCloseTime, CloseType::Time);
  // Runs when the page appears, so a page dropped from the queue by Clear books nothing.
  RewardLedger::Shown(page.rewards, page.title);
}

// ---- fixed pages

void MessageBox::ShowGoldAdd(int count) {
  ContentInfo page;
  page.title = "恭喜";
  page.content = "获得金币 " + std::to_string(count) + " ";
  page.showMask = true;
  page.rewards = {{"gold", count}};
  // An empty action, needed because SetupButton hides a button that has none.
  page.yesBtn = [] {};
  Show(page);
  // The sound belongs to the call, not to the page: it plays now even if the page has to wait its
  // turn.
  std::string sound = MessageBoxServices::goldAudioName ? MessageBoxServices::goldAudioName() : std::string();
  if (auto* g = GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->PlayAudio(sound, true, 0.5f);
}

// Fades in the closing text over one second and starts ShowGameOver after three. That fades the
// text out, swaps in the final title and fades it in, one second each, so the title menu follows
// about five seconds after this call.
void MessageBox::ShowGameEnd() {
  eng::Log::Info("the run is over: the game-end message");
  SetActive(equipRoot.get(), false);
  SetActive(talentRoot.get(), false);
  SetActive(ParentOf(content.get()), false);
  SetActive(ParentOf(noBtn.get()), false);
  ComeToFront();
  // The closing lines are a paragraph, not a title: no icon, and the title grows to hold them.
  if (auto* a = alterIcon.get()) SetActive(a->gameObject(), false);
  if (auto* t = title.get()) {
    t->text = kGameEndText;
    FitTitle(t);
    t->color.a = 0;
    // The tween may outlive the title, so its getter and setter hold a Ref and test it on each
    // use.
    eng::Ref<Text> ref(t);
    eng::DoFade([ref] { return ref ? ref->color : eng::Color{}; },
                [ref](eng::Color c) {
                  if (ref) ref->color = c;
                },
                1.f, 1.f, t->gameObject());
  }
  if (auto* m = mask.get()) m->gameObject()->SetActive(true);
  auto later = [](MessageBox* self) -> eng::Task<void> {
    co_await eng::Delay(3.f);
    self->ShowGameOver();
  };
  later(this).BindTo(gameObject()).Forget("game end");
  if (MessageBoxServices::keepIntrudeRound) MessageBoxServices::keepIntrudeRound();
}

void MessageBox::ShowGameOver() { EndSequence("游戏结束"); }
void MessageBox::ShowGameSucc() { EndSequence("游戏胜利"); }

// Shared ending for defeat and victory. The first button is rewired to leave for the title menu at
// once, without waiting for the fades. Without a title there is nothing to fade, and that button
// is the only way on.
void MessageBox::EndSequence(const std::string& finalTitle) {
  if (auto* b = yesBtn.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([] { Managers::SceneMgr::ToMenuScene().Forget("to the title menu"); });
    b->gameObject()->SetActive(true);
  }
  auto* t = title.get();
  if (!t) return;
  eng::Ref<Text> ref(t);
  auto get = [ref] { return ref ? ref->color : eng::Color{}; };
  auto set = [ref](eng::Color c) {
    if (ref) ref->color = c;
  };
  // The text is swapped while fully transparent, and the title is refitted because the new text
  // may be much shorter. finalTitle is captured by value, since the caller's string is gone by the
  // time the fade ends.
  eng::DoFade(get, set, 0.f, 1.f, t->gameObject())->OnComplete([ref, get, set, finalTitle] {
    if (!ref) return;
    ref->text = finalTitle;
    FitTitle(ref.get());
    eng::DoFade(get, set, 1.f, 1.f, ref->gameObject())->OnComplete([] {
      Managers::SceneMgr::ToMenuScene().Forget("to the title menu");
    });
  });
}

// ---- the box of a screen manager

MessageBox* MessageBox::Of(Managers::UIManager& manager) {
  // The manager stores its box as a plain component, hence the cast. An empty slot, or one holding
  // another type, leads to a new box that takes its place.
  if (auto* box = dynamic_cast<MessageBox*>(manager.messageBox.get())) return box;
  return Create(manager);
}

// Null when no scene is current or the scene has no screen manager; otherwise the box is built if
// needed.
MessageBox* MessageBox::Current() {
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  return ui ? Of(*ui) : nullptr;
}

// Builds the widgets from back to front: mask, click blocker, then the paper. Returns null without
// a UI root. The box starts hidden and is stored in the manager, where Of finds it next time.
MessageBox* MessageBox::Create(Managers::UIManager& manager) {
  auto* root = manager.uiRoot.get();
  if (!root) return nullptr;
  auto* go = CreateUiObject("MessageBox", root);
  RT(go)->Fill();
  auto* box = go->AddComponent<MessageBox>();
  go->AddComponent<eng::ui::Canvas>()->overrideSorting = true;

  auto* maskImg = CreateMask("mask", go, 0.6f);
  box->mask = eng::Ref<Image>(maskImg);
  // Clicks outside the paper must not reach the screens below, mask or not.
  auto* blocker = CreateImage("blocker", go, nullptr, {100, 100}, eng::Color::Clear());
  RT(blocker->gameObject())->Fill();

  auto* bg = CreatePanel("bg", go, {1040, 360}, "panel");
  auto* alterBg = bg->gameObject()->AddComponent<AlterImage>();
  alterBg->image = eng::Ref<Image>(bg);
  // The order must follow ContentInfo::Style, as ShowContent uses the enum value as an index.
  alterBg->sprites = {Skin::Get("panel"), Skin::Get("frame")};
  box->alterBg = eng::Ref<AlterImage>(alterBg);
  auto* bgGo = bg->gameObject();
  // The side padding sets the width of the rows: 1040 - 56 - 56 = 928. In the head row, a 56 icon,
  // a gap of 12 and the 860 title add up to the same 928.
  auto* vl = AddVerticalLayout(bgGo, 18, Padding{56, 56, 40, 44}, eng::TextAlign::UpperCenter);
  vl->childControlHeight = true;
  AddFitter(bgGo, false, true);
  box->layout = eng::Ref<RectTransform>(RT(bgGo));

  auto* head = CreateUiObject("head", bgGo, {928, 64});
  auto* hl = AddHorizontalLayout(head, 12, {}, eng::TextAlign::MiddleCenter);
  hl->childControlWidth = false;
  hl->childControlHeight = false;
  AddFitter(head, false, true);
  auto* icon = CreateImage("icon", head, Skin::Get("icon_gold"), {56, 56});
  icon->preserveAspect = true;
  auto* alterIcon = icon->gameObject()->AddComponent<AlterImage>();
  alterIcon->image = eng::Ref<Image>(icon);
  alterIcon->sprites = {Skin::Get("icon_gold"), eng::Assets::LoadSprite("ui/messagebox/icon_human.svg", 100, 0.5f,
                                                                         0.5f, 96, 96)};
  box->alterIcon = eng::Ref<AlterImage>(alterIcon);
  auto* titleText = CreateText("title", head, "", Skin::TitleSize, Skin::Ink, eng::TextAlign::MiddleCenter, {860, 60});
  titleText->bold = true;
  AddLayoutElement(titleText->gameObject(), -1, -1);
  box->title = eng::Ref<Text>(titleText);

  auto* body = CreateUiObject("body", bgGo, {928, 60});
  AddVerticalLayout(body, 0, {}, eng::TextAlign::UpperCenter)->childControlHeight = true;
  AddFitter(body, false, true);
  auto* contentText = CreateText("content", body, "", Skin::BodySize, Skin::Ink, eng::TextAlign::UpperCenter, {928, 40});
  contentText->lineSpacing = 1.2f;
  box->content = eng::Ref<Text>(contentText);

  auto makeRoot = [&](const char* name) {
    auto* r = CreateUiObject(name, bgGo, {928, 10});
    // Four 200-wide cells with three gaps of 16 take 848 of the 928 units; a fifth would need
    // 1064, so it starts a new row.
    auto* grid = AddGridLayout(r, {200, 240}, {16, 16});
    grid->childAlignment = eng::TextAlign::UpperCenter;
    AddFitter(r, false, true);
    r->SetActive(false);
    return r;
  };
  box->equipRoot = makeRoot("equipRoot")->ref();
  box->talentRoot = makeRoot("talentRoot")->ref();
  box->generalRoot = makeRoot("generalRoot")->ref();

  auto* row = CreateUiObject("buttons", bgGo, {928, 88});
  AddHorizontalLayout(row, 48, {}, eng::TextAlign::MiddleCenter);
  auto* yes = CreateButton("yesBtn", row, Skin::kOk, {240, 84}, ButtonStyle::Primary);
  auto* no = CreateButton("noBtn", row, Skin::kCancel, {240, 84}, ButtonStyle::Secondary);
  CaptionOf(yes)->gameObject()->name = "textYes";
  CaptionOf(no)->gameObject()->name = "textNo";
  box->yesBtn = eng::Ref<Button>(yes);
  box->noBtn = eng::Ref<Button>(no);
  box->textYes = eng::Ref<Text>(CaptionOf(yes));
  box->textNo = eng::Ref<Text>(CaptionOf(no));
  box->trans = bgGo->ref();

  go->SetActive(false);
  manager.messageBox = eng::Ref<eng::Component>(box);
  InstallScreenManagerHook();
  return box;
}

namespace {
// The screen manager's ShowMessage pages go to the scene's message box. Installed at engine start
// (RegisterMessageBox) and again whenever a box is built.
void ShowThroughBox(Managers::UIManager& ui, const Managers::MessagePage& p) {
  auto* box = MessageBox::Of(ui);
  if (!box) {
    eng::Log::Info(p.title + ": " + p.content);
    return;
  }
  ContentInfo page;
  page.title = p.title;
  page.content = p.content;
  page.showMask = p.mask;
  page.autoCloseTime = p.autoClose;
  page.yesBtnContent = p.yesText;
  page.noBtnContent = p.noText;
  // The screen manager says separately whether a button shows and what it does. The box knows only
  // the action, so a shown button without one gets an empty action to keep it visible.
  if (p.showYes) page.yesBtn = p.onYes ? p.onYes : [] {};
  if (p.showNo) page.noBtn = p.onNo ? p.onNo : [] {};
  box->Show(page);
}
}  // namespace

void MessageBox::InstallScreenManagerHook() { Managers::UIManager::messageBoxHook = ShowThroughBox; }

void RegisterMessageBox() {
  // Deferred to engine start, so the hook is in place before a scene has built its own box;
  // ShowThroughBox then creates one on the first message.
  eng::App::OnInit([] { MessageBox::InstallScreenManagerHook(); });
}

}  // namespace GameScripts::UI
