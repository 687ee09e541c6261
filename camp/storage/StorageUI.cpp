/*
 * Runs the storage window: a filtered list of stored pieces on the left, up to three squad cards
 * and the leader's card on the right. OnEnter rebuilds the squad cards from the storage records
 * and hooks up the list, the squads and the mode button; OnExit and OnDeinit take those handlers
 * off again. A piece dropped on a card goes through OnDragEnd, which dresses the figure, takes the
 * piece from storage, writes the new look back and reloads the window. The rest builds the window
 * and its pointer hand, and fills the hooks other modules call.
 */
#include "camp/storage/StorageUI.h"

#include <any>

#include "battle/character/BaseCharacter.h"
#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/character/LookFactory.h"
#include "battle/equip/CharacterTools.h"
#include "battle/rig/Character.h"
#include "battle/unit/Role.h"
#include "camp/TalentItem.h"
#include "camp/cards/RoleHolder.h"
#include "camp/cards/RoleProperty.h"
#include "camp/main/MainScene.h"
#include "camp/TalentUI.h"
#include "camp/storage/EquipItem.h"
#include "data/managers/GameData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/EquipItem.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/rules/PlayerRoot.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "foundation/widgets/TextButton.h"
#include "run_screens/summary/GeneralEventSummaryUI.h"
#include "story/tutorial/TutorialCamp.h"

namespace GameScripts::UI {

using namespace eng::ui;
using CommonComp::EquipItem;
using CommonComp::EquipItems;
using Components::ArmyCharacterInfo;
using Game::Character::BaseCharacter;
using Game::Character::LayeredSpriteCharacter;

namespace {

// Null while there is no player root, so callers check the result before using it.
GameData::StorageDataManager* Storage() {
  auto* r = GameData::PlayerRoot::Get();
  return r ? r->storageDataManager.get() : nullptr;
}

Managers::UIManager* SceneUI() {
  auto* scene = Managers::SceneMgr::CurrentScene();
  return scene ? scene->uiManager.get() : nullptr;
}

// The squads' figures stand a little smaller on the storage cards than on the training cards.
constexpr float kCardUnitScale = 48;
// Width of the stored-equipment list: four columns of pieces beside the scroll bar, and six filters.
constexpr float kListW = 664;
// Six filters and the five gaps of 4 between them fill the toggle row exactly: 6 × 104 + 5 × 4 =
// 644, which is kListW - 20. Change the three numbers together.
constexpr float kToggleW = 104;

// Gives null both for a null look and for one that is not layered, so the result of LookOf can be
// passed in unchecked and only the rig needs a test.
LayeredSprite::Character* RigOf(BaseCharacter* look) {
  auto* layered = dynamic_cast<LayeredSpriteCharacter*>(look);
  return layered ? layered->Characer() : nullptr;
}

// A piece the look takes off goes back to the list.
void WatchEquipChanges(BaseCharacter* look, EquipItems* list) {
  // Only adds a handler. Both callers clear the look's handlers first, otherwise a figure that is
  // set up again would report each change more than once.
  if (!look || !list) return;
  look->RegOnEquipChanged(Game::Character::EquipChangedHandler(
      list, "storageEquipChanged",
      [list](BaseCharacter* l, const LayeredSprite::SpriteEntry* o, const LayeredSprite::SpriteEntry* n, std::string t,
             std::string ot) { list->OnEquipChanged(l, o, n, t, ot); }));
}

}  // namespace

BaseCharacter* StorageUI::LookOf(eng::GameObject* card) {
  return card ? card->GetComponentInChildren<BaseCharacter>(true) : nullptr;
}

void StorageUI::OnInit(const UIArgs& args) { UIWindow::OnInit(args); }

// Builds one squad card and ties it to its record. Returns null without a card row or a squad, and
// the bare object when the template carries no ArmyHolder. The figure gets its record before Setup
// runs, and the equipment handler comes last, once the card is complete.
eng::GameObject* StorageUI::CreateArmy(const std::string&, const std::shared_ptr<ArmyCharacterInfo>& squad, int camp) {
  auto* root = roleRoot.get();
  if (!root || !squad) return nullptr;
  auto* go = eng::Templates::Instantiate(Cards::kArmyHolderTemplate, root);
  auto* card = go ? go->GetComponent<Cards::ArmyHolder>() : nullptr;
  if (!card) return go;
  auto* look = LookOf(go);
  if (look) look->characterInfo = squad;
  go->transform().localScale = eng::Vec3{1, 1, 1};
  if (auto* unit = card->Unit()) unit->gameObject()->transform().localScale = eng::Vec3{kCardUnitScale, kCardUnitScale, 0};
  // Cleared before Setup, and watched again only at the end, so that whatever Setup changes on the
  // figure is not reported to the list as a piece taken off.
  if (look) look->ClearOnEquipChanged();
  card->Setup(squad, Cards::FaceDirection::Right, camp);
  if (auto* w = card->WeaponAttributeObject()) w->SetActive(false);
  // A squad without a name of its own goes by what it wears (the record keeps its empty name).
  if (squad->name.empty())
    if (auto* rig = RigOf(LookOf(go)))
      if (auto* in = card->NameInputObject() ? card->NameInputObject()->GetComponent<InputField>() : nullptr)
        in->setText(Tools::CharacterTools::GetNameByEquips(*rig));
  // Once per squad however often the cards are built.
  squad->onArmyCountChanged.Off(Handler<int>(this, &StorageUI::OnArmyCountChanged));
  squad->onArmyCountChanged.On(Handler<int>(this, &StorageUI::OnArmyCountChanged));
  card->ReOrderLook();
  card->DisableAttackBox();
  card->HideHpBar();
  if (auto* props = card->roleProperties.get()) {
    if (auto* b = props->maxHp.get()) b->gameObject()->SetActive(true);
    if (auto* b = props->attack.get()) b->gameObject()->SetActive(true);
  }
  WatchEquipChanges(look, equipItems.get());
  return go;
}

// Runs on every opening and again after each Reload, so every step has to cope with what an
// earlier run left behind: old cards are destroyed, squads_ is emptied and the former click
// listener is removed before new ones are added.
void StorageUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  auto self = eng::Ref<StorageUI>(this);
  // The callback holds a Ref instead of a bare pointer and does nothing when the window can no
  // longer be reached through it.
  if (auto* list = equipItems.get())
    list->Setup([self](eng::Vec2 pos, CommonComp::StackPtr stack, EquipItem* w, int level) {
      if (auto* ui = self.get()) ui->OnDragEnd(pos, stack, w, level);
    });
  if (auto* root = roleRoot.get()) {
    // The children are copied out first, because destroying one changes the very list being
    // walked. They must be gone at once, not at the end of the frame: OnDragEnd numbers the row's
    // children from 0, and leftover cards would shift those numbers.
    std::vector<eng::GameObject*> old;
    for (auto& ch : root->children()) old.push_back(ch.get());
    for (auto* o : old) eng::GameObject::DestroyImmediate(o);
  }
  squads_.clear();
  auto* storage = Storage();
  if (storage && storage->armysData()) {
    auto& infos = storage->armysData()->armyInfos;
    // Three squads at most, which is what the row has room for: 3 cards of 260 and 2 gaps of 8
    // make 796.
    for (size_t i = 0; i < 3 && i < infos.size(); ++i) {
      // Kept in the order of armyInfos, because OnDragEnd uses a card's place in the row both as
      // the index here and as the squad number it hands to the storage.
      squads_.push_back(infos[i]);
      // Each card by its place, so a card's own buttons can be told apart (automation, tests).
      if (auto* card = CreateArmy("", infos[i], 0)) card->name = "armyCard" + std::to_string(i);
    }
  }
  // The leading character's card.
  if (auto* holder = playerHolder.get(); holder && storage) {
    auto info = storage->playerData().playerCharacterInfo;
    auto* look = LookOf(holder->gameObject());
    if (look) look->characterInfo = info;
    holder->Setup(info, Cards::FaceDirection::Right, 0);
    // Looked up again after Setup, so that the handler goes to the figure the card holds now and
    // Setup's own changes pass unreported.
    if (look = LookOf(holder->gameObject()); look) {
      look->ClearOnEquipChanged();
      WatchEquipChanges(look, equipItems.get());
    }
    // On the next frame, once the canvas has settled: the look above the window.
    eng::Rx::NextFrame(
        [ref = eng::Ref<Cards::PlayerHolder>(holder)] {
          if (auto* h = ref.get()) h->ReOrderLook();
        },
        holder->gameObject());
  }
  if (auto* sb = statusButton.get()) {
    // Each opening starts in mode 0, 整理装备, whatever mode the window was closed in.
    sb->Index(0);
    // An id of -1 means no listener is attached. Without this removal a second OnEnter would leave
    // two listeners, and one click would be handled twice.
    if (statusClickId_ >= 0) sb->onClick.RemoveListener(statusClickId_);
    statusClickId_ = sb->onClick.AddListener([self](int index) {
      if (auto* ui = self.get()) ui->OnClickStatusButton(index);
    });
  }
}

// Goes through all of the storage's squads rather than squads_. The Handler is built anew from the
// same object and method, which is how Off recognises the one CreateArmy added. Both OnExit and
// OnDeinit call this, so it may find nothing left to remove.
void StorageUI::UnwatchSquads() {
  if (auto* storage = Storage(); storage && storage->armysData())
    for (auto& squad : storage->armysData()->armyInfos)
      if (squad) squad->onArmyCountChanged.Off(Handler<int>(this, &StorageUI::OnArmyCountChanged));
}

void StorageUI::OnDeinit(const UIArgs& args) {
  UIWindow::OnDeinit(args);
  UnwatchSquads();
}

void StorageUI::OnExit(const UIArgs& args) {
  UIWindow::OnExit(args);
  UnwatchSquads();
  if (auto* sb = statusButton.get(); sb && statusClickId_ >= 0) sb->onClick.RemoveListener(statusClickId_);
  // Back to -1, so the next OnEnter does not try to remove an id that is already gone.
  statusClickId_ = -1;
}

// Tries the squad cards under the drop point first, then the leader's card, and returns true only
// when a figure has put the piece on. A drop outside every card, a figure without a layered rig or
// a piece that Equip refuses gives false and leaves the storage as it was. The level comes as its
// own argument and is used for both the removal and the new record.
bool StorageUI::OnDragEnd(eng::Vec2 pos, const std::shared_ptr<GameData::EquipItem>& stack, EquipItem*, int level) {
  auto* storage = Storage();
  if (!stack || !storage) return false;
  if (auto* root = roleRoot.get()) {
    int k = 0;
    for (auto& child : root->children()) {
      auto* card = child.get();
      // Counted before any of the skips below, so a card that is passed over still uses up its
      // number: a drop on the third card gives 2 even though the first two did not match.
      const int index = k++;
      if (!RT(card)->ContainsWorldPoint(pos)) continue;
      auto* look = LookOf(card);
      auto* rig = RigOf(look);
      if (!rig) continue;
      // Taken before Equip changes the rig, since afterwards the old derived name could no longer
      // be worked out.
      const std::string oldDerived = Tools::CharacterTools::GetNameByEquips(*rig);
      if (!Tools::CharacterTools::Equip(*rig, stack->type, stack->tableId)) continue;
      // Comes only after Equip has succeeded, so a refused piece is never taken from the storage.
      storage->Remove(stack->tableId, level);
      std::string name;
      if (index < (int)squads_.size() && squads_[(size_t)index]) {
        name = squads_[(size_t)index]->name;
        // A squad whose name is empty or equals the one derived from its old equipment is given
        // the name derived from the new. Any other name is taken as chosen and stays: a squad
        // stored under the old derived name changes with its helmet, one called "Wolves" does not.
        if (name.empty() || name == oldDerived) name = Tools::CharacterTools::GetNameByEquips(*rig);
      }
      storage->ChangeArmyEquip(index, look->ToJson(), name, stack->type, level);
      eng::Log::Info("storage: squad " + std::to_string(index) + " wears " + stack->tableId + " as " + name);
      // Reload replaces the cards this loop is walking, so the function has to return right after
      // it and touch neither card, look nor rig again.
      Reload();
      return true;
    }
  }
  auto* holder = playerHolder.get();
  if (!holder || !RT(holder->gameObject())->ContainsWorldPoint(pos)) return false;
  auto* look = LookOf(holder->gameObject());
  auto* rig = RigOf(look);
  // A missing rig and a refused piece end the same way, with nothing removed and nothing saved.
  if (!rig || !Tools::CharacterTools::Equip(*rig, stack->type, stack->tableId)) return false;
  storage->Remove(stack->tableId, level);
  if (campLeaderLook)
    if (auto* leader = campLeaderLook())
      if (auto* leaderRig = RigOf(leader)) Tools::CharacterTools::Equip(*leaderRig, stack->type, stack->tableId);
  // The record is written from the card's figure, not from the one walking in the camp, so it is
  // complete even when campLeaderLook is unset or returns null.
  storage->ChangePlayerEquip(look->ToJson(), stack->type, level);
  eng::Log::Info("storage: the leader wears " + stack->tableId);
  Reload();
  return true;
}

// Used after a successful drop to bring the list and the cards in line with the changed records.
// As OnEnter runs again, the mode button returns to 0 as well. Without a current scene or its UI
// manager the window is unloaded and not loaded again.
void StorageUI::Reload() {
  // Unloaded without being destroyed, then loaded again: the same window runs OnEnter anew.
  UnloadSelf();
  if (auto* ui = SceneUI()) ui->LoadUI<UIBase>("StorageUI");
}

// Moves one mode on from the index the click reports: 0, 整理装备, becomes 1, 出售模式. No wrapping
// happens here, so a click at 1 hands 2 to the button.
void StorageUI::OnClickStatusButton(int index) {
  if (auto* sb = statusButton.get()) sb->Index(index + 1);
}

void StorageUI::OnArmyCountChanged(int) {
  // Only raises a flag on the list instead of rebuilding it inside the squad's notification.
  if (auto* list = equipItems.get()) list->changed = true;
}

int StorageUI::StatusIndex() const {
  auto* sb = statusButton.get();
  // Without a button this answers 0, the same mode an opening starts in.
  return sb ? sb->Index() : 0;
}
eng::Animator* StorageUI::GuideAnimator() const { return animator.get(); }
eng::GameObject* StorageUI::GuideFinger() const { return finger.get(); }
eng::ui::Button* StorageUI::CloseButton() const { return btnClose.get(); }

// ---- template

namespace {

// The pointer hand's clips, one per tutorial step: the hand glides from the list to a card, taps
// the mode button, taps a piece, or double-taps one. Positions are the finger's local offsets.
std::shared_ptr<eng::AnimatorController> FingerController() {
  // Built on the first call and shared by every window built later, so a change to this controller
  // would show in all of them.
  static std::shared_ptr<eng::AnimatorController> c = [] {
    auto ctl = std::make_shared<eng::AnimatorController>();
    auto& base = ctl->AddLayer("Base");
    // The hand travels for 1.2 s and rests at the target until 1.6 s. It fades in over the first
    // 0.2 s and out over the last 0.2 s, so the jump back to the start is not seen when the clip
    // repeats.
    auto glide = [](const std::string& name, eng::Vec2 from, eng::Vec2 to) {
      auto clip = std::make_shared<eng::AnimClip>();
      clip->name = name;
      clip->length = 1.6f;
      clip->Track(eng::AnimProperty::PosX, {{0, from.x}, {1.2f, to.x}, {1.6f, to.x}}, "hand");
      clip->Track(eng::AnimProperty::PosY, {{0, from.y}, {1.2f, to.y}, {1.6f, to.y}}, "hand");
      clip->Track(eng::AnimProperty::ColorA, {{0, 0.2f}, {0.2f, 1}, {1.4f, 1}, {1.6f, 0}}, "hand");
      return clip;
    };
    // The hand stays in place and dips to 0.8 of its size once per tap. Dip i starts from 0.2 +
    // 0.25 i and is over 0.12 s later: two taps put keys at 0.2, 0.32, 0.45 and 0.57. Up to four
    // taps keep the keys in rising order, the last at 1.07; a fifth would end at 1.32, past the
    // closing key at 1.2.
    auto tap = [](const std::string& name, eng::Vec2 at, int taps) {
      auto clip = std::make_shared<eng::AnimClip>();
      clip->name = name;
      clip->length = 1.2f;
      clip->Track(eng::AnimProperty::PosX, {{0, at.x}, {1.2f, at.x}}, "hand");
      std::vector<eng::AnimKey> s{{0, 1}};
      for (int i = 0; i < taps; ++i) {
        s.push_back({0.2f + i * 0.25f, 0.8f});
        s.push_back({0.32f + i * 0.25f, 1});
      }
      s.push_back({1.2f, 1});
      clip->Track(eng::AnimProperty::PosY, {{0, at.y}, {1.2f, at.y}}, "hand");
      clip->Track(eng::AnimProperty::ScaleX, s, "hand");
      clip->Track(eng::AnimProperty::ScaleY, s, "hand");
      return clip;
    };
    // Where the fingertip must land, as the hand's offsets from the window's centre (the tip is the
    // picture's top-left point, 16 px left of and 49 px above its centre).
    const eng::Vec2 firstPiece{-774, 191}, squadCard{-77, 56}, playerCard{755, 41}, trainButton{-120, -137},
        modeButton{745, 338};
    // With no taps the scale stays at 1 throughout, so this is a still hand at the centre. For the
    // other states, the tip offset turns firstPiece {-774, 191} into a fingertip at (-790, 240).
    // These are fixed numbers, so moving the list, the cards or the mode button means measuring
    // them again.
    base.AddState("Idle", tap("Idle", {0, 0}, 0));
    base.AddState("DragToArmy", glide("DragToArmy", firstPiece, squadCard));
    base.AddState("DragToPlayer", glide("DragToPlayer", firstPiece, playerCard));
    base.AddState("TrainArmy", tap("TrainArmy", trainButton, 2));
    base.AddState("TapStatus", tap("TapStatus", modeButton, 1));
    base.AddState("TapSell", tap("TapSell", firstPiece, 1));
    base.AddState("DoubleTap", tap("DoubleTap", firstPiece, 2));
    return ctl;
  }();
  return c;
}

eng::GameObject* BuildStorageUI(eng::GameObject* parent) {
  auto w = CreateWindow("StorageUI", parent, "仓库", {1840, 1000});
  auto* ui = w.root->AddComponent<StorageUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  auto* body = w.body;

  // Left: the filters and the stored equipment, four columns.
  auto* left = CreatePanel("equipPanel", body, {kListW, 860}, "panel_dark");
  Place(left, Anchor::Left, {0, -10});
  auto* toggles = CreateUiObject("equipTypeToggles", left->gameObject(), {kListW - 20, 64});
  Place(toggles, Anchor::Top, {0, -14});
  AddHorizontalLayout(toggles, 4, {}, eng::TextAlign::MiddleCenter);
  auto* list = left->gameObject()->AddComponent<EquipItems>();
  const char* labels[] = {"头盔", "铠甲", "盾牌", "单手", "双手", "远程"};
  for (int i = 0; i < 6; ++i) {
    auto* t = CreateToggle("equipTypeToggle" + std::to_string(i), toggles, labels[i], nullptr, {kToggleW, 56});
    // All filters start switched on, set silently because the list does not have its toggles yet.
    t->SetIsOnWithoutNotify(true);
    // A smaller box than the default, so that the two-character label fits beside it.
    if (auto* box = t->transform().Find("Background")) {
      RT(box->gameObject())->SetSize({36, 36});
      if (auto* mark = box->Find("Checkmark")) RT(mark->gameObject())->SetSize({36, 36});
    }
    // The label never breaks: in a small window the rounded glyph sizes can make two characters a
    // pixel wider than the room beside the box, which stacked them one above the other.
    if (auto* label = t->transform().Find("Label")) {
      // The box is 36 wide, so 42 leaves a gap of 6 and 62 of the toggle's 104 for the label. Two
      // full-width characters at size 26 need about 52 of that.
      RT(label->gameObject())->SetOffsets({42, 0}, {0, 0});
      if (auto* txt = label->gameObject()->GetComponent<Text>()) {
        txt->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        txt->fontSize = 26;  // a gap before the next filter's box
      }
    }
    list->equipTypeToggles.push_back(eng::Ref<Toggle>(t));
  }
  auto* scroll = CreateScrollView("scrollRect", left->gameObject(), {kListW - 20, 770}, true, false);
  Place(scroll, Anchor::Bottom, {0, 10});
  if (auto* c = scroll->content.get()) {
    // A grid instead of the view's one-column layout.
    if (auto* v = c->gameObject()->GetComponent<VerticalLayoutGroup>()) eng::GameObject::Destroy(v);
    // Four columns of 150 with three gaps of 2 take 606 of the view's 644, which leaves 38 for the
    // scroll bar.
    AddGridLayout(c->gameObject(), {150, 176}, {2, 12}, 4);
  }
  list->scrollRect = eng::Ref<ScrollRect>(scroll);
  list->equipTemplate = Config::GameConfig::Instance().equipItemTemplate;
  auto* empty = CreateText("equipEmptySign", left->gameObject(), "仓库空空如也，去打几仗再来吧", Skin::BodySize,
                           Skin::TextLight, eng::TextAlign::MiddleCenter, {kListW - 40, 80});
  Place(empty, Anchor::Center);
  empty->gameObject()->SetActive(false);
  list->equipEmptySign = empty->gameObject()->ref();
  ui->equipItems = eng::Ref<EquipItems>(list);

  // Right: counters and mode button on top, then the squad cards and the leader's card in a row.
  auto* assets = CreatePanel("assets", body, {420, 64}, "panel_dark");
  Place(assets, Anchor::TopRight, {-300, -12});
  auto* goldIcon = CreateImage("goldIcon", assets->gameObject(), eng::Assets::LoadSprite("ui/icon_gold.svg", 100), {44, 44});
  Place(goldIcon, Anchor::Left, {12, 0});
  auto* gold = CreateText("gold", assets->gameObject(), "0", Skin::SmallSize, Skin::Gold, eng::TextAlign::MiddleLeft,
                          {140, 50});
  Place(gold, Anchor::Left, {62, 0});
  auto* humanIcon = CreateImage("humanIcon", assets->gameObject(),
                                eng::Assets::LoadSprite("ui/messagebox/icon_human.svg", 100), {44, 44});
  Place(humanIcon, Anchor::Left, {216, 0});
  auto* human = CreateText("human", assets->gameObject(), "0", Skin::SmallSize, Skin::TextLight,
                           eng::TextAlign::MiddleLeft, {140, 50});
  Place(human, Anchor::Left, {266, 0});
  auto* counter = assets->gameObject()->AddComponent<CommonComp::Assets>();
  counter->gold = eng::Ref<Text>(gold);
  counter->human = eng::Ref<Text>(human);

  auto* statusBtn = CreateButton("statusButton", body, "整理装备", {260, 72}, ButtonStyle::Secondary);
  Place(statusBtn, Anchor::TopRight, {-24, -8});
  auto* alter = statusBtn->gameObject()->AddComponent<AlterText>();
  // The order gives the mode numbers, 0 for arranging and 1 for selling, and the two colours below
  // follow the same order. A new mode needs an entry in both.
  alter->contents = {"整理装备", "出售模式"};
  alter->text = eng::Ref<Text>(CaptionOf(statusBtn));
  auto* sb = statusBtn->gameObject()->AddComponent<StatusButton>();
  sb->text = eng::Ref<AlterText>(alter);
  sb->button = eng::Ref<Button>(statusBtn);
  sb->icon = eng::Ref<Image>(statusBtn->gameObject()->GetComponent<Image>());
  sb->colors = {eng::Color::White(), eng::Color::Rgb(0xf5, 0x9a, 0x23)};
  ui->statusButton = eng::Ref<StatusButton>(sb);

  constexpr float kArmyW = 260, kPlayerW = 280, kGap = 8, kCardsTop = -142;
  constexpr float kRight = -4;
  const float rolesW = 3 * kArmyW + 2 * kGap;
  auto* holder = Cards::BuildPlayerHolder(body);
  Place(holder->gameObject(), Anchor::TopRight, {kRight, kCardsTop});
  ui->playerHolder = eng::Ref<Cards::PlayerHolder>(holder);
  auto* playerTitle = CreateText("playerTitle", body, "主角", Skin::SmallSize, Skin::Ink, eng::TextAlign::MiddleCenter,
                                 {kPlayerW, 40});
  Place(playerTitle, Anchor::TopRight, {kRight, kCardsTop + 46});
  auto* roles = CreateUiObject("roleRoot", body, {rolesW, 420});
  // The row's right edge lies at -4 - 280 - 16 = -300, clear of the leader's card. The titles sit
  // 46 above the cards and are 40 high, which leaves 6 between them; the hint starts 440 below the
  // cards' top, 20 under the row's height of 420.
  Place(roles, Anchor::TopRight, {kRight - kPlayerW - 2 * kGap, kCardsTop});
  AddHorizontalLayout(roles, kGap, {}, eng::TextAlign::UpperCenter);
  ui->roleRoot = roles->ref();
  auto* armyTitle = CreateText("armyTitle", body, "军团（拖动装备到卡片上穿戴）", Skin::SmallSize, Skin::Ink,
                               eng::TextAlign::MiddleCenter, {rolesW, 40});
  Place(armyTitle, Anchor::TopRight, {kRight - kPlayerW - 2 * kGap, kCardsTop + 46});
  auto* hint = CreateText("hint", body, "长按查看属性，双击合成升品，出售模式下点击出售", Skin::SmallSize, Skin::InkSoft,
                          eng::TextAlign::MiddleCenter, {rolesW, 60});
  Place(hint, Anchor::TopRight, {kRight - kPlayerW - 2 * kGap, kCardsTop - 440});

  // The pointer hand of the tutorial, above everything of the window.
  auto* fingerRoot = CreateUiObject("finger", w.root, {10, 10});
  auto* hand = CreateImage("hand", fingerRoot, eng::Assets::LoadSprite("ui/equip/finger.svg", 100), {96, 110});
  // The hand lies over the list and the buttons it points at, so it must not catch the clicks
  // meant for them.
  hand->raycastTarget = false;
  fingerRoot->SetActive(false);
  auto* anim = fingerRoot->AddComponent<eng::Animator>();
  anim->controller = FingerController();
  // Keeps the hand moving even while the game's time scale is 0.
  anim->useUnscaledTime = true;
  // Both the finger object and its animator start switched off. GuideFinger and GuideAnimator hand
  // them out, and both have to be turned on for the hand to show and move.
  anim->setEnabled(false);
  ui->finger = fingerRoot->ref();
  ui->animator = eng::Ref<eng::Animator>(anim);
  return w.root;
}

}  // namespace

// Registers the window and its item template, and sets three static hooks, so it has to run before
// the camp scene is initialised or the summary screen asks for a talent widget. A hook holds one
// function: a later assignment replaces the one made here.
void RegisterStorage() {
  CommonComp::RegisterEquipItem();
  // The camp's walking leader wears what the player card takes; campsite 4 is the tutorial camp.
  StorageUI::campLeaderLook = []() -> BaseCharacter* {
    auto* camp = Scene::MainScene::Current();
    auto* role = camp ? camp->playerRole.get() : nullptr;
    // Null outside the camp or before the leader exists; OnDragEnd then leaves the walking figure
    // alone.
    return role ? role->character : nullptr;
  };
  Scene::MainScene::onCampReady = [](Scene::MainScene& camp) {
    auto* s = Storage();
    const int site = s && s->Campsite() ? s->Campsite()->value() : 0;
    // Without a storage the campsite counts as 0 and nothing is built. The size is checked before
    // entry 4 is read.
    if (site != 4 || camp.camps.size() < 5 || !camp.camps[4]) return;
    eng::Log::Info("tutorial: campsite 4, the tutorial camp");
    Game::Plot::BuildTutorialCamp(camp.camps[4].get(), camp.playerRole.get());
  };
  Config::GameConfig::Instance().RegisterUI("StorageUI", BuildStorageUI);
  GeneralEventSummaryUI::makeTalentWidget = [](eng::GameObject* parent, const std::string& id,
                                               float scale) -> eng::GameObject* {
    if (!parent) return nullptr;
    // In a slot of the item's scaled size, so that a list lays the talents out as they are drawn.
    auto* slot = CreateUiObject("talentSlot", parent, {10, 10});
    // The slot starts at a placeholder 10 by 10, because its real size is known only once the item
    // exists. An item of 200 × 100 at scale 0.5 gives a slot of 100 × 50; the item keeps its own
    // size and is shrunk only by its local scale.
    auto* go = BuildTalentItem(slot);
    const eng::Vec2 size = RT(go)->size();
    RT(slot)->SetSize({size.x * scale, size.y * scale});
    Place(go, Anchor::Center);
    auto* item = go->GetComponent<TalentItem>();
    item->Setup(id, false, 1);
    item->ShowTalentLevel();
    go->transform().localScale = eng::Vec3{scale, scale, 1};
    return go;
  };
}

}  // namespace GameScripts::UI
