/*
 * Builds the battle screen's widget tree in code and runs its controls. BuildGameUI creates the
 * widgets, fills the references between them and activates the screen last; RegisterGameUI makes
 * that builder available under the screen's key. BindPlayer then hands one controller to the skill
 * buttons, the item bar and the role editor, and the Update methods poll input against it. Left
 * Shift splits the keyboard: the skill and item keys polled here are ignored while it is held, and
 * the developer keys work only then. The chest counters run apart from this and show RealCount,
 * which reaches the label through UpdateDisplayCount.
 */
#include "scenes/hud/GameUI.h"

#include <climits>

#include "battle/character/BaseCharacter.h"
#include "battle/scene/GameController.h"
#include "battle/scene/GameScene.h"
#include "battle/skill/PropController.h"
#include "battle/skill/SkillBase.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/EventBus.h"
#include "foundation/GameConfig.h"
#include "foundation/PropertyController.h"
#include "foundation/widgets/Bars.h"
#include "foundation/widgets/Joystick.h"
#include "foundation/widgets/OperateButton.h"
#include "scenes/hud/DevTools.h"
#include "scenes/hud/HudSeams.h"
#include "scenes/hud/RoleGenerator.h"

namespace GameScripts::UI::GameUIComp {

using namespace eng::ui;
using Game::GameUnit::Role;
using Game::GameUnit::RoleController;
using Game::RoleSkills::PropController;
using Game::RoleSkills::RoleSkillBase;
using eng::Input;
using eng::Key;
using eng::Vec2;

// ---------------------------------------------------------------- the leading character's controls

void PlayerOperater::Bind(RoleController* controller) {
  roleController = eng::Ref<RoleController>(controller);
  for (auto& b : btnSkills)
    if (auto* op = b.get()) {
      op->relateRole = eng::Ref<eng::Component>(controller);
      // Cleared before the lookup, so that a null controller, an unset findSkill hook or a type
      // without a skill leaves the button empty instead of holding the former unit's skill.
      op->_skill = {};
      if (controller && OperateButton::findSkill)
        if (auto* s = OperateButton::findSkill(controller, op->type)) op->_skill = eng::Ref<eng::Component>(s);
    }
}

void PlayerOperater::Start() {
  for (auto& b : btnSkills)
    if (auto* op = b.get()) op->Show();
}

// Returns true when the letter was handled, even if the unit lacks the property it would change;
// Update logs on that result. A unit without a battleComp gets false for every letter, including M
// and K, which touch only role->prop.
bool PlayerOperater::ApplyDeveloperKey(Role* role, Key key) {
  if (!role || !role->battleComp) return false;
  auto& ap = role->battleComp->attackProp;
  // Maximum and current hit points move by the same amount once (the combat body already moves
  // the current ones with the maximum).
  auto hp = [&](int d) {
    // Read before the maximum changes, because that change may already move the current value.
    // With 500 of 1000 and d = 100, the body may bring the current value to 600; writing before +
    // d sets 600 again, where adding to the live value would give 700. The sum is made in long
    // long and clamped, so 500 with d = -99999999 ends at 0 and a large positive sum stops at
    // INT_MAX.
    int before = ap.hp ? ap.hp->Value() : 0;
    if (ap.maxHp) ap.maxHp->Add(PropertyChangeType::GMIncrease, d);
    if (ap.hp) ap.hp->Value((int)std::clamp<long long>((long long)before + d, 0, INT_MAX));
  };
  switch (key) {
    case Key::B: hp(100); return true;
    case Key::H: hp(-100); return true;
    case Key::X: hp(-99999999); return true;
    case Key::V: hp(99999999); return true;
    case Key::N:
      if (ap.attack) ap.attack->Add(PropertyChangeType::GMIncrease, 100);
      return true;
    case Key::J:
      if (ap.attack) ap.attack->Add(PropertyChangeType::GMIncrease, -100);
      return true;
    case Key::M:
      if (role->prop.moveSpeed) role->prop.moveSpeed->Add(PropertyChangeType::GMIncrease, 100);
      return true;
    case Key::K:
      // The test is on the total speed, but the change goes to the GMIncrease share. A speed of
      // 150 is lowered; a speed of exactly 100 is refused with false, so Update writes no log
      // line.
      if (role->prop.moveSpeed && role->prop.moveSpeed->Value() > 100) {
        role->prop.moveSpeed->Add(PropertyChangeType::GMIncrease, -100);
        return true;
      }
      return false;
    default: return false;
  }
}

// Without a bound unit nothing happens, not even the release of buttons. Otherwise steering and
// button flags are rewritten every frame, also while Left Shift is held.
void PlayerOperater::Update() {
  auto* c = roleController.get();
  Role* role = c ? c->role : nullptr;
  if (!role) return;
  if (auto* j = joystick.get()) role->Dir(j->dir());
  bool shift = Input::GetKey(Key::LeftShift);
  for (size_t i = 0; i < btnSkills.size(); ++i) {
    auto* op = btnSkills[i].get();
    if (!op) continue;
    // btnSkills and skillKeys are paired by index; a button past the end of skillKeys can be held
    // only through Clicked. Left Shift mutes the keys because J and K are also developer stat
    // keys; a button held through Clicked still counts.
    bool held = op->Clicked || (!shift && i < skillKeys.size() && Input::GetKey(skillKeys[i]));
    // The flag is written both ways each frame, so a button type listed here that other code adds
    // to the controller is removed again on the next Update unless it is held.
    if (held) c->AddButton(op->type);
    else c->RemoveButton(op->type);
  }
  if (!shift) return;
  // Acts on release, and Left Shift must still be down in that frame: letting go of Left Shift
  // first cancels the key. Several letters released together are all applied, in this order.
  for (Key k : {Key::B, Key::H, Key::X, Key::V, Key::N, Key::J, Key::M, Key::K})
    if (Input::GetKeyUp(k) && ApplyDeveloperKey(role, k)) eng::Log::Info("GameUI: developer stat key " + std::string(Input::KeyName(k)));
}

// ---------------------------------------------------------------- skill items

void PropItem::Setup(RoleSkillBase* skill, std::function<void()> onClick) {
  _skill = eng::Ref<RoleSkillBase>(skill);
  if (auto* i = icon.get()) i->sprite = skill ? skill->Icon() : nullptr;
  if (auto* t = itemCount.get()) t->text = skill ? std::to_string(skill->RestCount) : "";
  if (auto* b = button.get()) {
    // Setup may run again on the same item; without this a click would call the old callback as
    // well as the new one. A null skill gives a blank icon and an empty count, and Update then
    // leaves the item alone.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, std::move(onClick));
  }
}

void PropItem::Update() {
  auto* s = _skill.get();
  if (!s) return;
  // The mask shows the part not yet covered by CdPercent: 0.25 fills 0.75 of the circle, and 1
  // clears it. The count is polled too, so it follows RestCount without a change notice from the
  // controller.
  if (auto* m = mask.get()) m->fillAmount = 1.f - s->CdPercent();
  if (auto* t = itemCount.get()) t->text = std::to_string(s->RestCount);
}

void PropView::Bind(PropController* props) {
  // The old subscription goes first, so a rebind does not leave this view listening to two
  // controllers. The direct OnSkillChanged call below fills the bar with the items the new
  // controller already has; the subscription covers later changes. Binding null ends the
  // subscription but leaves the items drawn so far in place.
  if (_bound) _bound->UnsubscribeChanged(this);
  roleController = eng::Ref<PropController>(props);
  _bound = props;
  if (props) {
    props->SubscribeChanged(this, [this](const std::vector<RoleSkillBase*>& s) { OnSkillChanged(s); });
    OnSkillChanged(props->Items());
  }
}

void PropView::OnDestroy() {
  // The Ref tells whether the controller still exists, which the raw _bound pointer cannot, so it
  // is checked before _bound is used.
  if (_bound && roleController) _bound->UnsubscribeChanged(this);
  _bound = nullptr;
}

void PropView::OnSkillChanged(const std::vector<RoleSkillBase*>& skills) {
  auto* root = rootNode.get();
  if (!root) return;
  // Rebuilds the whole bar on every change. The loop depends on Destroy being deferred, since
  // children() must not shrink while it is walked.
  for (auto& c : root->children()) eng::GameObject::Destroy(c.get());
  // Built from the back, so items 0, 1, 2 become children in the order 2, 1, 0. The click captures
  // the index, not the skill or the child position, which keeps it in step with the keys: item 0
  // is cast by U wherever it is drawn. It also captures a Ref to the controller, so a click after
  // the controller is gone does nothing.
  for (int i = (int)skills.size() - 1; i >= 0; --i) {
    auto* go = eng::Templates::Instantiate(itemTemplate, root);
    auto* item = go ? go->GetComponent<PropItem>() : nullptr;
    if (!item) continue;
    auto props = roleController;
    item->Setup(skills[(size_t)i], [props, i] {
      if (auto* p = props.get()) p->Cast(i);
    });
  }
}

int PropView::PressedIndex() const {
  for (size_t i = 0; i < _keyCodes.size(); ++i)
    if (Input::GetKeyDown(_keyCodes[i])) return (int)i;
  return -1;
}

void PropView::Update() {
  if (Input::GetKey(Key::LeftShift)) return;
  int i = PressedIndex();
  if (i >= 0)
    if (auto* p = roleController.get()) p->Cast(i);
}

// ---------------------------------------------------------------- chest counters

namespace {
// The counters' fallback chest when the camp's is not registered: opens without rewards.
class PlainChest : public ChestWidget {
 public:
  void SetupTreasures() override {}
  // Destroys its own object after 300 ms. Treasure::Open calls this on a copy, so the counter's
  // chest stays in place for the next opening.
  eng::Task<bool> Open(std::shared_ptr<eng::Sprite>) override {
    co_await eng::DelayMs(300);
    eng::GameObject::Destroy(gameObject());
    co_return true;
  }
};

eng::GameObject* BuildPlainChest(eng::GameObject* parent) {
  auto* go = CreateUiObject("TreasureItem", parent, {120, 120});
  auto* w = go->AddComponent<PlainChest>();
  auto* icon = CreateImage("icon", go, eng::Assets::LoadSprite("ui/treasure/chest_shut.svg", 100, 0.5f, 0.5f, 96, 96),
                           {96, 96});
  w->icon = eng::Ref<Image>(icon);
  return go;
}
}  // namespace

// Clones the counter's chest and lays it exactly over the original by copying anchors, pivot and
// position. Quality and the two roots are set explicitly on the clone. A clone without a
// ChestWidget is destroyed before null is returned, so no stray object stays on screen. Callers
// must handle null.
ChestWidget* Treasure::Copy(eng::GameObject* parent) {
  auto* orig = treasureItem.get();
  if (!orig) return nullptr;
  auto* go = eng::Templates::Clone(orig->gameObject(), parent);
  auto* w = go ? go->GetComponent<ChestWidget>() : nullptr;
  if (!w) {
    if (go) eng::GameObject::Destroy(go);
    return nullptr;
  }
  w->quality = orig->quality;
  w->assetRoot = assetRoot;
  w->aniRoot = aniRoot;
  go->SetActive(true);
  auto* ort = RT(orig->gameObject());
  RT(go)->SetAnchors(ort->anchorMin(), ort->anchorMax()).SetPivot(ort->pivot()).SetAnchoredPosition(ort->anchoredPosition());
  return w;
}

// Handles the display only: RealCount is not raised here, so it must include the new chest by the
// time the flight lands. The world position is read before the source object is destroyed. If no
// copy can be made, the label is updated at once.
void Treasure::Increase(eng::Transform* from) {
  auto* orig = treasureItem.get();
  auto* parent = orig ? orig->gameObject()->parent() : nullptr;
  eng::Vec3 world = from ? from->position() : eng::Vec3{};
  if (from) eng::GameObject::Destroy(from->gameObject());
  auto* copy = parent ? Copy(parent) : nullptr;
  if (!copy) {
    UpdateDisplayCount();
    return;
  }
  // Start over the world object's place on screen.
  auto* rt = RT(copy->gameObject());
  Vec2 home = rt->anchoredPosition();
  if (auto* cam = eng::Camera::main(); cam && from) {
    // anchoredPosition counts from the anchors while ScreenToLocal gives a point in the parent's
    // space, so the two cannot be assigned to each other; their difference is added to home
    // instead. With home (0, 6), now (0, 30) and local (-400, -200) the flight starts at (-400,
    // -224). Without a camera or a source it starts at home and still takes its full second.
    Vec2 screen = cam->WorldToScreenPoint(world);
    auto* prt = RT(parent);
    Vec2 local = prt->ScreenToLocal(screen);
    Vec2 now = {copy->transform().localPosition.x, copy->transform().localPosition.y};
    rt->SetAnchoredPosition(home + (local - now));
  }
  // The copied chest may carry the counter's half scale; the flight starts at full size and
  // shrinks from there.
  copy->transform().localScale = {1, 1, 1};
  _flyTreasureItem = copy->gameObject()->ref();
  ++flightsRunning;
  auto self = eng::Ref<Treasure>(this);
  auto copyRef = copy->gameObject()->ref();
  eng::DoScale(copy->gameObject(), 0.4f, 1.f);
  auto tw = eng::DoVector2([rt] { return rt->anchoredPosition(); }, [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, home,
                           1.f, copy->gameObject());
  // Both captures are Refs because the counter or the copy may be gone when the tween ends; the
  // copy is destroyed even if the counter no longer exists. Landing copies the whole RealCount
  // rather than adding one, so with two flights under way and RealCount 2, the first landing
  // already shows x2.
  tw->OnComplete([self, copyRef] {
    if (auto* t = self.get()) {
      --t->flightsRunning;
      t->UpdateDisplayCount();
    }
    if (auto* c = copyRef.get()) eng::GameObject::Destroy(c);
  });
}

void Treasure::Decrease(int n) {
  RealCount -= n;
  UpdateDisplayCount();
}

void Treasure::UpdateDisplayCount() {
  _displayCount = RealCount;
  if (auto* t = textCount.get()) t->text = "x" + std::to_string(_displayCount);
}

eng::Task<bool> Treasure::Open() {
  auto* orig = treasureItem.get();
  auto* copy = orig ? Copy(orig->gameObject()->parent()) : nullptr;
  // Lowered before the await, so the count and label are right while the animation plays. A
  // counter that cannot make a copy still uses up the chest and reports true, with nothing played.
  --RealCount;
  UpdateDisplayCount();
  if (!copy) co_return true;
  _copyTreasure = eng::Ref<ChestWidget>(copy);
  // Rewards are prepared before the opening starts, because the copy's Open plays with what
  // SetupTreasures has set up.
  copy->SetupTreasures();
  eng::Log::Info("GameUI: chest opened, quality " + std::to_string(copy->quality) + ", " +
                 std::to_string(RealCount) + " left");
  co_return co_await copy->Open(openedSprite);
}

}  // namespace GameScripts::UI::GameUIComp

namespace GameScripts::UI {

using namespace eng::ui;
using namespace GameUIComp;
using eng::Input;
using eng::Key;

// ---------------------------------------------------------------- the screen

void GameUI::OnCampChanged(int c) {
  if (auto* d = roleDropper.get()) d->_camp = c;
}

void GameUI::OnEnable() {
  if (auto* b = btnRoleGenerate.get()) {
    // Clearing first keeps repeated enabling from stacking listeners, which would call Show
    // several times per click. The _subscribed flag does the same for the event bus.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this] {
      if (auto* s = roleSetter.get()) s->Show("");
    });
  }
  if (!_subscribed) {
    EventBus::On(EventBus::onRoleEditorCharacterChanged, Handler<std::string>(this, &GameUI::OnRoleEditorCharacterChanged));
    _subscribed = true;
  }
}

void GameUI::OnDisable() {
  if (auto* b = btnRoleGenerate.get()) b->onClick.RemoveAllListeners();
  if (_subscribed) {
    // The handler is built anew here, so removal depends on it comparing equal to the one from
    // OnEnable: same object, same method.
    EventBus::Off(EventBus::onRoleEditorCharacterChanged, Handler<std::string>(this, &GameUI::OnRoleEditorCharacterChanged));
    _subscribed = false;
  }
}

void GameUI::OnRoleEditorCharacterChanged(std::string json) {
  if (auto* s = roleSetter.get()) s->Show(json);
}

void GameUI::Update() {
  if (!Input::GetKey(Key::LeftShift)) return;
  auto* s = roleSetter.get();
  if (!s) return;
  // Both commands act on release with Left Shift still down. R does nothing until a look has been
  // kept, because roleJson starts empty.
  if (Input::GetKeyUp(Key::E)) s->Show("");
  if (Input::GetKeyUp(Key::R) && !RoleSetter::roleJson.empty())
    if (auto* p = s->player.get())
      if (p->character) p->character->FromJson(RoleSetter::roleJson);
}

// A null controller is allowed and is passed on as null to all three parts, which unbinds them.
void GameUI::BindPlayer(Game::GameUnit::RoleController* controller) {
  if (auto* op = playerOperater.get()) op->Bind(controller);
  if (auto* pv = propView.get()) pv->Bind(controller ? controller->propController : nullptr);
  if (auto* s = roleSetter.get()) s->player = eng::Ref<Game::GameUnit::Role>(controller ? controller->role : nullptr);
}

// ---------------------------------------------------------------- layout

namespace {

std::shared_ptr<eng::Sprite> Svg(const std::string& rel, float w, float h) {
  return eng::Assets::LoadSprite(rel, 100, 0.5f, 0.5f, w, h);
}

// Creation order is stacking order: the mask darkens the icon, and the count stays readable above
// the mask. Icon, mask and count ignore raycasts so that clicks reach the background, which is the
// button's graphic.
eng::GameObject* BuildPropItem(eng::GameObject* parent) {
  auto* go = CreateUiObject("PropItem", parent, {96, 96});
  auto* item = go->AddComponent<PropItem>();
  auto* bg = CreateImage("bg", go, Skin::Get("button_ink"), {96, 96});
  auto* btn = go->AddComponent<Button>();
  btn->targetGraphic = eng::Ref<Graphic>(bg);
  auto* icon = CreateImage("icon", go, nullptr, {64, 64});
  icon->raycastTarget = false;
  auto* mask = CreateImage("mask", go, nullptr, {96, 96}, eng::Color{0, 0, 0, 0.55f});
  mask->type = Image::Type::Filled;
  mask->fillMethod = Image::FillMethod::Radial360;
  mask->fillAmount = 0;
  mask->raycastTarget = false;
  auto* count = CreateText("itemCount", go, "", Skin::SmallSize, Skin::TextLight, eng::TextAlign::LowerRight, {90, 90});
  count->shadow = true;
  count->raycastTarget = false;
  item->icon = eng::Ref<Image>(icon);
  item->mask = eng::Ref<Image>(mask);
  item->itemCount = eng::Ref<Text>(count);
  item->button = eng::Ref<Button>(btn);
  return go;
}

// One reinforcement card: squad name, soldiers left, the key, the tip.
RoleGenerator* BuildGeneratorCard(eng::GameObject* parent, int index) {
  // The index must be 0 to 2, since it reads this table directly. Cards are 250 wide and placed at
  // 20, 290 and 560, which leaves gaps of 20.
  static const char* keys[3] = {"F1", "F2", "F3"};
  auto* card = CreatePanel("roleGenerator" + std::to_string(index), parent, {250, 250}, "panel");
  Place(card, Anchor::Left, {20 + index * 270.f, 0});
  auto* btn = card->gameObject()->AddComponent<Button>();
  btn->targetGraphic = eng::Ref<Graphic>(card);
  auto* gen = card->gameObject()->AddComponent<RoleGenerator>();
  // The squad's card fills the button above the tip; the plain labels stand in without it.
  auto* cardRoot = CreateUiObject("cardRoot", card->gameObject(), {170, 192});
  Place(cardRoot, Anchor::Top, {0, -6});
  auto* name = CreateText("textName", cardRoot, "", Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleCenter, {230, 50});
  Place(name, Anchor::Top, {0, -6});
  auto* count = CreateText("textCount", cardRoot, "0/30", Skin::BodySize, Skin::Vermilion, eng::TextAlign::MiddleCenter,
                           {230, 50});
  Place(count, Anchor::Top, {0, -58});
  auto* key = CreateText("textKey", card->gameObject(), keys[index], Skin::BodySize, Skin::Azure,
                         eng::TextAlign::MiddleCenter, {56, 40});
  Place(key, Anchor::TopLeft, {12, -12});
  auto* tips = CreateText("textTips", card->gameObject(), "点击增派援军", Skin::SmallSize, Skin::InkSoft,
                          eng::TextAlign::MiddleCenter, {240, 40});
  Place(tips, Anchor::Bottom, {0, 8});
  for (auto* t : {name, count, key, tips}) t->raycastTarget = false;
  gen->button = eng::Ref<Button>(btn);
  gen->textTips = eng::Ref<Text>(tips);
  gen->textName = eng::Ref<Text>(name);
  gen->textCount = eng::Ref<Text>(count);
  gen->cardRoot = cardRoot->ref();
  gen->keycodes = {index == 0 ? Key::F1 : index == 1 ? Key::F2 : Key::F3};
  return gen;
}

eng::GameObject* BuildGameUI(eng::GameObject* parent) {
  auto* go = CreateUiObject("GameUI", parent);
  RT(go)->Fill();
  // Kept inactive until the end: OnEnable wires btnRoleGenerate only if it is already set, and
  // that reference is filled late in this function.
  go->SetActive(false);
  auto* ui = go->AddComponent<GameUI>();

  // Army flags, top left and top right.
  auto flag = [&](const std::string& name, Anchor a, float x, eng::Color c, const char* label) {
    auto* f = CreateUiObject(name, go, {400, 36});
    Place(f, a, {x, -40});
    auto* back = CreateImage("back", f, Skin::Get("slider_track"), {400, 36});
    back->type = Image::Type::Sliced;
    auto* fill = CreateImage("bar", f, Skin::Get("slider_fill"), {392, 28});
    fill->type = Image::Type::Filled;
    fill->color = c;
    auto* t = CreateText("label", f, label, Skin::SmallSize, Skin::TextLight, eng::TextAlign::MiddleCenter, {400, 36});
    t->shadow = true;
    auto* bar = f->AddComponent<ProgressBar>();
    bar->bar = eng::Ref<Image>(fill);
    return bar;
  };
  ui->progressArmyFlag = eng::Ref<ProgressBar>(flag("progressArmyFlag", Anchor::TopLeft, 240, Skin::Jade, "我军军旗"));
  // GameUI keeps no reference to the enemy's bar; it can be reached only through the object tree,
  // so its name matters.
  flag("progressArmyFlagEnemy", Anchor::TopRight, -240, Skin::Vermilion, "敌军军旗");

  // Chest counters, top right.
  auto* row = CreatePanel("treasureRoot", go, {540, 100}, "panel_dark");
  Place(row, Anchor::TopRight, {-300, -92});  // below the enemy's army flag
  ui->treasureRoot = row->gameObject()->ref();
  auto* center = CreateUiObject("treasureShow", go, {900, 420});
  Place(center, Anchor::Center, {0, 40});
  auto* aniRoot = CreateUiObject("aniRoot", center, {10, 10});
  Place(aniRoot, Anchor::Top, {0, -80});
  auto* assetRoot = CreateUiObject("assetRoot", center, {900, 200});
  Place(assetRoot, Anchor::Bottom, {0, 10});
  AddHorizontalLayout(assetRoot, 16, {}, eng::TextAlign::MiddleCenter);
  const auto& phase = Config::GameConfig::Instance().phaseColors;
  auto openSp = Svg("ui/treasure/chest_open.svg", 96, 96);
  // q is both the quality and the index in treasures, so the slots must be pushed in this order,
  // and phaseColors needs at least five entries. A slot is pushed even when its chest has no
  // ChestWidget, which keeps the indices aligned; such a slot only counts.
  for (int q = 0; q < 5; ++q) {
    auto* cell = CreateUiObject("treasure" + std::to_string(q), row->gameObject(), {100, 90});
    Place(cell, Anchor::Left, {20 + q * 104.f, 0});
    auto* slot = cell->AddComponent<Treasure>();
    auto* chestGo = eng::Templates::Has(HudSeams::chestTemplate) ? eng::Templates::Instantiate(HudSeams::chestTemplate, cell)
                                                                  : BuildPlainChest(cell);
    chestGo->transform().localScale = {0.5f, 0.5f, 1};
    Place(chestGo, Anchor::Top, {0, 6});
    if (auto* w = chestGo->GetComponent<ChestWidget>()) {
      w->quality = q;
      if (auto* i = w->icon.get()) i->color = phase[(size_t)q];
      slot->treasureItem = eng::Ref<ChestWidget>(w);
    }
    auto* t = CreateText("textCount", cell, "x0", Skin::SmallSize, Skin::TextLight, eng::TextAlign::MiddleCenter, {100, 30});
    t->shadow = true;
    Place(t, Anchor::Bottom, {0, 2});
    slot->textCount = eng::Ref<Text>(t);
    slot->openedSprite = openSp;
    // All five counters share these two roots, which lie in the central show area and not in the
    // counter's own cell.
    slot->assetRoot = assetRoot->ref();
    slot->aniRoot = aniRoot->ref();
    ui->treasures.push_back(eng::Ref<Game::TreasureSlot>(slot));
  }
  (void)openSp;

  // The reinforcement window, bottom centre; shown while the army flag is full.
  auto* gens = CreatePanel("roleGeneratorRoot", go, {850, 330}, "panel_dark");
  Place(gens, Anchor::Bottom, {0, 20});
  auto* remain = CreateText("textRemainGenerateaCount", gens->gameObject(), "剩余次数：0", Skin::BodySize, Skin::Gold,
                            eng::TextAlign::MiddleCenter, {820, 50});
  Place(remain, Anchor::Top, {0, -6});
  auto* cards = CreateUiObject("cards", gens->gameObject(), {830, 260});
  Place(cards, Anchor::Bottom, {0, 10});
  for (int i = 0; i < 3; ++i) ui->roleGenerators.push_back(eng::Ref<RoleGenerator>(BuildGeneratorCard(cards, i)));
  ui->roleGeneratorRoot = gens->gameObject()->ref();
  ui->textRemainGenerateaCount = eng::Ref<Text>(remain);
  gens->gameObject()->SetActive(false);

  // Joystick, bottom left.
  auto* pad = CreateImage("joystick", go, Skin::Get("panel_dark"), {260, 260}, eng::Color{1, 1, 1, 0.5f});
  Place(pad, Anchor::BottomLeft, {60, 60});
  auto* handle = CreateImage("handle", pad->gameObject(), Skin::Get("slider_handle"), {110, 110});
  // The handle lies on top of the pad, so it must let the pointer through to the pad that carries
  // the stick.
  handle->raycastTarget = false;
  auto* stick = pad->gameObject()->AddComponent<VirtualStick>();
  stick->background = pad->gameObject()->ref();
  stick->handle = handle->gameObject()->ref();
  auto* joy = pad->gameObject()->AddComponent<Joystick>();
  joy->joystick = eng::Ref<VirtualStick>(stick);

  // Skill buttons, bottom right: attack (J), jump (K), two skills (L, Y).
  auto* ops = go->AddComponent<PlayerOperater>();
  ops->joystick = eng::Ref<Joystick>(joy);
  struct B {
    const char* name;
    const char* label;
    OperateButtonType type;
    Key key;
    float x, y, size;
  };
  // The key letter is also written into the label, so the two must be changed together. Keys must
  // stay clear of U, I, O and P, which PropView reads in the same frame.
  const B buttons[4] = {{"btnAttack", "攻击 J", OperateButtonType::Attack, Key::J, -90, 60, 170},
                        {"btnJump", "跳跃 K", OperateButtonType::Jump, Key::K, -290, 40, 120},
                        {"btnSkill1", "技能 L", OperateButtonType::Skill1, Key::L, -270, 190, 120},
                        {"btnSkill2", "技能 Y", OperateButtonType::Skill2, Key::Y, -110, 260, 120}};
  for (auto& b : buttons) {
    auto* img = CreateImage(b.name, go, Skin::Get("button_ink"), {b.size, b.size});
    Place(img, Anchor::BottomRight, {b.x, b.y});
    auto* label = CreateText("label", img->gameObject(), b.label, Skin::SmallSize, Skin::TextLight,
                             eng::TextAlign::MiddleCenter, {b.size, b.size});
    label->shadow = true;
    label->raycastTarget = false;
    auto* op = img->gameObject()->AddComponent<OperateButton>();
    op->type = b.type;
    op->key = b.key;
    op->icon = eng::Ref<Image>(img);
    // These two pushes belong together: PlayerOperater::Update takes button i and key i as a pair.
    ops->btnSkills.push_back(eng::Ref<OperateButton>(op));
    ops->skillKeys.push_back(b.key);
  }
  ui->playerOperater = eng::Ref<PlayerOperater>(ops);

  // Skill items, above the skill buttons; keys U I O P.
  auto* props = CreateUiObject("propView", go, {440, 100});
  Place(props, Anchor::BottomRight, {-420, 300});
  auto* propRoot = CreateUiObject("rootNode", props, {440, 100});
  AddHorizontalLayout(propRoot, 10, {}, eng::TextAlign::MiddleRight);
  auto* pv = props->AddComponent<PropView>();
  pv->rootNode = propRoot->ref();
  ui->propView = eng::Ref<PropView>(pv);

  // Developer role editor (Left Shift + E), hidden.
  auto dev = BuildRoleSetter(go);
  ui->roleSetter = eng::Ref<RoleSetter>(dev.setter);
  ui->roleDropper = eng::Ref<RoleDropper>(dev.dropper);
  auto* gen = CreateButton("btnRoleGenerate", go, "角色编辑", {200, 64});
  Place(gen, Anchor::TopLeft, {20, -200});
  // Hidden but fully wired, since OnEnable attaches its click regardless of visibility; activating
  // the object is enough to use it.
  gen->gameObject()->SetActive(false);
  ui->btnRoleGenerate = eng::Ref<Button>(gen);

  // Masks last: the story cover and the chest-opening backdrop.
  auto* bgMask = CreateMask("bgMask", go, 0.6f);
  bgMask->gameObject()->SetActive(false);
  ui->bgMask = bgMask->gameObject()->ref();
  // The opening plays above the backdrop: the chest row and the show go after it.
  row->gameObject()->SetParent(go, false, -1);
  center->SetParent(go, false, -1);
  // Created after the reordering, so it ends up as the last child and covers the chest show too.
  // The final order is the controls, bgMask, treasureRoot, treasureShow, mask; a widget added
  // after this point would lie above the mask.
  auto* mask = CreateMask("mask", go, 0.0f);
  mask->gameObject()->SetActive(false);
  ui->mask = mask->gameObject()->ref();
  go->SetActive(true);
  return go;
}

}  // namespace

void RegisterGameUI() {
  Config::GameConfig::Instance().RegisterUI(Game::GameController::kGameUI, BuildGameUI);
  // The name must equal PropView's itemTemplate; otherwise the item bar finds no PropItem to
  // instantiate and stays empty. Registration has to come before the first PropView::Bind that has
  // items to show.
  eng::Templates::Register("propItemTemplate", BuildPropItem);
}

}  // namespace GameScripts::UI
