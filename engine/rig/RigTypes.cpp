/*
 * Turns the kit's enumerations into text names and back, and answers lookups on a sprite entry.
 * The name tables are indexed by the enum's numeric value, so table order and enum values must
 * change together. A value outside the enum gives an empty view, and a failed parse or meta lookup
 * leaves the caller's output untouched.
 */
#include "engine/rig/RigTypes.h"

#include <charconv>

namespace LayeredSprite {

namespace {
constexpr std::string_view kWeaponTypes[] = {"Melee1H",    "Melee2H",    "MeleePaired",    "Bow",
                                             "Firearms1H", "Firearms2H", "FirearmsPaired", "Supplies"};
// Nineteen names in EquipmentPart order; the bound in ToString is written by hand and must grow
// with the table.
constexpr std::string_view kParts[] = {"Armor",         "Helmet",        "Pauldrons",         "Vest",   "Gloves",
                                       "Belt",          "Boots",         "MeleeWeapon1H",     "MeleeWeapon2H",
                                       "MeleeWeaponPaired", "Bow",       "Firearm1H",         "Firearm2H",
                                       "Shield",        "Earrings",      "Cape",              "Back",
                                       "Glasses",       "Mask"};
constexpr std::string_view kBodyParts[] = {"Body", "Head", "Hair", "Ears", "Eyebrows", "Eyes", "Mouth", "Beard"};
}  // namespace

std::string_view ToString(WeaponType t) {
  int i = (int)t;
  return i >= 0 && i < 8 ? kWeaponTypes[i] : std::string_view{};
}

bool Parse(std::string_view s, WeaponType& out) {
  for (int i = 0; i < 8; ++i)
    if (kWeaponTypes[i] == s) {
      out = (WeaponType)i;
      return true;
    }
  return false;
}

std::string_view ToString(EquipmentPart p) {
  int i = (int)p;
  return i >= 0 && i < 19 ? kParts[i] : std::string_view{};
}

std::string_view ToString(BodyPart p) {
  int i = (int)p;
  return i >= 0 && i < 8 ? kBodyParts[i] : std::string_view{};
}

// The values start at -2 (Ready), so they cannot index a name table directly as the other enums
// do.
std::string_view ToString(CharacterState s) {
  switch (s) {
    case CharacterState::Ready: return "Ready";
    case CharacterState::Relax: return "Relax";
    case CharacterState::Idle: return "Idle";
    case CharacterState::Walk: return "Walk";
    case CharacterState::Run: return "Run";
    case CharacterState::Jump: return "Jump";
    case CharacterState::Crouch: return "Crouch";
    case CharacterState::Climb: return "Climb";
    case CharacterState::DeathB: return "DeathB";
    case CharacterState::DeathF: return "DeathF";
    case CharacterState::Hit: return "Hit";
  }
  return {};
}

std::shared_ptr<eng::Sprite> SpriteEntry::Sprite(std::string_view layer) const {
  for (auto& s : sprites)
    if (s && s->name == layer) return s;
  return nullptr;
}

// Compares pointers, so a copy of a held sprite does not match. Null is refused first because an
// empty slot in the list would otherwise equal it.
bool SpriteEntry::Holds(const std::shared_ptr<eng::Sprite>& s) const {
  if (!s) return false;
  for (auto& x : sprites)
    if (x == s) return true;
  return false;
}

// The first item with the key decides: "Spread=x;Spread=5" gives false, as the second item is
// never reached.
bool SpriteEntry::MetaInt(std::string_view key, int& out) const {
  std::string_view m = meta;
  while (!m.empty()) {
    size_t cut = m.find_first_of(";,");
    std::string_view item = m.substr(0, cut);
    // Steps past the separator before the item is examined, so each continue below still advances
    // the loop.
    m = cut == std::string_view::npos ? std::string_view{} : m.substr(cut + 1);
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) continue;
    auto k = item.substr(0, eq);
    while (!k.empty() && k.front() == ' ') k.remove_prefix(1);
    while (!k.empty() && k.back() == ' ') k.remove_suffix(1);
    if (k != key) continue;
    auto v = item.substr(eq + 1);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    int x = 0;
    // Reads leading digits and ignores the rest: " Spread = 12px" gives 12. A plus sign, an empty
    // value or a number too large for int gives false.
    auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    if (r.ec != std::errc()) return false;
    out = x;
    return true;
  }
  return false;
}

}  // namespace LayeredSprite
