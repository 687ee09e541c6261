// Scene components and developer tools that dress a rig:
//   CharacterAutoSetter: when enabled, dresses its rig with the leading character's look.
//   CharacterSetter: when enabled, dresses its rig with the look text of `asset`; with `isPlayer`
//     it also stores that text as the leading character's look and saves it.
//   LayeredSpriteTools: the dressing tool of the developer test script (by kit equipment part).
//   TestCharacterEquip: when enabled, dresses `character` with each of `changeDatas` in order.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rig/RigTypes.h"

namespace LayeredSprite {

class Character;

class CharacterAutoSetter : public eng::Component {
 public:
  Character* character = nullptr;
  bool isPlayer = false;  // not read
  // The leading character's look text (filled by the data layer).
  static inline std::function<std::string()> playerLook;
  void OnEnable() override;
};

class CharacterSetter : public eng::Component {
 public:
  std::string asset;  // a look JSON
  Character* character = nullptr;
  bool isPlayer = false;
  // Stores a look as the leading character's and saves it (filled by the data layer).
  static inline std::function<void(const std::string&)> savePlayerLook;
  void OnEnable() override;
};

class LayeredSpriteTools {
 public:
  // Puts on the entry named `id` of the list of that kit part; false when there is none.
  static bool Equip(Character& rig, const std::string& id, EquipmentPart part);
  static bool EquipHelmet(Character& rig, const std::string& id) { return Equip(rig, id, EquipmentPart::Helmet); }
  static bool EquipArmor(Character& rig, const std::string& id) { return Equip(rig, id, EquipmentPart::Armor); }
  static bool EquipShield(Character& rig, const std::string& id) { return Equip(rig, id, EquipmentPart::Shield); }
  static bool EquipMeleeWeapon1H(Character& rig, const std::string& id) {
    return Equip(rig, id, EquipmentPart::MeleeWeapon1H);
  }
  static bool EquipMeleeWeapon2H(Character& rig, const std::string& id) {
    return Equip(rig, id, EquipmentPart::MeleeWeapon2H);
  }
  static bool EquipBow(Character& rig, const std::string& id) { return Equip(rig, id, EquipmentPart::Bow); }
  static bool EquipFirearm1H(Character& rig, const std::string& id) { return Equip(rig, id, EquipmentPart::Firearm1H); }
  static bool EquipFirearm2H(Character& rig, const std::string& id) { return Equip(rig, id, EquipmentPart::Firearm2H); }
  static bool SetBody(Character& rig, const std::string& id, BodyPart part);
  static void RemoveHelmet(Character& rig);
  static void RemoveHair(Character& rig);
  static void OnAnimation(Character& rig);
  static void OffAnimation(Character& rig);
};

namespace Test {
struct EquipData {
  std::string id;
  EquipmentPart part = EquipmentPart::Armor;
};
}  // namespace Test

class TestCharacterEquip : public eng::Component {
 public:
  Character* character = nullptr;
  std::vector<Test::EquipData> changeDatas;
  void OnEnable() override;
};

void RegisterRigDevTools();

}  // namespace LayeredSprite
