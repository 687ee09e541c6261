// Widget gallery (test scene, `--scene gallery`): every widget of the UI toolkit in the house look,
// with Chinese text, for scripted UI tests and screenshots. A live world sprite stands inside the
// draggable card to show that world sprites and widgets share one sorted draw list.
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"

namespace {
using namespace eng;
using namespace eng::ui;

// Offsets count from the parent's top left corner, so y is negative going down: {80, -110} is 80
// to the right and 110 below.
Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size = {600, 50},
            Color c = Skin::Ink) {
  Text* t = CreateText(name, parent, text, Skin::BodySize, c, TextAlign::MiddleLeft, size);
  Place(t, Anchor::TopLeft, pos);
  return t;
}

// Everything is built in one pass at fixed offsets. The listeners capture plain pointers to other
// widgets of this scene, so a widget that a listener writes to must live as long as the one that
// raises the event.
void BuildGallery() {
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(58, 44, 32);

  Canvas* canvas = CreateCanvas("uiRoot");
  GameObject* root = canvas->gameObject();
  Image* bg = CreatePanel("bg", root, {0, 0}, "panel");
  // Stretches the panel over the whole canvas, then pulls each edge in by 24.
  RT(bg->gameObject())->Fill().SetOffsets({24, 24}, {-24, -24});

  Text* title = CreateText("textTitle", root, "控件一览", Skin::TitleSize, Skin::Ink, TextAlign::MiddleCenter, {600, 70});
  title->bold = true;
  Place(title, Anchor::Top, {0, -40});
  Text* status = Label("textStatus", root, "尚未点击", {80, -110}, {620, 50}, Skin::Vermilion);

  // Buttons.
  GameObject* row = CreateUiObject("buttons", root, {620, 72});
  Place(row, Anchor::TopLeft, {80, -170});
  // Three buttons of 190 and two gaps of 15 take 600 of the row's 620.
  AddHorizontalLayout(row, 15);
  Button* btnSure = CreateButton("btnSure", row, Skin::kOk, {190, 72});
  Button* btnCancel = CreateButton("btnCancel", row, Skin::kCancel, {190, 72}, ButtonStyle::Secondary);
  Button* btnOff = CreateButton("btnOff", row, "不可用", {190, 72});
  btnOff->interactable = false;
  btnSure->onClick.AddListener([status] {
    status->text = "点击了确定";
    Log::Info("gallery clicked 确定");
  });
  btnCancel->onClick.AddListener([status] {
    status->text = "点击了取消";
    Log::Info("gallery clicked 取消");
  });

  // A check box and a window opener.
  Toggle* music = CreateToggle("toggleMusic", root, "开启音乐", nullptr, {300, 60});
  Place(music, Anchor::TopLeft, {80, -270});
  music->onValueChanged.AddListener([status](bool on) { status->text = on ? "音乐：开" : "音乐：关"; });
  Button* btnWindow = CreateButton("btnWindow", root, "打开窗口", {220, 64}, ButtonStyle::Secondary);
  Place(btnWindow, Anchor::TopLeft, {420, -268});

  // A toggle group.
  Text* troop = Label("textTroop", root, "兵种：步兵", {80, -350});
  GameObject* groupRow = CreateUiObject("troops", root, {620, 60});
  Place(groupRow, Anchor::TopLeft, {80, -400});
  AddHorizontalLayout(groupRow, 20);
  auto* group = groupRow->AddComponent<ToggleGroup>();
  const char* troops[] = {"步兵", "骑兵", "弓兵"};
  // The loop bound must match the length of troops. Three toggles of 180 and two gaps of 20 take
  // 580 of the row's 620.
  for (int i = 0; i < 3; ++i) {
    Toggle* t = CreateToggle(std::string("toggle") + std::to_string(i), groupRow, troops[i], group, {180, 60});
    // Copied into the listener by value, because the loop's own string is gone by the time the
    // toggle is clicked.
    std::string name = troops[i];
    t->onValueChanged.AddListener([troop, name](bool on) {
      // Without this test a toggle that is being switched off would write its own name over the
      // newly chosen one.
      if (on) troop->text = "兵种：" + name;
    });
    // Agrees with the label's opening text, which already names the first troop.
    if (i == 0) t->setIsOn(true);
  }

  // A slider.
  Text* volume = Label("textVolume", root, "音量：50", {80, -490});
  Slider* slider = CreateSlider("sliderVolume", root, {480, 48}, 0, 100, 50);
  slider->wholeNumbers = true;
  Place(slider, Anchor::TopLeft, {80, -560});
  // The cast keeps the label short: to_string on the float itself would give 50.000000 instead of
  // 50.
  slider->onValueChanged.AddListener([volume](float v) { volume->text = "音量：" + std::to_string((int)v); });

  // A dropdown.
  Text* level = Label("textLevel", root, "难度：普通", {460, -660}, {260, 50});
  Dropdown* dd = CreateDropdown("dropdownLevel", root, {"简单", "普通", "困难", "地狱"}, {360, 72});
  Place(dd, Anchor::TopLeft, {80, -650});
  // Options count from 0, so 1 is 普通, the level the label already shows.
  dd->SetValueWithoutNotify(1);
  // The index goes straight into options without a range check, so the list must not become
  // shorter than the value in use.
  dd->onValueChanged.AddListener([level, dd](int v) { level->text = "难度：" + dd->options[v].text; });

  // A text field echoed into a label.
  InputField* input = CreateInputField("inputName", root, "请输入姓名", {420, 72});
  Place(input, Anchor::TopLeft, {80, -780});
  input->characterLimit = 12;
  Text* hello = Label("textHello", root, "你好，无名氏", {80, -870});
  // Runs on each change of the text. When the field is emptied the label goes back to its opening
  // name instead of ending after the comma.
  input->onValueChanged.AddListener([hello](const std::string& s) { hello->text = "你好，" + (s.empty() ? "无名氏" : s); });
  // Logs when editing ends, so the log gets the finished name and not one line per typed
  // character.
  input->onEndEdit.AddListener([](const std::string& s) { Log::Info("gallery name " + s); });
  InputField* input2 = CreateInputField("inputTitle", root, "请输入称号", {420, 72});
  Place(input2, Anchor::TopLeft, {80, -940});

  // A long list in a scroll view.
  Text* picked = Label("textPicked", root, "尚未选择", {760, -960}, {480, 50}, Skin::Vermilion);
  ScrollRect* list = CreateScrollView("scrollList", root, {480, 760});
  Place(list, Anchor::TopLeft, {760, -180});
  // Forty items of 60 need at least 2400 of height in a view of 760, so the list has to scroll.
  // Counting from 1 keeps object name and label in step: item7 shows 第7项.
  for (int i = 1; i <= 40; ++i) {
    std::string label = "第" + std::to_string(i) + "项";
    Button* item = CreateButton("item" + std::to_string(i), list->content->gameObject(), label, {400, 60},
                                ButtonStyle::Plain);
    // label is captured by value because it is local to one turn of the loop; picked is a widget
    // pointer and stays the same for all items.
    item->onClick.AddListener([picked, label] {
      picked->text = "选中了" + label;
      Log::Info("gallery picked " + label);
    });
  }

  // Rich text with inline sprites and colours.
  Image* richBox = CreatePanel("richBox", root, {540, 280}, "frame");
  Place(richBox, Anchor::TopLeft, {1300, -180});
  Text* rich = CreateText("textRich", richBox->gameObject(),
                          "获得 <sprite=0><color=#B8860B>金币 120</color>\n<b>魂灵</b> <sprite=1> ×3\n"
                          "<color=red>红</color><color=green>绿</color><color=#2F4A52CC>青</color>"
                          "<size=44>大字</size><color=gray>灰</color>",
                          Skin::BodySize, Skin::Ink, TextAlign::MiddleCenter);
  RT(rich->gameObject())->Fill().SetOffsets({30, 30}, {-30, -30});
  // The order matters: the sprite=0 tag in the text takes the first entry (gold) and sprite=1 the
  // second (soul).
  rich->sprites = {Skin::Get("icon_gold"), Skin::Get("icon_soul")};

  // Image materials and a radial fill.
  GameObject* mats = CreateUiObject("materials", root, {540, 96});
  Place(mats, Anchor::TopLeft, {1300, -490});
  AddHorizontalLayout(mats, 16);
  // One entry for each image made by the loop below; change the list and the loop bound together.
  const Image::Material kinds[] = {Image::Material::Normal, Image::Material::Grey, Image::Material::Black,
                                   Image::Material::Overlay};
  for (int i = 0; i < 4; ++i) {
    Image* m = CreateImage("mat" + std::to_string(i), mats, Skin::Get("icon_soul"), {96, 96});
    m->material = kinds[i];
    m->overlayColor = Color{1, 0.2f, 0.1f, 0.6f};
  }
  Image* cd = CreateImage("cooldown", mats, Skin::Get("icon_gold"), {96, 96});
  cd->type = Image::Type::Filled;
  cd->fillMethod = Image::FillMethod::Radial360;
  cd->fillOrigin = 2;
  // Shows 65 percent of the circle, as a cooldown that is partly run down would.
  cd->fillAmount = 0.65f;

  // A draggable card with a live world sprite inside, and a drop target.
  Text* lineup = Label("textLineup", root, "把张飞拖到出战位", {1300, -940}, {560, 50}, Skin::Vermilion);
  Image* target = CreatePanel("dropTarget", root, {240, 260}, "panel_dark");
  Place(target, Anchor::TopLeft, {1580, -620});
  Text* tLabel = CreateText("Label", target->gameObject(), "出战", Skin::TitleSize, Skin::TextLight);
  Place(tLabel, Anchor::Bottom, {0, 10});
  Image* card = CreatePanel("cardZhangFei", root, {180, 240}, "frame");
  Place(card, Anchor::TopLeft, {1320, -620});
  Text* cardName = CreateText("textName", card->gameObject(), "张飞", Skin::BodySize, Skin::Ink, TextAlign::MiddleCenter,
                              {160, 44});
  Place(cardName, Anchor::Bottom, {0, 12});
  GameObject* unit = GameObject::Create("role", card->gameObject());
  // Half of the card's 180 width centres the figure, and 150 below the top edge leaves it above
  // the name at the bottom.
  unit->transform().localPosition = {90, -150, 0};  // the card pivot is its top-left corner
  // One unit of the sprite covers 140 units of the card; at scale 1 the soldier would be tiny
  // beside the widgets.
  unit->transform().localScale = {140, 140, 1};
  auto* sr = unit->AddComponent<SpriteRenderer>();
  sr->sprite = Assets::LoadSprite("sandbox/soldier.svg", 100, 0.5f, 0.3f);
  sr->sortingOrder = 1;  // above the canvas's widgets, inside the card
  auto* cardGroup = card->gameObject()->AddComponent<CanvasGroup>();
  auto* drag = card->gameObject()->AddComponent<PointerListener>();
  // Shared by the card's drag callbacks and the target's drop callback, which keep it alive
  // through the shared_ptr after this function returns. startLocal and startPos are the pointer
  // and card positions at the start of a drag, home is where a failed drop sends the card, and
  // dropped carries the target's answer to onEndDrag.
  struct DragState {
    Vec2 startLocal, startPos, home;
    bool dropped = false;
  };
  auto st = std::make_shared<DragState>();
  // Read after Place, so it holds the card's laid-out position. It is not updated later, so a card
  // dragged off the target and released elsewhere returns here too.
  st->home = RT(card->gameObject())->anchoredPosition();
  Ref<GameObject> cardRef = card->gameObject()->ref();
  drag->onBeginDrag = [st, cardRef, cardGroup](PointerEventData& e) {
    if (!cardRef) return;
    RectTransform* rt = RT(cardRef.get());
    // Uses the press position, not the current one, so movement made before the drag was
    // recognised still counts. The parent's space is used because the card itself moves.
    st->startLocal = rt->parentRect()->ScreenToLocal(e.pressPosition);
    st->startPos = rt->anchoredPosition();
    st->dropped = false;
    cardGroup->blocksRaycasts = false;  // let the drop target see the pointer
    // The card is already among the children, so the last index is the size minus 1. Being last
    // puts it over its sibling widgets while it is dragged.
    cardRef->SetSiblingIndex(cardRef->parent()->children().size() - 1);
  };
  drag->onDrag = [st, cardRef](PointerEventData& e) {
    if (!cardRef) return;
    RectTransform* rt = RT(cardRef.get());
    // Works from the start of the drag each time, so rounding doesn't build up. If the press was
    // at (100, 50) and the pointer is now at (130, 40), the card stands at startPos plus (30,
    // -10).
    rt->SetAnchoredPosition(st->startPos + rt->parentRect()->ScreenToLocal(e.position) - st->startLocal);
  };
  // Depends on onDrop having run first: dropped is still false if no target took the card, and
  // then the card goes home. Raycasts come back on in both cases, otherwise the card could not be
  // picked up again.
  drag->onEndDrag = [st, cardRef, cardGroup, lineup](PointerEventData&) {
    if (!cardRef) return;
    cardGroup->blocksRaycasts = true;
    if (!st->dropped) {
      RT(cardRef.get())->SetAnchoredPosition(st->home);
      lineup->text = "未放到出战位";
    }
  };
  drag->onClick = [status](PointerEventData&) { status->text = "点了卡片"; };
  auto* drop = target->gameObject()->AddComponent<PointerListener>();
  Ref<GameObject> targetRef = target->gameObject()->ref();
  // Accepts the card alone; anything else dragged here is ignored. Setting dropped is what stops
  // onEndDrag from sending the card back.
  drop->onDrop = [st, cardRef, targetRef, lineup](PointerEventData& e) {
    if (!cardRef || !targetRef || e.pointerDrag.get() != cardRef.get()) return;
    st->dropped = true;
    // Snap the card onto the target.
    RectTransform* rt = RT(cardRef.get());
    // Brings the target's local origin into the space of the card's parent, so that both points
    // can be subtracted. With c at (620, 240) and the card at (600, 250), the anchored position
    // shifts by (20, -10). Adding the difference avoids having to know how the card is anchored.
    Vec2 c = rt->parentRect()->WorldToLocal(RT(targetRef.get())->LocalToWorld({0, 0}));
    Vec2 now = rt->transform().localPosition.xy();
    rt->SetAnchoredPosition(rt->anchoredPosition() + (c - now));
    lineup->text = "出战：张飞";
    Log::Info("gallery drop accepted");
  };

  // A window above everything (its own sorting canvas covers the unit look too).
  Canvas* popup = CreateSubCanvas("popupLayer", root, 100);
  WindowParts win = CreateWindow("TipWindow", popup->gameObject(), "提示", {900, 520});
  Text* body = CreateText("textContent", win.body, "这是一个窗口：标题栏、关闭按钮、按钮行。", Skin::BodySize, Skin::Ink,
                          TextAlign::MiddleCenter, {760, 160});
  Place(body, Anchor::Top, {0, -40});
  Button* yes = CreateButton("btnYes", win.body, Skin::kOk);
  Place(yes, Anchor::Bottom, {-150, 20});
  Button* no = CreateButton("btnNo", win.body, Skin::kCancel, {240, 80}, ButtonStyle::Secondary);
  Place(no, Anchor::Bottom, {150, 20});
  GameObject* winRoot = win.root;
  // The window is built once and starts hidden. Opening and closing just switch it, so the same
  // objects are used each time.
  winRoot->SetActive(false);
  // One closing action for the title bar's button and both answers. It captures winRoot alone,
  // since win is a local of this function.
  auto close = [winRoot] { winRoot->SetActive(false); };
  win.btnClose->onClick.AddListener(close);
  yes->onClick.AddListener(close);
  no->onClick.AddListener(close);
  btnWindow->onClick.AddListener([winRoot] { winRoot->SetActive(true); });
  Log::Info("enter scene gallery");
}

}  // namespace

namespace TestScenes {
void RegisterGalleryScene() { eng::SceneManager::Register("gallery", BuildGallery); }
}  // namespace TestScenes
