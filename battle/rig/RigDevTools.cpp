/*
 * Dresses a rig from a whole look text or from single entry ids. The setter components hand their
 * text to FromJson when enabled, while TestCharacterEquip sends its list through
 * LayeredSpriteTools::Equip. That tool picks the collection list for the part, looks up the id and
 * changes the rig only when the entry exists.
 */
#include "battle/rig/RigDevTools.h"

#include "battle/equip/CharacterTools.h"
#include "battle/rig/Character.h"
#include "engine/anim/Animator.h"

namespace LayeredSprite {

void CharacterAutoSetter::OnEnable() {
  if (character && playerLook) character->FromJson(playerLook());
}

void CharacterSetter::OnEnable() {
  if (!character) return;
  character->FromJson(asset);
  if (isPlayer && savePlayerLook) savePlayerLook(asset);
}

namespace {
// Paired weapons share the one-handed melee list. Count marks a part without a list, which Equip
// turns into false.
EntryList ListOf(EquipmentPart p) {
  switch (p) {
    case EquipmentPart::Armor: return EntryList::Armor;
    case EquipmentPart::Helmet: return EntryList::Helmet;
    case EquipmentPart::Shield: return EntryList::Shield;
    case EquipmentPart::MeleeWeapon1H:
    case EquipmentPart::MeleeWeaponPaired: return EntryList::MeleeWeapon1H;
    case EquipmentPart::MeleeWeapon2H: return EntryList::MeleeWeapon2H;
    case EquipmentPart::Bow: return EntryList::Bow;
    case EquipmentPart::Firearm1H: return EntryList::Firearm1H;
    case EquipmentPart::Firearm2H: return EntryList::Firearm2H;
    case EquipmentPart::Earrings: return EntryList::Earrings;
    case EquipmentPart::Cape: return EntryList::Cape;
    case EquipmentPart::Back: return EntryList::Back;
    case EquipmentPart::Glasses: return EntryList::Glasses;
    case EquipmentPart::Mask: return EntryList::Mask;
    default: return EntryList::Count;
  }
}
}  // namespace

bool LayeredSpriteTools::Equip(Character& rig, const std::string& id, EquipmentPart part) {
  auto l = ListOf(part);
  if (l == EntryList::Count || !rig.spriteCollection) return false;
  auto e = rig.spriteCollection->FindByName(l, id);
  if (!e) return false;
  // Firearms are put on by weapon type name and id through CharacterTools, whose result is
  // returned; the lookup above has already rejected unknown ids.
  if (part == EquipmentPart::Firearm1H || part == EquipmentPart::Firearm2H)
    return GameScripts::Tools::CharacterTools::Equip(rig, part == EquipmentPart::Firearm1H ? "Firearms1H" : "Firearms2H", id);
  rig.Equip(e.get(), part);
  return true;
}

bool LayeredSpriteTools::SetBody(Character& rig, const std::string& id, BodyPart part) {
  // Indexed by the value of BodyPart, so the order must follow that enum or ids are searched in
  // the wrong list.
  static const EntryList lists[] = {EntryList::Body, EntryList::Head,     EntryList::Hair,  EntryList::Ears,
                                    EntryList::Eyebrows, EntryList::Eyes, EntryList::Mouth, EntryList::Beard};
  if (!rig.spriteCollection) return false;
  auto e = rig.spriteCollection->FindByName(lists[(int)part], id);
  if (!e) return false;
  rig.SetBody(e.get(), part);
  return true;
}

void LayeredSpriteTools::RemoveHelmet(Character& rig) { rig.UnEquip(EquipmentPart::Helmet); }
void LayeredSpriteTools::RemoveHair(Character& rig) { rig.SetBody(nullptr, BodyPart::Hair); }
void LayeredSpriteTools::OnAnimation(Character& rig) {
  if (auto* a = rig.Animator()) a->setEnabled(true);
}
void LayeredSpriteTools::OffAnimation(Character& rig) {
  if (auto* a = rig.Animator()) a->setEnabled(false);
}

void TestCharacterEquip::OnEnable() {
  if (!character) return;
  // Results are ignored: an entry that fails is skipped and the rest are still applied.
  for (auto& d : changeDatas) LayeredSpriteTools::Equip(*character, d.id, d.part);
}

void RegisterRigDevTools() {}

}  // namespace LayeredSprite
