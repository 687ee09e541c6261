/*
 * Builds a lineup board out of UI objects, fills its lanes with general and soldier cards, and
 * turns drops into exchanges. Create makes the lanes first; Setup then clears and fills them, and
 * can be called again with new data. A squad drag runs through DragItem, which moves a cloned
 * picture and reports the drop to OnArmyDragEnd, while a card drag arrives through the
 * subscription made in Subscribe and goes to OnDragGeneralEnd and CheckDrag. The object tree holds
 * the current arrangement: Card and Soldiers read it afresh, so moving a card to another parent is
 * what changes the lineup, and TeamSequence later reads it back against the stored generals.
 */
#include "run_screens/level/LevelCharacters.h"

#include <algorithm>

#include "data/managers/GameData.h"
#include "data/managers/GeneralData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/tools/ObjectTools.h"
#include "battle/character/BaseCharacter.h"
#include "battle/unit/Role.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::UI::Lineup {
using namespace eng::ui;
using State = GeneralCharacterInfo::State;

namespace {
// Null while there is no player root. Callers check for it, so the board can still be built and
// rearranged without saved data.
GameData::StorageDataManager* Storage() {
  auto* r = GameData::PlayerRoot::Get();
  return r ? r->storageDataManager.get() : nullptr;
}

void ClearChildren(eng::GameObject* go) {
  if (go) Tools::ObjectTools::RemoveAllChildren(go->transform(), true);
}
// Removes the cards under `go` (its own widgets stay).
void ClearCards(eng::GameObject* go) {
  // The hitArea image that CreateLane puts under the squad holder carries no LineupCard, so it
  // survives and the next squad can still be grabbed.
  if (!go) return;
  // Walks a copy of the child list, because DestroyImmediate changes the real one during the loop.
  for (auto& c : std::vector<std::shared_ptr<eng::GameObject>>(go->children()))
    if (c && c->GetComponent<LineupCard>()) eng::GameObject::DestroyImmediate(c.get());
}

void PlaceCard(LineupCard* card, eng::GameObject* parent, int face) {
  auto* go = card->gameObject();
  go->SetParent(parent, false);
  go->transform().localScale = {1, 1, 1};
  RT(go)->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({LevelCharacters::GeneralDefaultPos.x * (float)face, 0});
}

// Picks the colour from the relation word itself. An empty text, or a word that is neither of the
// two, gets the soft ink.
eng::Color RelationColor(const std::string& word) {
  if (word == PreparationRules::kCounter) return Skin::Jade;
  if (word == PreparationRules::kCountered) return Skin::Vermilion;
  return Skin::InkSoft;
}
}  // namespace

// ---- DragItem

void DragItem::OnBeginDrag(PointerEventData& e) {
  // The copy: the squad's figures, under the screen root, following the pointer.
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  // Without a UI root the copy has no parent, and the figures then keep their world scale
  // unchanged.
  eng::GameObject* root = ui && ui->uiRoot.get() ? ui->uiRoot.get() : nullptr;
  auto* copy = eng::GameObject::Create("dragArmy", root);
  // The children include the hitArea image, which has no card and is skipped, as is a card whose
  // figure is missing.
  for (auto& c : gameObject()->children()) {
    auto* card = LineupCard::Of(c.get());
    auto* look = card ? card->character() : nullptr;
    if (!look) continue;
    auto* figure = eng::Templates::Clone(look->gameObject(), copy);
    if (!figure) continue;
    // The figure leaves its scaled card for the screen root, so its world scale is divided by the
    // root's to keep the same size on screen: world 0.62 under a root of 0.01 becomes local 62. A
    // zero root scale skips the division.
    auto scale = look->gameObject()->transform().lossyScale();
    auto at = look->gameObject()->transform().position() - gameObject()->transform().position();
    if (root) {
      auto rs = root->transform().lossyScale();
      if (rs.x != 0 && rs.y != 0) scale = {scale.x / rs.x, scale.y / rs.y};
    }
    figure->transform().localScale = {scale.x, scale.y, 1};
    figure->transform().localPosition = {at.x, at.y, 0};
    // Every renderer is raised by the same 200, so the figure's layers keep their order among
    // themselves while the copy stands above the soldiers left in the lane.
    for (auto* sr : figure->GetComponentsInChildren<eng::SpriteRenderer>(true)) sr->sortingOrder += 200;
  }
  // Must be stored before OnDrag is called, which returns at once without a copy. That call puts
  // the copy at the pointer right away instead of at the first movement.
  _dragItem = copy->ref();
  OnDrag(e);
}

void DragItem::OnDrag(PointerEventData& e) {
  auto* copy = _dragItem.get();
  if (!copy) return;
  auto* cam = eng::Camera::main();
  // x is added and y subtracted. With the lane's default offset of (0, 40), a pointer at (300,
  // 200) gives the screen point (300, 160).
  eng::Vec2 screen{e.position.x + Offset.x, e.position.y - Offset.y};
  // Without a main camera the event's own world position is used, and Offset then has no effect.
  eng::Vec2 world = cam ? cam->ScreenToWorldPoint(screen).xy() : e.WorldPosition();
  copy->transform().setPosition({world.x, world.y, 0});
  if (onDrag) onDrag(world, this);
}

void DragItem::OnEndDrag(PointerEventData& e) {
  // No copy means that no drag was begun or that it has already ended; the drop is then not
  // reported.
  auto* copy = _dragItem.get();
  if (!copy) return;
  // The drop point is the pointer's own position, without the Offset that shifts the copy, so the
  // lane under the pointer is the one tested.
  eng::Vec2 world = e.WorldPosition();
  // Cleared before the callback, so a drag event raised from inside it finds no copy and returns.
  // The local pointer still serves to destroy the copy afterwards.
  _dragItem = {};
  if (onDragEnd) onDragEnd(world, this);
  eng::GameObject::Destroy(copy);
}

// ---- LevelCharacterItem

void LevelCharacterItem::Setup(LineupCard* general, std::function<void(eng::Vec2, DragItem*)> onArmyDrag,
                               std::function<void(eng::Vec2, DragItem*)> onArmyDragEnd) {
  // The handlers are replaced on each call. An empty function is allowed, since DragItem tests
  // both before calling them.
  if (auto* a = armyHolderRoot.get()) {
    a->onDrag = std::move(onArmyDrag);
    a->onDragEnd = std::move(onArmyDragEnd);
    a->Offset = dragArmyOffset;
  }
  if (auto* root = generalHolderRoot.get()) {
    // Removes what is left of an earlier general but spares the given card if it already stands
    // here. Inactive children are kept.
    for (auto& c : std::vector<std::shared_ptr<eng::GameObject>>(root->children()))
      if (c && c->activeSelf() && (!general || c.get() != general->gameObject())) eng::GameObject::DestroyImmediate(c.get());
    if (general) {
      int f = root->transform().localScale.x < 0 ? -1 : 1;
      (void)f;
      general->gameObject()->SetParent(root, false);
      general->gameObject()->transform().localScale = {1, 1, 1};
      RT(general->gameObject())->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({0, 0});
    }
  }
  // Clears the words of the previous matchup; Update colours whatever text is written here later.
  if (auto* t = generalRelation.get()) t->text = "";
  if (auto* t = armyRelation.get()) t->text = "";
}

// Finds the card by looking through the holder's children, so it follows every exchange without a
// stored pointer. Null means an empty lane. A card in a deactivated holder is still found.
LineupCard* LevelCharacterItem::Card() const {
  auto* root = generalHolderRoot.get();
  if (!root) return nullptr;
  for (auto& c : root->children())
    if (c)
      if (auto* card = c->GetComponent<LineupCard>()) return card;
  return nullptr;
}

std::vector<LineupCard*> LevelCharacterItem::Soldiers() const {
  // The order matters to callers: Update reads the squad's data from the first card, and
  // OnArmyDragEnd pairs positions by index.
  std::vector<LineupCard*> out;
  auto* a = armyHolderRoot.get();
  if (!a) return out;
  for (auto& c : a->gameObject()->children())
    if (c)
      if (auto* card = c->GetComponent<LineupCard>()) out.push_back(card);
  return out;
}

bool LevelCharacterItem::Contains(eng::Vec2 world) const {
  auto* rt = RT(gameObject());
  return rt && rt->ContainsWorldPoint(world);
}

void LevelCharacterItem::Update() {
  auto* card = Card();
  auto soldiers = Soldiers();
  auto* a = armyHolderRoot.get();
  // The stats need a general, a squad and a holder at full scale: 0.999 keeps them hidden, while 1
  // or a mirrored -1 shows them.
  bool shown = card && card->leader && !soldiers.empty() && soldiers[0]->army && a &&
               std::fabs(a->transform().localScale.x) >= 1.f;
  if (auto* t = armyAttack.get()) t->gameObject()->SetActive(shown);
  if (auto* t = armyMaxHp.get()) t->gameObject()->SetActive(shown);
  // Each figure is the lane leader's army bonus plus the squad's own, so 12 and 5 show as 17. Both
  // cards are looked up every frame, so the sums follow an exchange of generals or squads without
  // any notification.
  if (shown) {
    auto& army = *soldiers[0]->army;
    if (auto* t = armyAttack.get())
      t->text = "攻击: " + std::to_string(card->leader->attachArmyAttack.Value() + army.attachAttack.Value());
    if (auto* t = armyMaxHp.get())
      t->text = "血量: " + std::to_string(card->leader->attachArmyMaxHp.Value() + army.attachMaxHp.Value()) + "  兵 " +
                std::to_string(army.ArmyCount());
  }
  // The words are set from elsewhere, so the colour is derived from the current text each frame
  // instead of being stored with it.
  for (auto* t : {generalRelation.get(), armyRelation.get()})
    if (t) t->color = RelationColor(t->text);
}

// ---- LevelCharacters

void LevelCharacters::Subscribe(LineupCard* card) {
  // A card without a leader view, such as a soldier's, has no drag event to listen to.
  auto* stage = card ? card->stageable() : nullptr;
  if (!stage) return;
  Cards::DragEndHandler h(this, "LevelCharacters.OnDragGeneralEnd",
                          [this](const eng::Vec2& p, Cards::IStageable* const& c) { OnDragGeneralEnd(p, LineupCard::Of(c)); });
  stage->UnSubscribeDragEnd(h);  // once, however often a card is offered to the board
  stage->SubscribeDragEnd(h);
}

LineupCard* LevelCharacters::CreateGeneral(std::shared_ptr<LeaderCharactereInfo> info, int f, int camp) {
  // A general is a general whatever his look.
  auto* card = CreateLeaderCard(gameObject(), std::move(info), false, f, camp);
  // A starting value only: Setup replaces it with the board's own drag permission and FillOffStage
  // with true. A leader whose data is not a general's starts locked.
  card->CanChange(card->general ? card->general->canBattle : false);
  card->isMainRole = false;
  Subscribe(card);
  // Also provisional, as both the lane's Setup and FillOffStage set the scale back to 1 once the
  // card has its place.
  card->gameObject()->transform().localScale = {0.6f, 0.6f, 1};
  return card;
}

LineupCard* LevelCharacters::CreateArmy(std::shared_ptr<ArmyCharacterInfo> info, eng::GameObject* parent, int index,
                                        int f, bool active, bool activeWeaponAttribute, int camp) {
  auto* card = CreateArmyCard(parent, std::move(info), f, camp);
  card->ReOrder(200 + index);
  if (auto* w = card->weaponAttribute()) w->SetActive(activeWeaponAttribute);
  card->gameObject()->transform().localScale = {1, 1, 1};
  // For soldier 2 facing right this is 1 * (-210 + 20) = -190; with f = -1 the same soldier stands
  // at 190.
  RT(card->gameObject())->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({(float)f * (-70.f * (index + 1) + 20.f), 0});
  // Moves only the figure within its card, 12 further back, so the weapon badge and the card's
  // rectangle stay where they are.
  if (auto* u = card->unit()) u->gameObject()->transform().localPosition.x = (float)f * -12.f;
  if (auto* look = card->character(); look && !active) look->DoMaterialColor(eng::Color::Rgb(0, 0, 0), 0.f);
  return card;
}

void LevelCharacters::Setup(const LevelCharacterInfo& info, int f, bool canDragChange, int camp) {
  _canDragChange = canDragChange;
  face = f;
  // Refills one squad holder. The old cards go before the data is checked, so a lane with no
  // entry, or a null one, ends up empty instead of keeping its former squad.
  auto armyGroup = [&](LevelCharacterItem* lane, size_t i) {
    auto* group = lane->armyHolderRoot.get();
    if (!group) return;
    ClearCards(group->gameObject());
    if (i >= info.armyCharacterInfos.size() || !info.armyCharacterInfos[i]) return;
    auto& a = info.armyCharacterInfos[i];
    // All three cards share one squad's data. They are three figures for the whole squad, not one
    // card per soldier, and the count only decides whether they are lit or black.
    for (int k = 0; k < 3; ++k)
      CreateArmy(a, group->gameObject(), k, f, a->ArmyCount() > 0, canDragChange ? k == 2 : k == 0, camp);
  };
  // The handler outlives this call inside the drag items, so it holds a reference that can be
  // checked and does nothing once the board is gone.
  eng::Ref<LevelCharacters> self(this);
  auto onArmyEnd = [self](eng::Vec2 pos, DragItem* item) {
    if (auto* b = self.get()) b->OnArmyDragEnd(pos, item);
  };
  for (int lane = 0; lane < 2; ++lane) {
    auto* item = Lane(lane);
    if (!item) continue;
    // Emptied before the new card is made, so the holder never has two cards for Card to choose
    // between.
    ClearChildren(item->generalHolderRoot.get());
    armyGroup(item, (size_t)lane);
    LineupCard* card = nullptr;
    if ((size_t)lane < info.generalCharacterInfos.size() && info.generalCharacterInfos[(size_t)lane]) {
      card = CreateGeneral(info.generalCharacterInfos[(size_t)lane], f, camp);
      card->originIndex(lane);
      card->CanChange(canDragChange);
    }
    // Runs with a null card as well, so a lane without a general still gets its squad drop
    // handler.
    item->Setup(card, nullptr, onArmyEnd);
    // Resets the number that earlier squad swaps may have changed, since the squads have just been
    // dealt out in data order.
    item->armyIndex = lane;
  }
  auto* lane2 = Lane(2);
  if (info.playerCharacterInfo && lane2) {
    ClearChildren(lane2->generalHolderRoot.get());
    auto* card = CreateLeaderCard(gameObject(), info.playerCharacterInfo, true, f, camp);
    card->isMainRole = true;  // the lineup's leader, whatever his look
    // CreateGeneral subscribes its own cards, but this one comes straight from CreateLeaderCard
    // and has to be subscribed here.
    Subscribe(card);
    armyGroup(lane2, 2);
    lane2->Setup(card, nullptr, onArmyEnd);
    lane2->armyIndex = 2;
    card->originIndex(2);
    card->CanChange(canDragChange);
  }
}

void LevelCharacters::OnArmyDragEnd(eng::Vec2 pos, DragItem* item) {
  if (!item) return;
  LevelCharacterItem* from = nullptr;
  // The dragged holder itself identifies the source lane; an item that belongs to another board
  // finds none and is ignored.
  for (auto& l : levelCharacterItems)
    if (l && l->armyHolderRoot.get() == item) from = l.get();
  if (!from) return;
  for (auto& l : levelCharacterItems) {
    auto* lane = l.get();
    if (!lane || lane == from) continue;
    bool hit = laneHitTest ? laneHitTest(lane, pos) : lane->Contains(pos);
    if (!hit) continue;
    // Both squads and their positions are read before anything moves. Once the first squad is
    // moved over, the target lane holds six cards and Soldiers could no longer tell them apart.
    auto mine = from->Soldiers(), theirs = lane->Soldiers();
    std::vector<eng::Vec2> minePos, theirPos;
    for (auto* c : mine) minePos.push_back(RT(c->gameObject())->anchoredPosition());
    for (auto* c : theirs) theirPos.push_back(RT(c->gameObject())->anchoredPosition());
    for (size_t j = 0; j < mine.size(); ++j) {
      mine[j]->gameObject()->SetParent(lane->armyHolderRoot->gameObject(), false);
      // Takes the place of its counterpart. When the target lane was empty, the soldier keeps its
      // own anchored position, which fits because CreateArmy uses the same offsets in every lane.
      if (j < theirPos.size()) RT(mine[j]->gameObject())->SetAnchoredPosition(theirPos[j]);
    }
    // The number travels with the squad: after squad 0 is dropped on lane 2, lane 2 carries 0 and
    // lane 0 carries 2.
    std::swap(from->armyIndex, lane->armyIndex);
    for (size_t j = 0; j < theirs.size(); ++j) {
      theirs[j]->gameObject()->SetParent(from->armyHolderRoot->gameObject(), false);
      if (j < minePos.size()) RT(theirs[j]->gameObject())->SetAnchoredPosition(minePos[j]);
    }
    eng::Log::Info("lineup: squads of lanes swapped, armyIndex " + std::to_string(from->armyIndex) + "/" +
                   std::to_string(lane->armyIndex));
    return;
  }
}

void LevelCharacters::OnDragGeneralEnd(eng::Vec2 pos, LineupCard* dropped) {
  if (!dropped) return;
  // Sets the stat panels after a successful exchange, judged by where each card now stands: hidden
  // in the off-stage area, shown in a lane.
  auto finish = [&](LineupCard* other) {
    for (auto* c : {dropped, other}) {
      if (!c) continue;
      bool offStageNow = c->gameObject()->parent() == offStage.get();
      if (auto* p = c->roleProperties()) p->SetActive(!offStageNow);
    }
  };
  if (auto* off = offStage.get()) {
    for (auto& child : std::vector<std::shared_ptr<eng::GameObject>>(off->children())) {
      auto* c = child ? child->GetComponent<LineupCard>() : nullptr;
      if (!c) continue;
      // Passing over this pair keeps the leading character from being exchanged with an off-duty
      // general.
      if (!c->IsOnStage() && dropped->IsPlayerHolder()) continue;
      if (CheckDrag(c, dropped, pos)) return finish(c);
    }
  }
  for (auto& l : levelCharacterItems) {
    auto* c = l ? l->Card() : nullptr;
    if (!c) continue;
    // The same rule from the other side: an off-duty general dropped on the leading character's
    // lane is passed over, and the search goes on.
    if (!dropped->IsOnStage() && c->IsPlayerHolder()) continue;
    if (dropped->IsPlayerHolder() && !c->IsOnStage()) continue;
    if (CheckDrag(c, dropped, pos)) return finish(c);
  }
}

// Tests one target and, if it accepts, carries out the whole exchange. True means the cards have
// already changed places, so the caller stops searching; false leaves both as they were.
bool LevelCharacters::CheckDrag(LineupCard* s, LineupCard* dropped, eng::Vec2 pos) {
  if (!s || !dropped || s == dropped || !s->CanChange()) return false;
  // Two off-duty cards have nothing to exchange, since neither stands in a lane.
  if (!s->IsOnStage() && !dropped->IsOnStage()) return false;
  bool hit = hitTest ? hitTest(s, pos) : s->Contains(pos);
  if (!hit) return false;
  // Both flags are read before either is written, so the states cross over: an on-duty target goes
  // off duty and the dropped general comes on. Two on-duty cards only change lanes.
  if (s->IsOnStage() != dropped->IsOnStage()) {
    bool sOn = s->IsOnStage();
    s->IsOnStage(!sOn);
    dropped->IsOnStage(sOn);
  }
  // Comes after the duty flags are set, so the stored generals are updated with the new state. An
  // exchange with the leading character's card skips this.
  if (s->IsGeneralHolder() && dropped->IsGeneralHolder()) {
    if (auto* st = Storage()) {
      if (st->generalData().updateFunc) st->generalData().updateFunc();
      st->UpdateGenerateRoles();
    }
  }
  // Parents and sibling indexes are noted before either card moves, as the first SetParent would
  // already alter them. The index keeps the slot: a general dragged from off-stage slot 1 leaves
  // that slot to the card it replaces.
  auto* pa = s->gameObject()->parent();
  auto* pb = dropped->gameObject()->parent();
  int ia = s->gameObject()->GetSiblingIndex(), ib = dropped->gameObject()->GetSiblingIndex();
  s->gameObject()->SetParent(pb, false);
  dropped->gameObject()->SetParent(pa, false);
  if (pb == pa) std::swap(ia, ib);
  s->gameObject()->transform().SetSiblingIndex(ib);
  dropped->gameObject()->transform().SetSiblingIndex(ia);
  for (auto* c : {s, dropped}) {
    auto* go = c->gameObject();
    bool inOff = go->parent() == offStage.get();
    go->transform().localScale = inOff ? eng::Vec3{1, 1, 1} : eng::Vec3{1, 1, 1};
    // Only a card in a lane is centred in its holder; one that went off stage keeps its anchors.
    if (!inOff) RT(go)->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({0, 0});
  }
  eng::Log::Info("lineup: " + (s->leader ? s->leader->name : std::string("?")) + " <-> " +
                 (dropped->leader ? dropped->leader->name : std::string("?")));
  return true;
}

std::array<int, 3> LevelCharacters::TeamSequence() const {
  // On-duty generals in stored order; a position in this list is what the result refers to. With A
  // on, B off and C on duty the list is A, C, so C in lane 0 and A in lane 1 give {1, 0, 2}.
  std::vector<std::shared_ptr<GeneralCharacterInfo>> onDuty;
  if (auto* st = Storage())
    for (auto& g : st->generalData().generalCharacterInfos)
      if (g && g->state == State::OnState) onDuty.push_back(g);
  std::array<int, 3> seq{2, 2, 2};
  for (int i = 0; i < 3; ++i) {
    auto* lane = Lane(i);
    auto* card = lane ? lane->Card() : nullptr;
    if (!card || !card->IsGeneralHolder()) continue;
    int v = -1;
    for (size_t k = 0; k < onDuty.size(); ++k)
      if (onDuty[k].get() == card->general.get()) v = (int)k;
    // Besides building the result, this refreshes each general card's origin index. A general not
    // found on duty gets -1 on the card but 2 in the sequence.
    card->originIndex(v);
    seq[(size_t)i] = v < 0 ? 2 : v;
  }
  return seq;
}

void LevelCharacters::FillOffStage() {
  auto* off = offStage.get();
  if (!off) return;
  // Done before the storage check, so without saved data the area is left empty and shows no
  // outdated cards.
  Tools::ObjectTools::RemoveAllChildren(off->transform(), true);
  auto* s = Storage();
  if (!s) return;
  int shown = 0;
  for (auto& g : s->generalData().generalCharacterInfos) {
    // The limit counts only cards really made: with states on, off, off, off the second and third
    // generals are shown and the fourth is not.
    if (!g || g->state != State::OffState || shown >= 2) continue;
    ++shown;
    auto* card = CreateGeneral(g, 1, 0);
    // The card is built under the board and then moved here. Being a child of this area is what
    // makes the drop code treat it as off stage.
    card->gameObject()->SetParent(off, false);
    if (auto* p = card->roleProperties()) p->SetActive(false);
    card->CanChange(true);
    card->gameObject()->transform().localScale = {1, 1, 1};
  }
}

// Hides lanes by index, passing over any outside 0 to 2. The soldiers turn black and the general's
// holder is switched off, but no card is removed, so Card and Soldiers still return them.
void LevelCharacters::Hide(const std::vector<int>& indexes) {
  for (int i : indexes) {
    auto* lane = (i >= 0 && i < 3) ? Lane(i) : nullptr;
    if (!lane) continue;
    for (auto* s : lane->Soldiers())
      if (auto* look = s->character()) look->DoMaterialColor(eng::Color::Rgb(0, 0, 0), 0.f);
    if (auto* g = lane->generalHolderRoot.get()) g->SetActive(false);
  }
}

// All x positions are multiplied by f, so one layout serves both sides: the general stands at 150
// facing right and at -150 facing left, with the squad behind him towards the other edge.
LevelCharacterItem* LevelCharacters::CreateLane(eng::GameObject* parent, int index, int f, eng::Vec2 size) {
  auto* go = CreateUiObject("lane" + std::to_string(index), parent, size);
  auto* strip = CreatePanel("bg", go, {size.x, size.y - 12}, "list_item");
  strip->color = eng::Color::Rgb(0xff, 0xff, 0xff, 0x70);
  auto* item = go->AddComponent<LevelCharacterItem>();
  item->armyIndex = index;
  auto* general = CreateUiObject("generalHolderRoot", go, {150, 200});
  Place(general, Anchor::Center, {(float)f * 150.f, 8});
  item->generalHolderRoot = general->ref();
  auto* army = CreateUiObject("armyHolderRoot", go, {240, 140});
  Place(army, Anchor::Center, {(float)f * -20.f, 6});
  // Invisible, but it gives the pointer something to grab across the whole squad. Centred at -120,
  // the place of the middle soldier, it spans -240 to 0 on a right-facing board.
  auto* armyHit = CreateImage("hitArea", army, nullptr, {240, 140}, eng::Color::Rgb(0, 0, 0, 0));
  RT(armyHit->gameObject())->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({(float)f * -120.f, 0});
  // Sits on the object that holds the soldiers, because DragItem copies the figures among its own
  // children.
  item->armyHolderRoot = eng::Ref<DragItem>(army->AddComponent<DragItem>());
  auto text = [&](const char* name, float x, float y, float fs) {
    auto* t = CreateText(name, go, "", fs, Skin::Ink, eng::TextAlign::MiddleCenter, {150, 34});
    t->bold = true;
    // Keeps the label from catching pointer events meant for the cards and the squad.
    t->raycastTarget = false;
    Place(t, Anchor::Center, {x, y});
    return eng::Ref<Text>(t);
  };
  item->generalRelation = text("generalRelation", (float)f * 330.f, 40, 30);
  item->armyRelation = text("armyRelation", (float)f * 330.f, -30, 26);
  auto* gCap = CreateText("generalCaption", go, "将", 18, Skin::TextDim, eng::TextAlign::MiddleCenter, {30, 30});
  Place(gCap, Anchor::Center, {(float)f * 265.f, 40});
  auto* aCap = CreateText("armyCaption", go, "兵", 18, Skin::TextDim, eng::TextAlign::MiddleCenter, {30, 30});
  Place(aCap, Anchor::Center, {(float)f * 265.f, -30});
  // The stat lines are centred under the squad: holder at -20 plus middle soldier at -120 gives
  // -140.
  auto bar = [&](const char* name, float y) {
    auto* t = CreateText(name, go, "", 18, Skin::InkSoft, eng::TextAlign::MiddleCenter, {240, 24});
    t->raycastTarget = false;
    Place(t, Anchor::Center, {(float)f * -140.f, y});
    return eng::Ref<Text>(t);
  };
  item->armyAttack = bar("armyAttack", -64);
  item->armyMaxHp = bar("armyMaxHp", -86);
  return item;
}

LevelCharacters* LevelCharacters::Create(eng::GameObject* parent, const std::string& name, int f, eng::Vec2 size) {
  auto* go = CreateUiObject(name, parent, size);
  auto* board = go->AddComponent<LevelCharacters>();
  board->face = f;
  auto* lanes = CreateUiObject("lanes", go, size);
  AddVerticalLayout(lanes, 0, {}, eng::TextAlign::UpperCenter);
  eng::Vec2 laneSize{size.x, size.y / 3};
  for (int i = 0; i < 3; ++i) {
    if (f < 0) {
      // The enemy lanes stand inside their cover groups; the groups' order is the lanes' order.
      auto* group = CreateUiObject("hideGroup" + std::to_string(i), lanes, laneSize);
      // The size is given to the group, because here the group and not the lane is the direct
      // child of the vertical layout.
      AddLayoutElement(group, laneSize.x, laneSize.y);
      auto* lane = CreateLane(group, i, f, laneSize);
      board->levelCharacterItems[(size_t)i] = eng::Ref<LevelCharacterItem>(lane);
      // The cover: a dark shade over the general (faded last), the general's cover card over it,
      // and a translucent cover over the squad, whose soldiers stand dark behind it.
      auto* cover = group->AddComponent<Cards::HideCharacterGroup>();
      cover->attributeSps = Cards::HideCharacterGroup::Silhouettes();
      auto* armyImg = CreateImage("army", group, eng::Assets::LoadSprite("ui/cards/cover_army.svg", 100), {240, 180},
                                  eng::Color::Rgb(0xff, 0xff, 0xff, 0xd8));
      // The same -140 as the squad's centre, so the cover lies over all three soldiers.
      Place(armyImg, Anchor::Center, {(float)f * -140.f, 0});
      armyImg->raycastTarget = false;
      cover->army = eng::Ref<Image>(armyImg);
      auto* mask = CreatePanel("generalMask", group, {150, 190}, "panel_dark");
      // Matches the general holder's position in CreateLane; if one is moved, the other and the
      // cover card below have to follow.
      Place(mask, Anchor::Center, {(float)f * 150.f, 8});
      mask->color = eng::Color::Rgb(0x1e, 0x14, 0x0c, 0xe0);
      mask->raycastTarget = false;
      cover->generalMask = eng::Ref<Graphic>(mask);
      board->coverSprite = eng::Assets::LoadSprite("ui/cards/cover_general.svg", 100);
      auto* gen = CreateImage("general", group, board->coverSprite, {126, 190});
      Place(gen, Anchor::Center, {(float)f * 150.f, 8});
      gen->raycastTarget = false;
      cover->general = eng::Ref<Image>(gen);
      board->covers[(size_t)i] = eng::Ref<Cards::HideCharacterGroup>(cover);
      // Uncovered lanes are set to full scale when the covers are applied; until then the lane's
      // squad stats stay hidden.
      lane->generalHolderRoot->transform().localScale = {0.999f, 1, 1};
      lane->armyHolderRoot->gameObject()->transform().localScale = {0.999f, 1, 1};
    } else {
      // A right-facing board has no covers, so the lane goes straight into the layout, its holders
      // stay at full scale and `covers` stays empty.
      auto* lane = CreateLane(lanes, i, f, laneSize);
      AddLayoutElement(lane->gameObject(), laneSize.x, laneSize.y);
      board->levelCharacterItems[(size_t)i] = eng::Ref<LevelCharacterItem>(lane);
    }
  }
  return board;
}

}  // namespace GameScripts::UI::Lineup
