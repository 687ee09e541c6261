// The card templates: layout of the army, general and leading-character cards, the recruit item,
// the stage and the generals board. Each card carries its live unit on a "roleRoot" stand.
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitTemplates.h"
#include "camp/cards/Attribute.h"
#include "camp/cards/PropertyViews.h"
#include "camp/cards/RoleHolder.h"
#include "camp/cards/RoleProperty.h"
#include "camp/cards/Stage.h"
#include "engine/core/Assets.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBuild.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "data/managers/GameData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/rules/PlayerRoot.h"
#include "scenes/hud/HudSeams.h"
#include "story/TalkBox.h"

namespace GameScripts::UI::Cards {
using namespace eng::ui;
using Game::GameUnit::UnitKind;

namespace {
// Shared by the army, general and player cards, so a change here resizes the units on all three.
constexpr float kUnitScale = 72;

std::shared_ptr<eng::Sprite> CardSprite(const std::string& name) {
  return eng::Assets::LoadSprite("ui/cards/" + name + ".svg", 100);
}

// The unit stand: the unit stands on the stand's origin, its feet at the stand.
Game::GameUnit::RoleController* BuildStand(eng::GameObject* card, UnitKind kind, eng::Vec2 feet, float scale) {
  auto* stand = CreateUiObject("roleRoot", card, {10, 10});
  RT(stand)->SetAnchoredPosition(feet);
  auto* shadow = CreateImage("standShadow", stand, CardSprite("stand_shadow"), {150, 36});
  // Keeps the shadow out of pointer hit tests, so it does not catch presses meant for the card.
  shadow->raycastTarget = false;
  auto* unit = Game::GameUnit::BuildUnit(stand, kind);
  // The scale goes on the unit and not on the stand, so the shadow beside it keeps its own 150 x
  // 36 size.
  unit->gameObject()->transform().localScale = {scale, scale, 1};
  unit->gameObject()->transform().localPosition = {0, 0, 0};
  return unit->gameObject()->GetComponent<Game::GameUnit::RoleController>();
}

Text* Label(const std::string& name, eng::GameObject* parent, const std::string& text, float size, eng::Color c,
            eng::Vec2 box, Anchor a, eng::Vec2 pos) {
  auto* t = CreateText(name, parent, text, size, c, eng::TextAlign::MiddleCenter, box);
  Place(t, a, pos);
  t->raycastTarget = false;
  return t;
}

// A card frame, sliced: its rounded corners and gold edges keep their size however tall the card
// (stretched whole, a 120-pixel frame drew a top edge three times as thick as its sides).
std::shared_ptr<eng::Sprite> CardFrame(const std::string& name) {
  // kSvg and kBorder are in the drawing's units and become raster pixels when multiplied by
  // kRaster: 240 x 240 with a border of 48. The scale passed to LoadSprite grows by the same
  // factor, 50 to 100, so all of them change together when kRaster does.
  constexpr int kRaster = 2, kSvg = 120, kBorder = 24;
  auto base = eng::Assets::LoadSprite("ui/cards/" + name + ".svg", 50.f * kRaster, 0.5f, 0.5f, kSvg * kRaster,
                                      kSvg * kRaster);
  if (!base) return base;
  // The border is set on a copy, so the sprite object LoadSprite returned stays unchanged for any
  // other holder of it.
  auto s = std::make_shared<eng::Sprite>(*base);
  const float b = kBorder * kRaster;
  s->border = {b, b, b, b};
  return s;
}

eng::GameObject* CardBase(const std::string& name, eng::GameObject* parent, eng::Vec2 size, const char* frame) {
  auto* go = CreateUiObject(name, parent, size);
  auto* bg = CreateImage("bg", go, CardFrame(frame), size);
  // The sliced type is what puts CardFrame's border to use, and Fill ties the background to the
  // card's rectangle, so the frame follows when the card is resized.
  bg->type = Image::Type::Sliced;
  RT(bg->gameObject())->Fill();
  return go;
}

// Forwards pointer drags to the card's BeginDrag, Drag and EndDrag, the first two with the pointer
// in world units. The handlers hold a Ref instead of the raw pointer, so an event that arrives
// after the card is gone finds null and does nothing.
void WireDrag(LeaderHolder* card) {
  auto* pl = card->gameObject()->AddComponent<PointerListener>();
  auto ref = eng::Ref<LeaderHolder>(card);
  pl->onBeginDrag = [ref](PointerEventData& e) {
    if (auto* c = ref.get()) c->BeginDrag(e.WorldPosition());
  };
  pl->onDrag = [ref](PointerEventData& e) {
    if (auto* c = ref.get()) c->Drag(e.WorldPosition());
  };
  pl->onEndDrag = [ref](PointerEventData&) {
    if (auto* c = ref.get()) c->EndDrag();
  };
}

// The parts both leader cards share: name, stand, bubble, attribute, bars, upgrade and soul label,
// the interactive (training) button.
void BuildLeaderParts(LeaderHolder* card, eng::Vec2 size, UnitKind kind, bool armyBars) {
  auto* go = card->gameObject();
  const float w = size.x, h = size.y;
  auto* name = Label("textName", go, "", 30, eng::Color::White(), {w - 80, 44}, Anchor::Top, {0, -14});
  // Names are shown as plain text, so markup characters in a name are not interpreted.
  name->richText = false;
  card->textName = eng::Ref<Text>(name);
  auto* attr = BuildAttribute(go, 48);
  Place(attr->gameObject(), Anchor::TopLeft, {30, -36});
  card->attribute = eng::Ref<Attribute>(attr);
  // Half the height is the card's top edge measured from its centre, and the feet go a fixed
  // distance below it. The general's card, 640 high, gives 320 - 230 = 90; the player's, 500 high,
  // gives 250 - 250 = 0.
  const float feetY = h * 0.5f - (armyBars ? 230 : 250);
  auto* ctrl = BuildStand(go, kind, {0, feetY}, kUnitScale);
  card->role = eng::Ref<Game::GameUnit::RoleController>(ctrl);
  // Here stand is the unit's own object, not the roleRoot it stands on. Without a controller the
  // card simply gets no talk box.
  if (auto* stand = ctrl ? ctrl->gameObject() : nullptr) {
    auto* talk = Game::TalkBox::Create(stand, 2.3f);
    card->talkBox = eng::Ref<eng::Component>(talk);
  }
  // y walks down the card from the feet. On the general's card it starts at 90 - 24 = 66, which
  // puts the stat bars at 16; it then drops by 104 to -38, which puts the army bars at -72.
  float y = feetY - 24;
  auto* props = BuildRoleProperties(go, w - 36);
  RT(props->gameObject())->SetAnchoredPosition({0, y - 50});
  card->roleProperties = eng::Ref<RoleProperties>(props);
  y -= 104;
  // Without army bars leaderProperties stays an empty Ref, so code that uses it has to check it
  // first.
  if (armyBars) {
    auto* lp = BuildLeaderProperties(go, w - 36);
    RT(lp->gameObject())->SetAnchoredPosition({0, y - 34});
    card->leaderProperties = eng::Ref<LeaderProperties>(lp);
  }
  auto* up = CreateButton("btnUpgrade", go, "升品", {150, 54}, ButtonStyle::Secondary);
  Place(up, Anchor::BottomLeft, {16, 14});
  if (auto* caption = CaptionOf(up)) {
    caption->fontSize = 22;
    caption->sprites = {eng::Assets::LoadSprite("ui/icon_gold.svg", 100)};
  }
  card->btnUpgrade = eng::Ref<Button>(up);
  // Right-aligned beside the upgrade button, small enough for "魂灵(10/12)" to stay on the card.
  auto* sole = Label("textSole", go, "", 18, Skin::TextLight, {w - 180, 54}, Anchor::BottomRight, {-12, 14});
  sole->alignment = eng::TextAlign::MiddleRight;
  sole->sprites = {eng::Assets::LoadSprite("ui/icon_soul.svg", 100)};
  card->textSole = eng::Ref<Text>(sole);
  auto* interactive = CreateButton("interactiveButton", go, "训练", {124, 54});
  Place(interactive, Anchor::Bottom, {0, 76});
  // Starts hidden; a screen that wants the button switches it on, as the card gallery does.
  interactive->gameObject()->SetActive(false);
  card->interactiveButton = eng::Ref<Button>(interactive);
  WireDrag(card);
}
}  // namespace

ArmyHolder* BuildArmyHolder(eng::GameObject* parent) {
  const eng::Vec2 size{260, 420};
  auto* go = CardBase(kArmyHolderTemplate, parent, size, "card_army");
  auto* card = go->AddComponent<ArmyHolder>();
  auto* input = CreateInputField("inputName", go, "军团名", {180, 48});
  Place(input, Anchor::Top, {14, -12});
  card->inputName = eng::Ref<InputField>(input);
  auto* name = Label("textName", go, "", 26, Skin::TextLight, {180, 48}, Anchor::Top, {14, -12});
  // The label occupies the same place as the input field, so only one of them should be visible.
  // The field is shown by default, and MakeHudArmyCard swaps the two where a squad must not be
  // renamed.
  name->gameObject()->SetActive(false);
  card->textName = eng::Ref<Text>(name);
  auto* weapon = BuildWeaponAttribute(go, 44);
  Place(weapon->gameObject(), Anchor::TopLeft, {28, -36});
  card->weaponAttribute = eng::Ref<WeaponAttribute>(weapon);
  auto* ctrl = BuildStand(go, UnitKind::LayeredSoldier, {0, 0}, kUnitScale);
  card->role = eng::Ref<Game::GameUnit::RoleController>(ctrl);
  auto* props = BuildRoleProperties(go, size.x - 36);
  RT(props->gameObject())->SetAnchoredPosition({0, -72});
  card->roleProperties = eng::Ref<RoleProperties>(props);
  auto* train = CreateButton("btnTrain", go, "训练", {120, 56});
  Place(train, Anchor::BottomLeft, {16, 14});
  card->btnTrain = eng::Ref<Button>(train);
  // Holding the button trains repeatedly, so press and release are wired separately instead of
  // through a click. Both are needed: without onUp the card would not be told that the hold has
  // ended.
  auto* hold = train->gameObject()->AddComponent<PointerListener>();
  auto ref = eng::Ref<ArmyHolder>(card);
  hold->onDown = [ref](PointerEventData&) {
    if (auto* c = ref.get()) c->OnTrainDown();
  };
  hold->onUp = [ref](PointerEventData&) {
    if (auto* c = ref.get()) c->OnTrainUp();
  };
  auto* count = Label("textTrain", go, "0/30", 30, Skin::Gold, {110, 56}, Anchor::BottomRight, {-14, 14});
  card->textTrain = eng::Ref<Text>(count);
  return card;
}

GeneralHolder* BuildGeneralHolder(eng::GameObject* parent) {
  const eng::Vec2 size{280, 640};
  auto* go = CardBase(kGeneralHolderTemplate, parent, size, "card_general");
  auto* card = go->AddComponent<GeneralHolder>();
  card->canChange = true;  // generals can be swapped on the boards (screens may fix them)
  // This has to run before the interactive button is moved further down, because it creates that
  // button.
  BuildLeaderParts(card, size, UnitKind::SkeletalGeneral, true);
  auto* hurt = CreateImage("hurtSign", go, CardSprite("hurt"), {56, 56});
  Place(hurt, Anchor::TopRight, {-30, -36});
  hurt->gameObject()->SetActive(false);
  card->hurtSign = eng::Ref<eng::GameObject>(hurt->gameObject());
  auto* features = CreateUiObject("featuresRoot", go, {size.x - 30, 56});
  Place(features, Anchor::Bottom, {0, 146});
  AddHorizontalLayout(features, 4, {}, eng::TextAlign::MiddleCenter);
  card->featuresRoot = eng::Ref<eng::GameObject>(features);
  auto* train = CreateButton("btnTrain", go, "特训", {110, 54}, ButtonStyle::Secondary);
  Place(train, Anchor::BottomRight, {-16, 78});
  train->gameObject()->SetActive(false);
  // BuildLeaderParts placed this button at the bottom centre. Here it moves to the left to share a
  // row with the training button: 16 + 124 + 110 + 16 = 266, which fits the card's 280.
  if (auto* interactive = card->interactiveButton.get()) Place(interactive, Anchor::BottomLeft, {16, 78});
  card->btnTrain = eng::Ref<Button>(train);
  return card;
}

// The player's card takes only the common leader parts: it has no army bars, and canChange keeps
// its default of false, unlike on the general's card.
PlayerHolder* BuildPlayerHolder(eng::GameObject* parent) {
  const eng::Vec2 size{280, 500};
  auto* go = CardBase(kPlayerHolderTemplate, parent, size, "card_player");
  auto* card = go->AddComponent<PlayerHolder>();
  BuildLeaderParts(card, size, UnitKind::Leader, false);
  return card;
}

// Wraps a complete general card. The item is 700 high and the card 640, so a strip of 60 remains
// below it for the attribute icon and the recruit button, each 44 high.
GeneralRecruitItem* BuildGeneralRecruitItem(eng::GameObject* parent) {
  auto* go = CreateUiObject(kGeneralRecruitItemTemplate, parent, {280, 700});
  auto* item = go->AddComponent<GeneralRecruitItem>();
  auto* holder = BuildGeneralHolder(go);
  Place(holder->gameObject(), Anchor::Top, {0, 0});
  item->holder = eng::Ref<GeneralHolder>(holder);
  auto* iconGo = CreateUiObject("alterAttribute", go, {44, 44});
  Place(iconGo, Anchor::BottomLeft, {8, 0});
  auto* icon = iconGo->AddComponent<Image>();
  auto* alter = iconGo->AddComponent<AlterImage>();
  alter->image = eng::Ref<Image>(icon);
  // Loads the same four images in the same order as BuildAttribute, so one attribute value picks
  // the same picture in both places.
  for (int i = 0; i < 4; ++i) alter->sprites.push_back(CardSprite("attribute_" + std::to_string(i)));
  item->alterAttribute = eng::Ref<AlterImage>(alter);
  auto* letter = CreateText("text", iconGo, "", 22, Skin::TextLight, eng::TextAlign::MiddleCenter, {44, 44});
  letter->bold = true;
  auto* button = CreateButton("button", go, "招募", {160, 44});
  Place(button, Anchor::Bottom, {20, 0});
  item->button = eng::Ref<Button>(button);
  return item;
}

// Splits the area into two rows of equal height, the on-duty one above and the off-duty one below.
// At 1200 x 1000 each row is 1200 x 500.
Stage* BuildStage(eng::GameObject* parent, eng::Vec2 size) {
  auto* go = CreateUiObject("stage", parent, size);
  auto* on = CreateUiObject("onStateRoot", go, {size.x, size.y * 0.5f});
  Place(on, Anchor::Top, {0, 0});
  AddHorizontalLayout(on, 16, {}, eng::TextAlign::MiddleCenter);
  auto* off = CreateUiObject("offStateRoot", go, {size.x, size.y * 0.5f});
  Place(off, Anchor::Bottom, {0, 0});
  AddHorizontalLayout(off, 16, {}, eng::TextAlign::MiddleCenter);
  auto* stage = go->AddComponent<Stage>();
  stage->onStateRoot = eng::Ref<eng::GameObject>(on);
  stage->offStateRoot = eng::Ref<eng::GameObject>(off);
  return stage;
}

// The board is still inactive when it is returned, so its user has to activate it. By then the
// stage reference is in place, which it would not be if the component were enabled as soon as it
// was added.
GeneralComp* BuildGeneralComp(eng::GameObject* parent, eng::Vec2 size) {
  auto* go = CreateUiObject(kGeneralCompTemplate, parent, size);
  go->SetActive(false);  // the board sets itself up when it is enabled
  auto* stage = BuildStage(go, size);
  RT(stage->gameObject())->Fill();
  auto* comp = go->AddComponent<GeneralComp>();
  comp->stage = eng::Ref<Stage>(stage);
  return comp;
}

namespace {
// The stored squad a record pointer belongs to; a squad record kept elsewhere (an enemy's) is
// borrowed for the card's life (the battle keeps it alive longer).
std::shared_ptr<Components::CharacterInfo> SquadRecord(Components::ArmyCharacterInfo* info) {
  auto* root = GameData::PlayerRoot::Get();
  auto* storage = root ? root->storageDataManager.get() : nullptr;
  // Squads are matched by address, not by content. A match returns the storage's own shared
  // pointer, so the card shares ownership of the live record.
  if (auto* armys = storage ? storage->armysData() : nullptr)
    for (auto& squad : armys->armyInfos)
      if (squad.get() == info) return squad;
  // The aliasing constructor with an empty owner gives a pointer to info that counts no references
  // and never deletes it. An ordinary shared_ptr made from info would delete a record the card
  // does not own.
  return std::shared_ptr<Components::CharacterInfo>(std::shared_ptr<void>(), info);
}

// The reinforcement card of the battle's heads-up: the squad's card without training or renaming,
// counting down as the squad's soldiers are sent, scaled into its button.
eng::GameObject* MakeHudArmyCard(eng::GameObject* parent, Components::ArmyCharacterInfo* info, int face, int camp) {
  // Without a record there is no card, so users of the makeArmyCard hook have to expect null.
  if (!info) return nullptr;
  auto* card = BuildArmyHolder(parent);
  if (auto* in = card->inputName.get()) in->gameObject()->SetActive(false);
  if (auto* t = card->textName.get()) t->gameObject()->SetActive(true);
  if (auto* b = card->btnTrain.get()) b->gameObject()->SetActive(false);
  // Only a negative face turns the card left; zero and positive values mean right.
  card->Setup(SquadRecord(info), face < 0 ? FaceDirection::Left : FaceDirection::Right, camp);
  card->HideHpBar();
  card->DisableHitBox();
  // Shrunk into a reinforcement button the stat rows would be a few pixels high: the button shows
  // the squad's name, its soldier (with the weapon in hand) and the soldiers left, in letters that
  // stay readable.
  if (auto* p = card->roleProperties.get()) p->gameObject()->SetActive(false);
  if (auto* w = card->weaponAttribute.get()) w->gameObject()->SetActive(false);
  if (auto* t = card->textName.get()) {
    t->fontSize = 44;
    RT(t->gameObject())->SetSize({230, 60});
    Place(t, Anchor::Top, {0, -10});
  }
  if (auto* t = card->textTrain.get()) {
    t->fontSize = 56;
    RT(t->gameObject())->SetSize({230, 70});
    Place(t, Anchor::Bottom, {0, 12});
  }
  if (parent) {
    auto r = RT(parent)->rect();
    auto own = RT(card->gameObject())->rect();
    // A side of zero, such as a parent without a size yet, leaves the scale untouched; this also
    // keeps the divisions below from dividing by zero.
    if (r.w > 0 && r.h > 0 && own.w > 0 && own.h > 0) {
      // The smaller ratio makes the whole card fit without distortion. A button of 130 x 140 gives
      // 130 / 260 = 0.5 and 140 / 420 = 0.33, so the height decides and the card shrinks to a
      // third.
      float k = std::min(r.w / own.w, r.h / own.h);
      card->gameObject()->transform().localScale = {k, k, 1};
    }
  }
  card->ReOrderLook();
  return card->gameObject();
}
}  // namespace

// Fills the heads-up display's two hooks, through which the battle's side gets army cards without
// calling the camp directly, and registers the card builders as templates. The template names are
// the same constants the builders use as object names.
void RegisterRoleCards() {
  GameUIComp::HudSeams::makeArmyCard = MakeHudArmyCard;
  GameUIComp::HudSeams::onSoldierSent = [](eng::GameObject* go) {
    // Adds one to the card's count of soldiers sent; an object on which no army card is found is
    // ignored.
    if (auto* card = FindCard<IArmyCard>(go)) card->BattleGeneratedCount(card->BattleGeneratedCount() + 1);
  };
  eng::Templates::Register(kArmyHolderTemplate, [](eng::GameObject* p) { return BuildArmyHolder(p)->gameObject(); });
  eng::Templates::Register(kGeneralHolderTemplate,
                           [](eng::GameObject* p) { return BuildGeneralHolder(p)->gameObject(); });
  eng::Templates::Register(kPlayerHolderTemplate, [](eng::GameObject* p) { return BuildPlayerHolder(p)->gameObject(); });
  eng::Templates::Register(kGeneralRecruitItemTemplate,
                           [](eng::GameObject* p) { return BuildGeneralRecruitItem(p)->gameObject(); });
  // A template builder receives only the parent, so the board's size is fixed here.
  eng::Templates::Register(kGeneralCompTemplate,
                           [](eng::GameObject* p) { return BuildGeneralComp(p, {1200, 1000})->gameObject(); });
  RegisterPropertyViews();
}

}  // namespace GameScripts::UI::Cards
