// Widget demo (test scene, `--scene widgetdemo`): the message box, tooltips, the count badge, the
// joystick, a skill button, a cool-down bar and the choice list, for scripts and screenshots.
//
// Layout rule shown here: the heads-up parts that stay for the whole scene (stick, skill button,
// badge, readouts) live under the frame's `content`, never under the screen root `uiRoot`, so the
// screen manager's HasFrontLayer is true only while something really is in front (the message box).
// Space pauses and resumes game time (the settings screen's priority), as the system menu does.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuild.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/messagebox/MessageBoxServices.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "foundation/widgets/Bars.h"
#include "foundation/widgets/DescItem.h"
#include "foundation/widgets/Joystick.h"
#include "foundation/widgets/LongPressDesc.h"
#include "foundation/widgets/OperateButton.h"
#include "foundation/widgets/Reminder.h"
#include "foundation/widgets/Selector.h"

namespace GameScripts::Test {
namespace {
using namespace eng::ui;
using UI::ContentInfo;
using eng::Color;

// CaptionCards wraps its index over this list and the next with i % 3, so both need three entries;
// a shorter one would be read past its end.
const char* kEquipNames[] = {"青龙偃月刀", "赤兔马鞍", "八卦道袍"};
const char* kTalentNames[] = {"兵贵神速", "仁德", "鹰视狼顾"};

// Stand-in cards of the demo (the camp's equipment card and the board's talent card are built by
// their own screens): a framed slot with a caption; a talent card forwards its click.
struct DemoCard : eng::Component {
  eng::Ref<Text> caption;
  // Empty until the setup message brings a handler. It stays empty on an equipment card and on a
  // talent card of a page without talentSelect, so the button tests it before calling.
  std::function<void()> onClick;
  // Answers the setup messages that MessageBox::ShowContent sends to a fresh card. The any_cast
  // throws if the talent message carries anything but a TalentCardSetup. The equipment message is
  // accepted without reading its item, which is why this demo can send null items.
  bool OnMessage(const std::string& name, const std::any& arg) override {
    if (name == UI::kSetupTalentCard) {
      onClick = std::any_cast<UI::TalentCardSetup>(arg).onClick;
      return true;
    }
    return name == UI::kSetupEquipCard;
  }
};
// Builds one card under `parent`, for the description shelf as well as for both templates. 200 x
// 240 is also the cell size of the message box's card grids, so a card fills its cell exactly.
eng::GameObject* BuildCard(eng::GameObject* parent, const char* name, Color tint) {
  auto* frame = CreatePanel(name, parent, {200, 240}, "frame");
  auto* go = frame->gameObject();
  auto* emblem = CreateImage("emblem", go, Skin::Get("icon_soul"), {96, 96}, tint);
  // The emblem lets the pointer through to the frame, the object that carries the Button.
  emblem->raycastTarget = false;
  Place(emblem, Anchor::Center, {0, 26});
  auto* caption = CreateText("caption", go, "", Skin::SmallSize, Skin::Ink, eng::TextAlign::MiddleCenter, {180, 60});
  Place(caption, Anchor::Bottom, {0, 24});
  auto* card = go->AddComponent<DemoCard>();
  card->caption = eng::Ref<Text>(caption);
  auto* btn = go->AddComponent<Button>();
  // The handler is looked up at press time because the setup message arrives after the card is
  // built. The raw pointer holds because card and button sit on the same object.
  btn->onClick.AddListener([card] {
    if (card->onClick) card->onClick();
  });
  return go;
}

// Writes names onto the cards in child order, starting over after three: a fourth card (i = 3)
// gets names[0] again. Call it after Show, since the cards exist only once ShowContent has made
// them, and with a root that is not null. Cards already marked for destruction are left from an
// earlier page; counting them would shift the names.
void CaptionCards(eng::GameObject* root, const char* const* names) {
  int i = 0;
  for (auto& c : root->children())
    if (auto* card = c->GetComponent<DemoCard>(); card && !c->IsPendingDestroy())
      if (auto* t = card->caption.get()) t->text = names[i++ % 3];
}

// %g drops trailing zeros, so 0 prints as "0" and 0.5 as "0.5", in keeping with the readout's
// starting text "(0, 0)". The longest float in this format is far below 32 characters.
std::string Fmt(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

class WidgetDemoScene : public Scene::SceneBase {
 public:
  eng::Ref<Text> status, dirText, tipCount, pauseText;
  eng::Ref<UI::Joystick> joy;
  eng::Ref<UI::Reminder> badge;
  eng::Ref<UI::OperateButton> skill;
  int tipsOpened = 0, badgeCount = 0;
  // wasShowing is last frame's tooltip state, which Update needs to recognise an opening.
  bool wasShowing = false, paused = false;

  // Null only without a screen manager or without its UI root; otherwise the box is built on first
  // use.
  UI::MessageBox* Box() { return uiManager ? UI::MessageBox::Of(*uiManager) : nullptr; }
  // Every result goes to the log as well as the screen, so a script can follow the demo even when
  // the text object is gone.
  void Status(const std::string& s) {
    if (auto* t = status.get()) t->text = "结果：" + s;
    eng::Log::Info("widgetdemo: " + s);
  }
  static const char* HowName(ContentInfo::CloseType how) {
    switch (how) {
      case ContentInfo::CloseType::Yes: return "确认";
      case ContentInfo::CloseType::No: return "取消";
      default: return "时间";
    }
  }
  // Takes the page by value and returns it with onClosed set to report the outcome, so callers
  // wrap it right inside Show. The title is copied into the callback because the page may wait in
  // the queue long after the button handler has returned. A page titled 军报 that times out gives
  // "结果：军报 关闭方式：时间".
  ContentInfo Closing(ContentInfo p) {
    p.onClosed = [this, title = p.title](ContentInfo::CloseType how) {
      Status(title + " 关闭方式：" + HowName(how));
    };
    return p;
  }

  void Update() override {
    if (eng::Input::GetKeyDown(eng::Key::Space)) {
      paused = !paused;
      // The pause is added and removed under the same priority; that key is what pairs the two
      // calls. While it holds, a page's auto-close countdown stands still too, as it runs on game
      // time.
      if (paused) Tools::TimeTools::AddTimeScale(0, TimeScalePriority::SettingUI);
      else Tools::TimeTools::RemoveTimeScale(TimeScalePriority::SettingUI);
      if (auto* t = pauseText.get()) t->text = paused ? "游戏时间：暂停" : "游戏时间：流动";
    }
    if (auto* j = joy.get(); j && dirText) {
      auto d = j->dir();
      dirText->text = "方向：(" + Fmt(d.x) + ", " + Fmt(d.y) + ")";
    }
    bool showing = UI::DescItem::IsShowing();
    // Counts the change from hidden to showing, not the frames: a description that stays open for
    // 100 frames adds one.
    if (showing && !wasShowing) ++tipsOpened;
    wasShowing = showing;
    if (auto* t = tipCount.get()) t->text = "提示打开次数：" + std::to_string(tipsOpened);
  }
  // Leaving the scene while paused would otherwise carry the zero time scale into the next one.
  void OnDestroy() override { Tools::TimeTools::RemoveTimeScale(TimeScalePriority::SettingUI); }
};

// Builds the whole scene in code and hands the scene component references to the widgets it
// updates. The scene object is inactive from the start and is switched on last, after those
// references and the message box templates are in place.
void Build() {
  auto f = UI::Widgets::BuildSceneFrame("widgetdemo", eng::Color::Rgb(46, 40, 34));
  f.sceneObject->SetActive(false);
  auto* scene = f.sceneObject->AddComponent<WidgetDemoScene>();
  scene->sceneName = "widgetdemo";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  auto* content = f.content;

  auto* title = CreateText("title", content, "小部件演示", 56, Skin::Gold, eng::TextAlign::MiddleCenter, {800, 80});
  Place(title, Anchor::Top, {0, -30});
  auto* status = CreateText("status", content, "结果：", Skin::BodySize, Skin::TextLight, eng::TextAlign::MiddleLeft,
                            {900, 50});
  Place(status, Anchor::TopLeft, {40, -120});
  scene->status = eng::Ref<Text>(status);
  auto* pause = CreateText("pauseText", content, "游戏时间：流动", Skin::BodySize, Skin::TextLight,
                           eng::TextAlign::MiddleLeft, {600, 50});
  Place(pause, Anchor::TopLeft, {40, -170});
  scene->pauseText = eng::Ref<Text>(pause);

  // Buttons that show pages (left column).
  auto* col = CreateUiObject("pages", content, {360, 520});
  Place(col, Anchor::Left, {40, -20});
  RT(col)->SetPivot({0, 0.5f});
  AddVerticalLayout(col, 12, {}, eng::TextAlign::UpperLeft);
  // Captures by reference because it is used only while Build runs. The handlers passed to it live
  // longer, so they capture the scene pointer by value.
  auto button = [&](const char* name, const char* caption, std::function<void()> f) {
    auto* b = CreateButton(name, col, caption, {340, 74}, ButtonStyle::Secondary);
    b->onClick.AddListener(std::move(f));
  };
  // All three pages are shown in one press: the first appears at once, the other two wait in the
  // box's queue and follow in order as each is confirmed.
  button("btnThreePages", "连续三页", [scene] {
    for (auto t : {"第一页", "第二页", "第三页"}) {
      ContentInfo p;
      p.title = t;
      p.content = std::string("这是") + t + "，按确定看下一页。";
      // An empty action is still a set one. Without it the box would hide the button and the page
      // could not be confirmed.
      p.yesBtn = [] {};
      scene->Box()->Show(scene->Closing(p));
    }
  });
  button("btnAutoClose", "自动关闭", [scene] {
    ContentInfo p;
    p.title = "军报";
    p.content = "两秒后自动关闭";
    // With neither action set the button row is hidden, so this page leaves by its timer alone and
    // reports 时间.
    p.autoCloseTime = 2;
    p.iconStyle = ContentInfo::IconStyle::Human;
    scene->Box()->Show(scene->Closing(p));
  });
  button("btnAsk", "出征询问", [scene] {
    ContentInfo p;
    p.title = "出征";
    p.content = "敌军压境，是否出城迎战？";
    p.showMask = true;
    p.yesBtnContent = "出征";
    p.noBtnContent = "按兵不动";
    // This page is not wrapped in Closing: onClosed runs after the button's action, so its report
    // would overwrite the status written here.
    p.yesBtn = [scene] { scene->Status("已出征"); };
    p.noBtn = [scene] { scene->Status("按兵不动了"); };
    scene->Box()->Show(p);
  });
  button("btnEquipList", "战利品", [scene] {
    ContentInfo p;
    p.title = "战利品";
    p.content = "此战缴获以下装备：";
    p.iconStyle = ContentInfo::IconStyle::Gold;
    p.showMask = true;
    // Three null items: the number of cards follows the vector's size, and DemoCard never looks at
    // the item.
    p.equipItems = std::vector<std::shared_ptr<GameData::EquipItem>>(3);
    p.yesBtn = [] {};
    auto* box = scene->Box();
    box->Show(scene->Closing(p));
    CaptionCards(box->equipRoot.get(), kEquipNames);
  });
  button("btnTalents", "天赋选择", [scene] {
    ContentInfo p;
    p.title = "恭喜获得随机天赋，请选择一项升级！";
    p.talentItems = std::vector<std::string>{"1", "2", "3"};
    // No button is set, so the page waits for a card click. The pick goes to
    // MessageBoxServices::ChooseTalent, and half a second later the page closes as 确认.
    p.talentSelect = true;
    p.showMask = true;
    auto* box = scene->Box();
    box->Show(scene->Closing(p));
    CaptionCards(box->talentRoot.get(), kTalentNames);
  });
  // Also books 50 gold in the reward ledger when the page shows. The status line stays as it was,
  // since this page has no onClosed.
  button("btnGold", "领赏", [scene] { scene->Box()->ShowGoldAdd(50); });

  // Items with descriptions (long press), and one that shows its description by a button.
  auto* shelf = CreateUiObject("shelf", content, {760, 260});
  Place(shelf, Anchor::Center, {120, 180});
  AddHorizontalLayout(shelf, 40, {}, eng::TextAlign::MiddleCenter);
  UI::DescItem* firstItem = nullptr;
  const char* descs[] = {"青龙偃月刀：重八十二斤，攻击+30。长按可见的说明。", "赤兔马鞍：人中吕布，马中赤兔。",
                         "八卦道袍：防御+12，闪避+5%。"};
  for (int i = 0; i < 3; ++i) {
    auto* card = BuildCard(shelf, (std::string("descItem") + std::to_string(i)).c_str(), Skin::Gold);
    card->GetComponent<DemoCard>()->caption->text = kEquipNames[i];
    auto* d = card->AddComponent<UI::DescItem>();
    d->Setup(descs[i], content);
    card->AddComponent<UI::LongPressDesc>()->descItem = eng::Ref<UI::DescItem>(d);
    if (!firstItem) firstItem = d;
  }
  auto* tipCount = CreateText("tipCount", content, "提示打开次数：0", Skin::BodySize, Skin::TextLight,
                              eng::TextAlign::MiddleLeft, {600, 50});
  Place(tipCount, Anchor::TopLeft, {40, -220});
  scene->tipCount = eng::Ref<Text>(tipCount);
  auto* btnTip = CreateButton("btnShowTip", content, "显示说明", {240, 72}, ButtonStyle::Secondary);
  Place(btnTip, Anchor::Center, {480, -10});
  eng::Ref<UI::DescItem> first(firstItem);
  // IsShowing is asked of the class, not of one item, so a description opened by a long press on
  // another card is closed by this button as well.
  btnTip->onClick.AddListener([first] {
    if (UI::DescItem::IsShowing()) UI::DescItem::DestroyBox();
    else if (first) first->Show();
  });

  // The choice list.
  auto* choices = CreateUiObject("choices", content, {520, 260});
  Place(choices, Anchor::Center, {120, -210});
  AddVerticalLayout(choices, 10, {}, eng::TextAlign::UpperCenter);
  auto* selector = choices->AddComponent<UI::Selector>();
  selector->root = choices->ref();
  auto* btnChoose = CreateButton("btnChoose", content, "军议", {240, 72}, ButtonStyle::Secondary);
  Place(btnChoose, Anchor::Right, {-60, -10});
  eng::Ref<UI::Selector> sel(selector);
  btnChoose->onClick.AddListener([sel, scene] {
    if (sel)
      sel->Show({"投降", "死战", "撤退"}, [scene](int i) { scene->Status("选择了第" + std::to_string(i) + "项"); });
  });

  // Heads-up parts: stick, direction readout, skill button with cool-down, badge.
  auto* pad = CreateImage("joystick", content, Skin::Get("panel_dark"), {260, 260}, Color{1, 1, 1, 0.55f});
  Place(pad, Anchor::BottomLeft, {440, 50});
  auto* handle = CreateImage("handle", pad->gameObject(), Skin::Get("slider_handle"), {110, 110});
  // The handle lies over the pad and must not catch the pointer, because the stick component is on
  // the pad.
  handle->raycastTarget = false;
  auto* stick = pad->gameObject()->AddComponent<UI::VirtualStick>();
  stick->background = pad->gameObject()->ref();
  stick->handle = handle->gameObject()->ref();
  auto* joy = pad->gameObject()->AddComponent<UI::Joystick>();
  joy->joystick = eng::Ref<UI::VirtualStick>(stick);
  scene->joy = eng::Ref<UI::Joystick>(joy);
  // The same joystick is stored twice: typed for the direction readout, and as a plain component
  // in the scene's `joystick` field.
  scene->joystick = eng::Ref<eng::Component>(joy);
  auto* dir = CreateText("dirText", content, "方向：(0, 0)", Skin::BodySize, Skin::TextLight,
                         eng::TextAlign::MiddleLeft, {420, 50});
  Place(dir, Anchor::BottomLeft, {730, 70});
  scene->dirText = eng::Ref<Text>(dir);

  auto* skillImg = CreateImage("btnSkill1", content, Skin::Get("button_ink"), {150, 150});
  Place(skillImg, Anchor::BottomRight, {-80, 60});
  auto* icon = CreateImage("icon", skillImg->gameObject(), Skin::Get("icon_soul"), {90, 90});
  icon->raycastTarget = false;
  // One dark image serves as the button's mask and as the progress bar's fill, so both components
  // act on the same fillAmount. It starts at 0, which leaves the icon uncovered.
  auto* cdImg = CreateImage("mask", skillImg->gameObject(), nullptr, {150, 150}, Color{0, 0, 0, 0.55f});
  cdImg->type = Image::Type::Filled;
  cdImg->fillMethod = Image::FillMethod::Radial360;
  cdImg->raycastTarget = false;
  cdImg->fillAmount = 0;
  auto* op = skillImg->gameObject()->AddComponent<UI::OperateButton>();
  op->type = OperateButtonType::Skill1;
  op->icon = eng::Ref<Image>(icon);
  op->mask = eng::Ref<Image>(cdImg);
  auto* bar = skillImg->gameObject()->AddComponent<UI::ProgressBar>();
  bar->bar = eng::Ref<Image>(cdImg);
  bar->cd = 3;
  bar->needUpdate = true;
  scene->skill = eng::Ref<UI::OperateButton>(op);
  auto* skillLabel = CreateText("skillLabel", content, "技能一", Skin::SmallSize, Skin::TextLight,
                                eng::TextAlign::MiddleCenter, {150, 40});
  Place(skillLabel, Anchor::BottomRight, {-80, 20});

  auto* badgeImg = CreateImage("badge", content, nullptr, {56, 56}, Skin::Vermilion);
  Place(badgeImg, Anchor::TopRight, {-60, -60});
  auto* badgeText = CreateText("text", badgeImg->gameObject(), "0", Skin::SmallSize, Skin::TextLight,
                               eng::TextAlign::MiddleCenter, {56, 56});
  auto* badge = badgeImg->gameObject()->AddComponent<UI::Reminder>();
  badge->text = eng::Ref<Text>(badgeText);
  scene->badge = eng::Ref<UI::Reminder>(badge);
  auto* btnBadge = CreateButton("btnBadge", content, "新消息", {200, 72}, ButtonStyle::Secondary);
  Place(btnBadge, Anchor::TopRight, {-140, -50});
  btnBadge->onClick.AddListener([scene] {
    // Increments before showing, so the first press shows 1.
    if (auto* b = scene->badge.get()) b->Show(++scene->badgeCount);
  });

  // The scene's message box uses the demo cards.
  auto* box = UI::MessageBox::Of(*f.ui);
  box->equipItemTemplate = "widgetdemoEquipCard";
  box->talentItemTemplate = "widgetdemoTalentCard";
  f.sceneObject->SetActive(true);
  eng::Log::Info("enter scene widgetdemo");
}

}  // namespace

// Registers the two card templates and the scene builder. The templates are looked up by name when
// a page makes its cards, so this has to run before such a page shows.
void RegisterWidgetDemo() {
  eng::Templates::Register("widgetdemoEquipCard",
                           [](eng::GameObject* p) { return BuildCard(p, "widgetdemoEquipCard", Skin::Gold); });
  eng::Templates::Register("widgetdemoTalentCard",
                           [](eng::GameObject* p) { return BuildCard(p, "widgetdemoTalentCard", Skin::Jade); });
  eng::SceneManager::Register("widgetdemo", Build);
}
}  // namespace GameScripts::Test
