/*
 * Holds what the looks share: the one-time initialisation, the mapping from rig weapon types to
 * the game's weapon classes, and the equipment event. Start and the unit's set-up both go through
 * EnsureInit, so their order does not matter.
 */
#include "battle/character/BaseCharacter.h"

#include "data/records/CharacterInfo.h"

namespace GameScripts::Game::Character {

const char* ToText(WeaponAttackType t) {
  switch (t) {
    case WeaponAttackType::单: return "单";
    case WeaponAttackType::双: return "双";
    case WeaponAttackType::远: return "远";
  }
  // Reached only by a value cast from outside the enum.
  return "";
}

WeaponAttackType WeaponAttackTypeAtInit(WeaponType t) {
  switch (t) {
    case WeaponType::Melee1H:
    case WeaponType::MeleePaired: return WeaponAttackType::单;
    case WeaponType::Melee2H: return WeaponAttackType::双;
    default: return WeaponAttackType::远;
  }
}

WeaponAttackType WeaponAttackTypeAfterChange(WeaponType t) {
  switch (t) {
    case WeaponType::Bow:
    case WeaponType::Firearms1H:
    case WeaponType::Firearms2H: return WeaponAttackType::双;
    default: return WeaponAttackType::单;
  }
}

void BaseCharacter::Start() { EnsureInit(); }

void BaseCharacter::EnsureInit() {
  if (_inited) return;
  // Set before the call, so that an Init which leads back here does not run twice.
  _inited = true;
  Init();
}

void BaseCharacter::CallOnEquipChanged(const SpriteEntry* oldEntry, const SpriteEntry* newEntry,
                                       const std::string& type, const std::string& oldType) {
  if (_onEquipChanged.empty()) return;
  _onEquipChanged.Invoke(this, oldEntry, newEntry, type, oldType);
}

int BaseCharacter::GetEquipLevel(const std::string& part) const {
  if (!characterInfo) return 0;
  // The first match wins, so a second entry of the same type is ignored.
  for (auto& e : characterInfo->equipDatas)
    if (e.type == part) return e.level;
  return 0;
}

eng::GameObject* BaseCharacter::EffectMount() const {
  if (auto* g = effectMountRoot.get()) return g;
  return gameObject();
}


}  // namespace GameScripts::Game::Character
