// The layered-sprite character kit: the value types every part of the kit (and its users) shares.
//
// The kit draws a character as a stack of sprite layers (body set, head, hair, equipment...) on one
// body transform. What can be worn is held in sprite collections of selectable entries
// ("Collection/name"); a `SpriteEntry` is one such piece: its name (the equipment id for equipment),
// the collection it belongs to, and its sprites, each named after the layer it fills ("Head",
// "ArmL", "Arrow", "Bullet"...). The enumerations below have fixed values: looks store
// `WeaponType` by member name and the game keys counter ratios on `EquipSign` bits.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace LayeredSprite {

enum class FaceDirection : int { Left = -1, Right = 1 };

enum class CharacterState : int {
  Ready = -2,
  Relax = -1,
  Idle = 0,
  Walk = 1,
  Run = 2,
  Jump = 3,
  Crouch = 4,
  Climb = 5,
  DeathB = 6,
  DeathF = 7,
  Hit = 8,
};

// Flags of the equipment categories a character carries.
enum class EquipSign : int {
  None = 0,
  Helmet = 1,
  Armor = 2,
  Shield = 4,
  Melee1H = 8,
  Melee2H = 16,
  Bow = 32,
  Firearm1H = 64,
  Firearm2H = 128,
};
inline EquipSign operator|(EquipSign a, EquipSign b) { return EquipSign((int)a | (int)b); }
inline EquipSign operator&(EquipSign a, EquipSign b) { return EquipSign((int)a & (int)b); }
inline EquipSign operator~(EquipSign a) { return EquipSign(~(int)a); }
inline EquipSign& operator|=(EquipSign& a, EquipSign b) { return a = a | b; }
inline EquipSign& operator&=(EquipSign& a, EquipSign b) { return a = a & b; }
inline bool HasFlag(EquipSign s, EquipSign f) { return ((int)s & (int)f) == (int)f && (int)f != 0; }

enum class WeaponType : int {
  Melee1H = 0,
  Melee2H = 1,
  MeleePaired = 2,
  Bow = 3,
  Firearms1H = 4,
  Firearms2H = 5,
  FirearmsPaired = 6,
  Supplies = 7,
};

enum class EquipmentPart : int {
  Armor = 0,
  Helmet = 1,
  Pauldrons = 2,
  Vest = 3,
  Gloves = 4,
  Belt = 5,
  Boots = 6,
  MeleeWeapon1H = 7,
  MeleeWeapon2H = 8,
  MeleeWeaponPaired = 9,
  Bow = 10,
  Firearm1H = 11,
  Firearm2H = 12,
  Shield = 13,
  Earrings = 14,
  Cape = 15,
  Back = 16,
  Glasses = 17,
  Mask = 18,
};

enum class BodyPart : int { Body = 0, Head = 1, Hair = 2, Ears = 3, Eyebrows = 4, Eyes = 5, Mouth = 6, Beard = 7 };

// The rig's own weapon class (read by the rig scripts and story actors, never stored in a look).
enum class WeaponAttackType : int { Melee = 0, Gun = 1, Bow = 2 };

// Member names ("Melee1H"...). Parse gives false for a text that names no member.
std::string_view ToString(WeaponType t);
bool Parse(std::string_view s, WeaponType& out);
std::string_view ToString(EquipmentPart p);
std::string_view ToString(BodyPart p);
std::string_view ToString(CharacterState s);

// One selectable piece of a sprite collection.
struct SpriteEntry {
  std::string name;        // "环首刀" (the equipment id)
  std::string collection;  // "Common"
  std::vector<std::shared_ptr<eng::Sprite>> sprites;  // named after the layers they fill
  std::string meta;        // "Spread=5;..." (free key=value pairs separated by ';' or ',')
  std::string FullName() const { return collection + "/" + name; }
  // The sprite named `layer`, or null.
  std::shared_ptr<eng::Sprite> Sprite(std::string_view layer) const;
  // First sprite (null when there is none).
  std::shared_ptr<eng::Sprite> First() const { return sprites.empty() ? nullptr : sprites.front(); }
  bool Holds(const std::shared_ptr<eng::Sprite>& s) const;
  // Integer value of a meta key ("Spread"); false when absent or not a number.
  bool MetaInt(std::string_view key, int& out) const;
};

}  // namespace LayeredSprite
