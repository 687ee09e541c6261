// The title menu's windows "ChapterUI" and "SandBoxUI", the sandbox item, and the registration of
// every menu window of the run screens.
#include "battle/scene/GameScene.h"
#include "engine/core/Object.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/SettingUI.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/widgets/DescItem.h"
#include "run_screens/ArchiveItem.h"
#include "run_screens/ArchiveUI.h"
#include "run_screens/ChapterItem.h"
#include "run_screens/GmUI.h"

namespace GameScripts::UI {
using namespace eng::ui;
using Components::ChapterItem;
using Components::EnterPlayerNameComp;

// "ChapterUI": its chapter items act by themselves.
class ChapterUI : public UIWindow {
 public:
  // Filled by BuildChapterUI in card order, the opening chapter first.
  std::vector<eng::Ref<ChapterItem>> chapterItems;
  void ShowCurrent(float /*time*/) {}
};

class SandBoxUI : public UIWindow {};
class SaveUI : public UIWindow {};

namespace Components {
// A mode that is not open yet: its tooltip text, and a press answers "暂未开放，敬请期待".
class SandBoxItem : public eng::Component {
 public:
  std::string content;
  eng::Ref<DescItem> descItem;
  eng::Ref<eng::GameObject> root;
  eng::Ref<Button> button;
  void Awake() override {
    if (auto* b = button.get()) b->onClick.AddListener([] { OnClick(); });
  }
  void OnEnable() override {
    if (auto* d = descItem.get()) d->Setup(content, root.get());
  }
  void OnDisable() override {
    // IsShowing is asked of the class, not of this item, and Hide is called only while a tooltip
    // is up, so disabling an item with none showing does nothing.
    if (auto* d = descItem.get())
      if (DescItem::IsShowing()) d->Hide();
  }
  // Static, so a listener can call it without holding a reference to the item.
  static void OnClick() {
    ContentInfo page;
    page.title = "提示";
    page.content = "暂未开放，敬请期待";
    page.showMask = true;
    page.autoCloseTime = 1;
    if (auto* box = MessageBox::Current()) box->Show(page);
  }
};
}  // namespace Components

namespace {
// Returns the mask object, which carries the component and is what Show activates; `comp` hands
// the component back for the cards to share.
eng::GameObject* BuildNamePanel(eng::GameObject* parent, EnterPlayerNameComp*& comp) {
  auto* layer = CreateMask("enterPlayerName", parent, 0.5f);
  auto* go = layer->gameObject();
  comp = go->AddComponent<EnterPlayerNameComp>();
  auto* box = CreatePanel("box", go, {820, 420});
  auto* cap = CreateText("caption", box->gameObject(), "请输入你的名字", Skin::TitleSize, Skin::Ink,
                         eng::TextAlign::MiddleCenter, {700, 70});
  Place(cap, Anchor::Top, {0, -40});
  auto* field = CreateInputField("inputField", box->gameObject(), "你的名字", {600, 80});
  Place(field, Anchor::Center, {0, 10});
  // The two buttons are 260 wide with offsets 300 apart (-150 and 150), which leaves a gap of 40
  // between them.
  auto* sure = CreateButton("btnSure", box->gameObject(), "确定", {260, 84});
  Place(sure, Anchor::Bottom, {-150, 40});
  auto* close = CreateButton("btnClose", box->gameObject(), "取消", {260, 84}, ButtonStyle::Secondary);
  Place(close, Anchor::Bottom, {150, 40});
  comp->inputField = eng::Ref<InputField>(field);
  comp->btnSure = eng::Ref<Button>(sure);
  comp->btnClose = eng::Ref<Button>(close);
  // Starts hidden; EnterPlayerNameComp::Show activates this same object when a card is pressed.
  go->SetActive(false);
  return go;
}

Button* ChapterCard(eng::GameObject* parent, const std::string& name, const std::string& title,
                    const std::string& desc, eng::Color band) {
  auto* b = CreateButton(name, parent, "", {560, 520}, ButtonStyle::Plain);
  // The button's own caption is switched off because the card draws its title, description and
  // start line as separate texts.
  if (auto* cap = CaptionOf(b)) cap->gameObject()->SetActive(false);
  auto* bg = CreatePanel("bg", b->gameObject(), {560, 520}, "frame");
  // The decorative images take no raycasts, so a press anywhere on the card reaches the button
  // beneath them. The same holds for the ribbon and its fill.
  bg->raycastTarget = false;
  RT(bg->gameObject())->Fill();
  // The ribbon keeps its own ink and gold lines; the chapter's colour fills the inside of it (a tint
  // of the dark ribbon itself would come out nearly black).
  auto* top = CreatePanel("band", b->gameObject(), {500, 120}, "title_bar");
  top->raycastTarget = false;
  Place(top, Anchor::Top, {0, -40});
  // Centred in the 500 by 120 ribbon, a 464 by 96 fill leaves 18 free at each side and 12 above
  // and below, where the ribbon's lines stay visible.
  auto* fill = CreateImage("fill", top->gameObject(), nullptr, {464, 96}, band);
  fill->raycastTarget = false;
  Place(fill, Anchor::Center, {0, 0});
  auto* t = CreateText("title", top->gameObject(), title, 44, Skin::TextLight, eng::TextAlign::MiddleCenter, {480, 110});
  t->bold = true;
  auto* d = CreateText("desc", b->gameObject(), desc, Skin::BodySize, Skin::Ink, eng::TextAlign::UpperLeft, {460, 260});
  Place(d, Anchor::Top, {0, -200});
  auto* go = CreateText("go", b->gameObject(), "点击开始 ›", 30, Skin::Vermilion, eng::TextAlign::MiddleCenter, {400, 50});
  Place(go, Anchor::Bottom, {0, 30});
  return b;
}

eng::GameObject* BuildChapterUI(eng::GameObject* parent) {
  auto w = CreateWindow("ChapterUI", parent, "章节", {1400, 820});
  auto* ui = w.root->AddComponent<ChapterUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  // Two cards of 560 with a spacing of 60 need 1180, which fits the 1200 of the row; a third card
  // would need a wider row or narrower cards.
  auto* row = CreateUiObject("chapters", w.body, {1200, 540});
  Place(row, Anchor::Center, {0, -10});
  AddHorizontalLayout(row, 60, {}, eng::TextAlign::MiddleCenter);
  EnterPlayerNameComp* panel = nullptr;
  struct Def {
    const char* name;
    const char* title;
    const char* desc;
    const char* target;
    eng::Color band;
  };
  // `target` decides more than the scene: PlayerNameEntered compares it with "MainScene" and adds
  // the camp preset only on an exact match, so the opening chapter's "InitScene" starts from the
  // plain new-game records.
  const Def defs[] = {
      {"chapterOpening", "开篇 · 乱世初起", "中平元年，黄巾四起。一个普通的村民，从丢了一只鸡开始，卷入了天下大乱。\n\n从序章开始一局新游戏。",
       "InitScene", Skin::Vermilion},
      {"chapterCamp", "营地篇 · 穿越者", "一觉醒来，你带着一把金色的火铳来到了三国。赵云和吕布已在营中等你。\n\n直接从营地开始，没有黄金，没有新兵。",
       "MainScene", Skin::Azure},
  };
  std::vector<ChapterItem*> items;
  for (auto& d : defs) {
    auto* b = ChapterCard(row, d.name, d.title, d.desc, d.band);
    auto* item = b->gameObject()->AddComponent<ChapterItem>();
    // Must be set before the item's Start, which attaches the press listener once and adds none
    // when the button is null.
    item->button = eng::Ref<Button>(b);
    item->targetScene = d.target;
    ui->chapterItems.push_back(eng::Ref<ChapterItem>(item));
    items.push_back(item);
  }
  // All cards share this one panel. It is built after them, so they get their reference in a
  // second pass; that is early enough because ChapterItem reads it only when pressed, and a press
  // without a panel does nothing.
  BuildNamePanel(w.root, panel);
  for (auto* item : items) item->enterPlayerNameComp = eng::Ref<EnterPlayerNameComp>(panel);
  return w.root;
}

eng::GameObject* BuildSandBoxUI(eng::GameObject* parent) {
  auto w = CreateWindow("SandBoxUI", parent, "沙盒", {1300, 760});
  auto* ui = w.root->AddComponent<SandBoxUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  // Three entries of 150 with two gaps of 24 take 498 of the 560 available, so a fourth (672)
  // would not fit without resizing.
  auto* list = CreateUiObject("modes", w.body, {1100, 560});
  Place(list, Anchor::Center, {0, -10});
  AddVerticalLayout(list, 24, {}, eng::TextAlign::UpperCenter);
  struct Def {
    const char* name;
    const char* title;
    const char* content;
  };
  const Def defs[] = {
      {"sandboxSiege", "无尽守城", "敌军一波接一波，看你能守几回合。"},
      {"sandboxFree", "自由沙盘", "金币新兵随意取，想打谁就打谁。"},
      {"sandboxMelee", "群雄混战", "十八路诸侯乱斗，站到最后为盟主。"},
  };
  for (auto& d : defs) {
    auto* b = CreateButton(d.name, list, "", {1080, 150}, ButtonStyle::Plain);
    if (auto* cap = CaptionOf(b)) cap->gameObject()->SetActive(false);
    auto* bg = CreatePanel("bg", b->gameObject(), {1080, 150}, "list_item");
    // Lets presses pass through the background to the button, which spans the whole entry.
    bg->raycastTarget = false;
    RT(bg->gameObject())->Fill();
    auto* t = CreateText("title", b->gameObject(), d.title, Skin::TitleSize, Skin::Vermilion, eng::TextAlign::MiddleLeft,
                         {300, 70});
    t->bold = true;
    Place(t, Anchor::Left, {40, 0});
    auto* c = CreateText("content", b->gameObject(), d.content, Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleLeft,
                         {560, 70});
    Place(c, Anchor::Left, {330, 0});
    auto* lock = CreateText("lock", b->gameObject(), "未开放", 28, Skin::TextDim, eng::TextAlign::MiddleRight, {140, 60});
    Place(lock, Anchor::Right, {-30, 0});
    auto* item = b->gameObject()->AddComponent<Components::SandBoxItem>();
    // The same text is shown on the entry and handed to the item for its tooltip.
    item->content = d.content;
    item->descItem = eng::Ref<DescItem>(b->gameObject()->AddComponent<DescItem>());
    item->root = b->gameObject()->ref();
    item->button = eng::Ref<Button>(b);
    b->onClick.AddListener([] { Components::SandBoxItem::OnClick(); });
  }
  return w.root;
}

// Adapts ArchiveItem::Create, which returns the component, to the builder form the template
// registry takes, which returns the game object.
eng::GameObject* BuildArchiveItem(eng::GameObject* parent) {
  return Components::ArchiveItem::Create(parent)->gameObject();
}
}  // namespace

// Declared outside the unnamed namespace to keep external linkage; inside it, this would name a
// separate local function and the registration below would not link.
eng::GameObject* BuildArchiveUI(eng::GameObject* parent);

void RegisterMenuWindows() {
  auto& cfg = Config::GameConfig::Instance();
  // The system menu freezes time in every battle scene: any scene of the battle context's class,
  // and the battle scenes by name while some of them are still stand-ins.
  static const auto byName = SettingUI::isBattleScene;
  // The earlier predicate is kept in a function-local static, so it is captured only on the first
  // call. Were it read again on a second call, it would be this lambda itself, and the fallback
  // would call itself without end. With no current scene the cast gives null and the answer comes
  // from the earlier predicate, or is false when there was none.
  SettingUI::isBattleScene = [] {
    auto* scene = Managers::SceneMgr::CurrentScene();
    return dynamic_cast<Game::GameScene*>(scene) != nullptr || (byName && byName());
  };
  cfg.RegisterUI("ArchiveUI", BuildArchiveUI);
  cfg.RegisterUI("ChapterUI", BuildChapterUI);
  cfg.RegisterUI("SandBoxUI", BuildSandBoxUI);
  RegisterGmUI();
  // The check keeps a template that is already registered under this name, so calling this
  // function again does not register it twice.
  if (!eng::Templates::Has("ArchiveItem")) eng::Templates::Register("ArchiveItem", BuildArchiveItem);
}

}  // namespace GameScripts::UI
