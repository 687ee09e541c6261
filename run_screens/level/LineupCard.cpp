#include "run_screens/level/LineupCard.h"

#include <cmath>

#include "battle/character/BaseCharacter.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/HpBar.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "data/tables/CharacterTable.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "story/TalkBox.h"

namespace GameScripts::UI::Lineup {
using namespace eng::ui;
using Components::SaveCharacterType;

namespace {
// Pixels a look unit on the lineup: the figures stand a little larger than on the camp's cards.
constexpr float kLeaderUnitScale = 70;
constexpr float kSoldierUnitScale = 62;
// The bubble over a lineup figure, scaled to read at the figure's size.
constexpr float kBubbleScale = 1.2f;
// The leader's stat bars under the figure: their scale, how far below the card's centre, and the
// size of their figures before scaling.
constexpr float kBarsScale = 0.72f, kBarsDrop = 68, kBarTextSize = 25;

void HideChild(eng::GameObject* card, const char* name) {
  if (auto* c = card->FindChild(name)) c->SetActive(false);
}

// The card's own parts the lineup does not show: frame, name, buttons, the army bars and features.
void StripCard(eng::GameObject* go) {
  for (const char* name : {"bg", "textName", "btnUpgrade", "textSole", "interactiveButton", "featuresRoot", "btnTrain",
                           "leaderProperties", "inputName", "textTrain", "hurtSign"})
    HideChild(go, name);
}

void SetUnitScale(GameScripts::Game::GameUnit::Role* unit, float scale) {
  if (unit) unit->gameObject()->transform().localScale = {scale, scale, 1};
}

void DisableAttack(GameScripts::Game::GameUnit::Role* unit) {
  if (unit && unit->attackJudgment && unit->attackJudgment->attackBox) unit->attackJudgment->attackBox->setEnabled(false);
}

void HideHpBar(GameScripts::Game::GameUnit::Role* unit) {
  if (unit && unit->battleComp && unit->battleComp->hpbar) unit->battleComp->hpbar->gameObject()->SetActive(false);
}

LineupCard* Mark(eng::GameObject* go, LineupCard::Kind kind, eng::Vec2 size) {
  auto* mark = go->AddComponent<LineupCard>();
  mark->kind = kind;
  // The lineup's rectangle: drops are tested against it, and the shown parts are placed in it.
  RT(go)->SetAnchorPreset(Anchor::Center).SetSizeDelta(size);
  // With the frame hidden, this is what the pointer finds to drag the card.
  auto* hit = CreateImage("hitArea", go, nullptr, size, eng::Color::Rgb(0, 0, 0, 0));
  RT(hit->gameObject())->Fill();
  hit->gameObject()->SetSiblingIndex(0);
  return mark;
}
}  // namespace

Cards::ILeaderCard* LineupCard::leaderCard() const { return Cards::FindCard<Cards::ILeaderCard>(gameObject()); }
Cards::IArmyCard* LineupCard::armyCard() const { return Cards::FindCard<Cards::IArmyCard>(gameObject()); }
Cards::IStageable* LineupCard::stageable() const { return leaderCard(); }

Game::GameUnit::Role* LineupCard::unit() const {
  auto* role = Cards::FindCard<Cards::IRoleCard>(gameObject());
  auto* ctrl = role ? role->CardRole() : nullptr;
  return ctrl ? ctrl->role : nullptr;
}

Game::Character::BaseCharacter* LineupCard::character() const {
  auto* u = unit();
  return u ? u->character : nullptr;
}

Game::TalkBox* LineupCard::talkBox() const {
  if (auto* u = unit())
    if (auto* box = dynamic_cast<Game::TalkBox*>(u->talkBox)) return box;
  auto* card = leaderCard();
  return card ? dynamic_cast<Game::TalkBox*>(card->TalkBoxComponent()) : nullptr;
}

eng::GameObject* LineupCard::roleProperties() const {
  auto* card = Cards::FindCard<Cards::IRoleCard>(gameObject());
  return card ? card->PropertiesObject() : nullptr;
}

eng::GameObject* LineupCard::weaponAttribute() const {
  auto* card = armyCard();
  return card ? card->WeaponAttributeObject() : nullptr;
}

bool LineupCard::IsOnStage() const {
  if (kind == Kind::Player) return true;
  auto* card = leaderCard();
  return card ? card->IsOnStage() : true;
}

void LineupCard::IsOnStage(bool on) {
  if (kind == Kind::Player) return;
  if (auto* card = leaderCard()) card->IsOnStage(on);
}

bool LineupCard::CanChange() const {
  auto* card = leaderCard();
  return card && card->CanChange();
}

void LineupCard::CanChange(bool value) {
  if (auto* card = leaderCard()) card->CanChange(value);
}

int LineupCard::originIndex() const {
  auto* card = leaderCard();
  return card ? card->originIndex() : -1;
}

void LineupCard::originIndex(int value) {
  if (auto* card = leaderCard()) card->originIndex(value);
}

WeaponAttackType LineupCard::Weapon() const {
  auto* c = character();
  return c ? c->GetWeaponAttackType() : WeaponAttackType::单;
}

bool LineupCard::Contains(eng::Vec2 world) const {
  auto* rt = RT(gameObject());
  return rt && rt->ContainsWorldPoint(world);
}

void LineupCard::ReOrder(int order) {
  auto* c = character();
  if (!c) return;
  auto* canvas = Canvas::SortingCanvasOf(gameObject());
  c->ReOrder(canvas ? canvas->sortingLayerName : std::string("Default"), (canvas ? canvas->sortingOrder : 0) + order);
}

void LineupCard::LateUpdate() {
  // The badges turn their letters for a mirrored card; the boards are laid out, not mirrored, so
  // the letters are kept upright here.
  auto* b = badge.get();
  auto* text = b ? b->FindChild("text") : nullptr;
  if (text) text->transform().localScale.x = std::fabs(text->transform().localScale.x);
}

LineupCard* LineupCard::Of(eng::GameObject* go) { return go ? go->GetComponent<LineupCard>() : nullptr; }

LineupCard* LineupCard::Of(Cards::IStageable* card) {
  auto* c = dynamic_cast<eng::Component*>(card);
  return c ? Of(c->gameObject()) : nullptr;
}

LineupCard* CreateLeaderCard(eng::GameObject* parent, std::shared_ptr<LeaderCharactereInfo> info, bool isPlayer, int face,
                             int camp) {
  const bool skeletal = info && info->type == SaveCharacterType::SkeletalCharacter;
  auto* go = eng::Templates::Instantiate(skeletal ? Cards::kGeneralHolderTemplate : Cards::kPlayerHolderTemplate, parent);
  if (!go) {
    eng::Log::Warn("lineup: the role card templates are not registered");
    go = CreateUiObject("leaderCard", parent, LineupCard::kLeaderSize);
  }
  auto* mark = Mark(go, isPlayer ? LineupCard::Kind::Player : LineupCard::Kind::General, LineupCard::kLeaderSize);
  mark->isMainRole = isPlayer;
  mark->leader = info;
  mark->general = std::dynamic_pointer_cast<GeneralCharacterInfo>(info);
  auto* card = mark->leaderCard();
  if (!info || !card) return mark;
  mark->attribute = info->talent;
  if (!isPlayer)
    if (auto* row = AutoGenerated::CharacterTable::getline(info->path)) mark->attribute = row->attributeType;
  const auto dir = face < 0 ? Cards::FaceDirection::Left : Cards::FaceDirection::Right;
  card->Setup(info, dir, camp);
  StripCard(go);
  auto* unit = mark->unit();
  DisableAttack(unit);
  HideHpBar(unit);
  if (auto* stand = go->FindChild("roleRoot")) RT(stand)->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({0, -24});
  SetUnitScale(unit, kLeaderUnitScale);
  if (unit) unit->gameObject()->transform().localPosition = {0, 0, 0};
  if (auto* a = card->AttributeObject()) {
    RT(a)->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({(float)face * -58.f, 80});
    a->transform().localScale = {0.8f, 0.8f, 1};
    mark->badge = a->ref();
  }
  if (auto* p = card->PropertiesObject()) {
    // The stat bars stand under the figure, drawn smaller than on a card but with their figures
    // set larger, so that they still read at the smallest window.
    RT(p)->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({0, -kBarsDrop});
    p->transform().localScale = {kBarsScale, kBarsScale, 1};
    for (auto* t : p->GetComponentsInChildren<Text>(true)) {
      t->fontSize = kBarTextSize;
      // A light veil over the bar's fill keeps the dark figures readable over the deep colours
      // of a high stat.
      auto* track = t->gameObject()->parent();
      if (!track || track->FindChild("veil")) continue;
      auto* veil = CreateImage("veil", track, nullptr, {10, 10}, eng::Color::Rgb(0xfb, 0xf3, 0xdf, 0x80));
      RT(veil->gameObject())->Fill().SetOffsets({3, 3}, {-3, -3});
      veil->raycastTarget = false;
      veil->gameObject()->SetSiblingIndex(t->gameObject()->GetSiblingIndex());
    }
  }
  mark->ReOrder(300);
  if (auto* box = mark->talkBox()) {
    // Beside the head rather than high above it, drawn over every figure of the boards.
    box->transform().localScale = {kBubbleScale, kBubbleScale, 1};
    box->transform().localPosition = {0, skeletal ? 2.1f : 1.75f, 0};
    auto* canvas = Canvas::SortingCanvasOf(go);
    const std::string layer = canvas ? canvas->sortingLayerName : std::string("Default");
    const int base = (canvas ? canvas->sortingOrder : 0) + 400;
    for (auto* sr : box->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
      sr->sortingOrder = base + (sr->sortingOrder - 100);
      sr->sortingLayerName = layer;
    }
    for (auto* t : box->gameObject()->GetComponentsInChildren<eng::TextMesh>(true)) {
      t->sortingOrder = base + (t->sortingOrder - 100);
      t->sortingLayerName = layer;
    }
  }
  return mark;
}

LineupCard* CreateArmyCard(eng::GameObject* parent, std::shared_ptr<ArmyCharacterInfo> info, int face, int camp) {
  auto* go = eng::Templates::Instantiate(Cards::kArmyHolderTemplate, parent);
  if (!go) {
    eng::Log::Warn("lineup: the role card templates are not registered");
    go = CreateUiObject("armyCard", parent, LineupCard::kSoldierSize);
  }
  auto* mark = Mark(go, LineupCard::Kind::Army, LineupCard::kSoldierSize);
  mark->army = info;
  auto* card = mark->armyCard();
  if (!info || !card) return mark;
  // The bare soldier: no training, no name, no bars; then set up again with its facing.
  card->SetDisplayTotalTrainCount(false);
  card->Setup(info, Cards::FaceDirection::Right, camp);
  card->Setup(info, face < 0 ? Cards::FaceDirection::Left : Cards::FaceDirection::Right, camp);
  StripCard(go);
  if (auto* p = card->PropertiesObject()) p->SetActive(false);
  if (auto* t = card->TrainButton()) t->gameObject()->SetActive(false);
  if (auto* t = card->TrainText()) t->gameObject()->SetActive(false);
  if (auto* t = card->NameInputObject()) t->SetActive(false);
  if (auto* t = card->NameText()) t->gameObject()->SetActive(false);
  auto* unit = mark->unit();
  DisableAttack(unit);
  HideHpBar(unit);
  if (auto* stand = go->FindChild("roleRoot")) {
    RT(stand)->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({0, -56});
    if (auto* shadow = stand->FindChild("standShadow")) shadow->transform().localScale = {0.45f, 0.6f, 1};
  }
  SetUnitScale(unit, kSoldierUnitScale);
  if (auto* w = card->WeaponAttributeObject()) {
    RT(w)->SetAnchorPreset(Anchor::Center).SetAnchoredPosition({0, 64});
    w->transform().localScale = {0.75f, 0.75f, 1};
    mark->badge = w->ref();
  }
  return mark;
}

}  // namespace GameScripts::UI::Lineup
