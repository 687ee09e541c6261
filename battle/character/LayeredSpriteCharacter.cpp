/*
 * Drives a layered-sprite rig on behalf of a unit: calls on the look become calls on the rig, its
 * animator, its firearm or its bow. In the other direction, Init subscribes to the rig's
 * equipment, hit and animation events and passes them on to the look's own handlers, until Deinit
 * unsubscribes. Equipment totals are cached in _equipProp and recomputed at Init, after FromJson
 * and after an equipment change. The rig reference is checked before use, so a look without a rig
 * answers with neutral defaults.
 */
#include "battle/character/LayeredSpriteCharacter.h"

#include "battle/equip/CharacterTools.h"
#include "battle/rig/Character.h"
#include "battle/rig/CharacterExtensions.h"
#include "battle/rig/Firearm.h"
#include "data/ConstData.h"
#include "data/records/CharacterInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace GameScripts::Game::Character {

using Tools::CharacterTools;
using WT = LayeredSprite::WeaponType;

LayeredSprite::Character* LayeredSpriteCharacter::Characer() const { return character.get(); }

int LayeredSpriteCharacter::DashProb() const { return GameData::ConstData::Instance().dashProb; }

void LayeredSpriteCharacter::Init() {
  if (!character) return;
  _equipProp = RecaculateEquipData();
  // Add returns a token which Deinit needs for removal. Running Init twice without Deinit would
  // overwrite the tokens and leave the first subscriptions in place, so callers go through
  // EnsureInit.
  subEquip_ = character->onEquipChanged.Add(
      [this](EquipmentPart p, std::string oldType, const SpriteEntry* o, const SpriteEntry* n) {
        OnEquipChanged(p, oldType, o, n);
      });
  // Firearm and bow hits are both routed to OnHitTarget, so subscribers need not know which weapon
  // struck.
  if (character->firearm && character->firearm->Fire)
    subFire_ = character->firearm->Fire->onHitTarget.Add([this](eng::GameObject* g) { OnHitTarget(g); });
  if (bowExample) subBow_ = bowExample->onHitTarget.Add([this](eng::GameObject* g) { OnHitTarget(g); });
  if (auto* ev = character->Events()) subEvents_ = ev->Add([this](const std::string& n) { OnCustomEvent(n); });
  character->BuildEquipSign();
  // Overwritten by OnEquipChanged at the next change of equipment, which uses a different mapping.
  _weaponAttackType = WeaponAttackTypeAtInit(character->WeaponType);
}

// Mirrors Init, publisher by publisher. It leaves _inited alone, so a later EnsureInit on an
// initialised look does not subscribe again.
void LayeredSpriteCharacter::Deinit() {
  if (!character) return;
  character->onEquipChanged.Remove(subEquip_);
  if (character->firearm && character->firearm->Fire) character->firearm->Fire->onHitTarget.Remove(subFire_);
  if (bowExample) bowExample->onHitTarget.Remove(subBow_);
  if (auto* ev = character->Events()) ev->Remove(subEvents_);
}

// Asks the rig and not the stored weapon class, which cannot answer this: a bow is 远 after Init
// but 双 after an equipment change.
bool LayeredSpriteCharacter::IsFarWeapon() const {
  auto* c = character.get();
  if (!c) return false;
  auto t = c->WeaponType;
  return t == WT::Bow || t == WT::Firearms1H || t == WT::Firearms2H;
}

FaceDirection LayeredSpriteCharacter::Face() const {
  auto* c = character.get();
  auto* b = c ? c->body() : nullptr;
  // Only the sign of the body's x scale counts; a missing body reads as Right.
  return b && b->localScale.x < 0 ? FaceDirection::Left : FaceDirection::Right;
}

void LayeredSpriteCharacter::Face(FaceDirection f) {
  auto* c = character.get();
  // The enum's number becomes the x scale and so mirrors the body, along with whatever hangs on
  // it.
  if (auto* b = c ? c->body() : nullptr) b->localScale = {(float)(int)f, 1, 1};
}

EquipSign LayeredSpriteCharacter::GetEquipSign() const {
  auto* c = character.get();
  return c ? c->GetEquipSign() : EquipSign::None;
}

float LayeredSpriteCharacter::GetAttackRatio(EquipSign other) const {
  auto* c = character.get();
  // The rig supplies a bonus on top of 1: 0.25 gives a factor of 1.25, and no rig gives 1.
  return 1 + (c ? c->GetRatioByEquipSign(other) : 0.f);
}

bool LayeredSpriteCharacter::Shot() const {
  auto* c = character.get();
  return c && c->firearm && c->firearm->Fire && c->firearm->Fire->FireButtonDown;
}

// Sets the firearm's input flags as a held or released trigger would. Down and pressed stay set
// until Shot(false), which Attack and UnAttack rely on.
void LayeredSpriteCharacter::Shot(bool v) {
  auto* c = character.get();
  if (!c || !c->firearm || !c->firearm->Fire) return;
  auto* f = c->firearm->Fire;
  f->FireButtonDown = v;
  f->FireButtonPressed = v;
  f->FireButtonUp = !v;
}

CharacterState LayeredSpriteCharacter::State() const {
  auto* c = character.get();
  return c ? c->GetState() : CharacterState::Idle;
}

void LayeredSpriteCharacter::State(CharacterState s) {
  if (!character) return;
  switch (s) {
    case CharacterState::Idle:
    case CharacterState::Walk:
    case CharacterState::Run:
    case CharacterState::Jump:
    case CharacterState::DeathB:
    // These states lower the weapon, while the others take the ready stance. The stance is chosen
    // before the state is set.
    case CharacterState::DeathF: character->Relax(); break;
    default: character->GetReady(); break;
  }
  character->SetState(s);
}

std::shared_ptr<eng::Material> LayeredSpriteCharacter::Material() const {
  if (!character) return nullptr;
  auto rs = character->Renderers();
  // The first renderer speaks for the whole rig, since the setter gives the same material to every
  // renderer.
  return rs.empty() ? nullptr : rs.front()->sharedMaterial;
}

void LayeredSpriteCharacter::Material(std::shared_ptr<eng::Material> m) {
  if (!character) return;
  for (auto* r : character->Renderers()) r->sharedMaterial = m;
}

void LayeredSpriteCharacter::DoMaterialColor(eng::Color c, float duration) {
  if (!character) return;
  // One tween runs per renderer, each linked to this look's object to tie it to the object's life.
  for (auto* r : character->Renderers()) eng::DoColor(r, c, duration)->SetLink(gameObject());
}

void LayeredSpriteCharacter::ReOrder(const std::string& sortingLayer, int order) {
  // Ordering goes through the rig's sorting group, so its parts move together and keep their order
  // among themselves.
  if (auto* g = character ? character->SortingGroup() : nullptr) {
    g->sortingOrder = order;
    g->sortingLayerName = sortingLayer;
  }
}

// The level is not used here; levels reach the totals through the record's equipDatas in
// RecaculateEquipData.
void LayeredSpriteCharacter::DressEquip(const std::string& type, const std::string& id, int) {
  if (character) CharacterTools::Equip(*character, type, id);
}

void LayeredSpriteCharacter::UnDressEquip(EquipmentPart part) {
  if (character) character->UnEquip(part);
}

void LayeredSpriteCharacter::UnDressWeapon() {
  if (!character) return;
  CharacterTools::UnEquipFirstEquips(*character);
  CharacterTools::UnEquipSecondEquips(*character);
}

WeaponType LayeredSpriteCharacter::GetWeaponType() const { return character ? character->WeaponType : WT::Melee1H; }

float LayeredSpriteCharacter::PlaySpeed() const {
  auto* c = character.get();
  auto* a = c ? c->Animator() : nullptr;
  return a ? a->speed : 1.f;
}

void LayeredSpriteCharacter::PlaySpeed(float v) {
  auto* c = character.get();
  if (auto* a = c ? c->Animator() : nullptr) a->speed = v;
}

// Starts an attack according to the weapon in the rig's hands. Melee swings once per call, whereas
// a firearm or bow stays in its attack until UnAttack.
void LayeredSpriteCharacter::Attack() {
  if (!character) return;
  character->GetReady();
  switch (character->WeaponType) {
    case WT::Melee1H:
    case WT::Melee2H:
    case WT::MeleePaired: {
      // Switches the firearm's fire component off during melee; the firearm branch enables it
      // again before pulling the trigger.
      if (character->firearm && character->firearm->Fire) character->firearm->Fire->setEnabled(false);
      eng::Log::Debug("Attack Melee");
      auto& sounds = GameData::ConstData::Instance().audio_attacks;
      if (!sounds.empty()) {
        int n = (int)sounds.size();
        int i = pickSound ? pickSound(n) : eng::Random::Range(0, n);
        // pickSound can replace the random choice. Its result is clamped to the list: with three
        // sounds, 5 becomes 2 and -1 becomes 0.
        LayeredSprite::RigSeams::PlaySound(sounds[std::clamp(i, 0, n - 1)], true, 0.5f);
      }
      // Even counts slash and odd counts jab, so successive melee attacks alternate.
      if (_attackIndex % 2 == 1) character->Jab();
      else character->Slash();
      ++_attackIndex;
      break;
    }
    case WT::Firearms1H:
    case WT::Firearms2H:
      if (character->firearm && character->firearm->Fire) character->firearm->Fire->setEnabled(true);
      Shot(true);
      eng::Log::Debug("attack shot");
      break;
    case WT::Bow:
      if (auto* b = bowExample.get()) b->Attack();
      break;
    default: break;
  }
}

// Releases the trigger or the bow. Melee has nothing to release, so a swing already begun is left
// to the rig.
void LayeredSpriteCharacter::UnAttack() {
  auto* c = character.get();
  if (!c) return;
  auto t = c->WeaponType;
  if (t == WT::Firearms1H || t == WT::Firearms2H) Shot(false);
  else if (t == WT::Bow)
    if (auto* b = bowExample.get()) b->UnAttack();
}

void LayeredSpriteCharacter::Throw() {
  if (character) character->Throw();
}
void LayeredSpriteCharacter::Hold() {
  if (character) character->Hold();
}
void LayeredSpriteCharacter::UnHold() {
  if (character) character->UnHold();
}
bool LayeredSpriteCharacter::IsAttacking() const {
  auto* c = character.get();
  return c && c->IsAttacking();
}

void LayeredSpriteCharacter::FromJson(const std::string& text) {
  if (!character) return;
  character->FromJson(text);
  // Needed here because loading usually comes before Init, when the rig's equipment event has no
  // subscription yet.
  _equipProp = RecaculateEquipData();
}

std::string LayeredSpriteCharacter::ToJson() { return character ? character->ToJson() : ""; }

void LayeredSpriteCharacter::RandomEquips() {
  if (character) LayeredSprite::CharacterExtensions::Randomize(*character);
}

int LayeredSpriteCharacter::SortingOrder() const {
  auto* g = character ? character->SortingGroup() : nullptr;
  return g ? g->sortingOrder : 0;
}

void LayeredSpriteCharacter::Defeat() {
  if (character) character->PlayDefeat();
}
void LayeredSpriteCharacter::Victory() {
  if (character) character->PlayVictory();
}

CharacterEquipProp LayeredSpriteCharacter::RecaculateEquipData() {
  if (!character) return {};
  // Without a record a null list is passed, leaving only the rig's own equipment to go by.
  return CharacterTools::RecalculateEquipData(*character, characterInfo ? &characterInfo->equipDatas : nullptr);
}

// Names a part for the equipment event. The three melee parts get weapon type names, so
// MeleeWeapon1H gives "Melee1H"; other parts use the rig's text.
std::string LayeredSpriteCharacter::GetTypeByPart(EquipmentPart part) {
  switch (part) {
    case EquipmentPart::MeleeWeapon1H: return "Melee1H";
    case EquipmentPart::MeleeWeapon2H: return "Melee2H";
    case EquipmentPart::MeleeWeaponPaired: return "MeleePaired";
    default: {
      int i = (int)part;
      // Guards the name lookup against numbers outside the enum; Mask is the highest accepted.
      if (i < 0 || i > (int)EquipmentPart::Mask) return "";
      return std::string(LayeredSprite::ToString(part));
    }
  }
}

void LayeredSpriteCharacter::OnEquipChanged(EquipmentPart part, const std::string& oldType,
                                            const SpriteEntry* oldEntry, const SpriteEntry* newEntry) {
  if (!character) return;
  // The class is updated before the handlers run and the totals after them. A handler therefore
  // sees the new weapon class, but EquipProp() still returns the totals from before the change.
  _weaponAttackType = WeaponAttackTypeAfterChange(character->WeaponType);
  CallOnEquipChanged(oldEntry, newEntry, GetTypeByPart(part), oldType);
  _equipProp = RecaculateEquipData();
}

void LayeredSpriteCharacter::OnHitTarget(eng::GameObject* target) {
  if (!_onHitTarget.empty()) _onHitTarget.Invoke(target);
}

void LayeredSpriteCharacter::OnCustomEvent(const std::string& name) {
  if (!_onCustomEvent.empty()) _onCustomEvent.Invoke(name);
}

// Assembles the rig on a child object and the look on `go` itself. The sprite collection is
// assigned before Build, and the bow, body and sorting group are read after it. Init is not called
// here; it follows from Start or the unit's set-up.
LayeredSpriteCharacter* BuildLayeredLook(eng::GameObject* go, const std::string& collection) {
  auto* rigGo = eng::GameObject::Create("Character", go);
  auto* rig = rigGo->AddComponent<LayeredSprite::Character>();
  rig->spriteCollection = LayeredSprite::SpriteCollection::Find(collection);
  rig->Build();
  LayeredSprite::CharacterExtensions::SetupDefaults(*rig);
  auto* look = go->AddComponent<LayeredSpriteCharacter>();
  look->character = rig;
  look->bowExample = rig->bowExample;
  // Effects (and the unit's reach) hang on the mirrored body, so they turn with the face.
  auto* body = rig->body();
  look->effectMountRoot = body ? body->gameObject()->ref() : rigGo->ref();
  if (auto* g = rig->SortingGroup()) g->sortingLayerName = "Unit";
  return look;
}

}  // namespace GameScripts::Game::Character
