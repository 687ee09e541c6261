// Sprite collections of the layered-sprite kit: what a character can wear.
//
// A collection has an id ("Human") and 21 entry lists, one per kind of piece (helmets, armours,
// shields, one- and two-handed melee weapons, bows, one- and two-handed firearms, capes, backs,
// earrings, glasses, masks, and the body parts: bodies, heads, ears, eyebrows, eyes, hair, beards,
// mouths). Entries are "Collection/name" ("Basic/Human", "Common/环首刀"); their sprites are named
// after the layers they fill. Paired melee weapons come from the one-handed list; paired firearms
// from the one-handed firearm list.
//
// Collections are data: "rig/<id>.json" under the data folder, written by tools/rig/gen_rig_art.py:
//   {"id": "Human", "ppu": 200,
//    "pivots": {"Head": [0.5, 0.1], ...},                     // by sprite (layer) name
//    "lists": {"Head": [{"collection": "Basic", "name": "Human", "meta": "",
//                        "sprites": {"Head": "rig/Basic/Human/Head.svg"}}], ...}}
// The list names are those of `EntryList`. The registry keeps one collection per id; registering an
// id twice throws (the look editor adds its own collections the same way).
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rig/RigTypes.h"

namespace LayeredSprite {

enum class EntryList : int {
  Helmet,
  Armor,
  Shield,
  MeleeWeapon1H,
  MeleeWeapon2H,
  Bow,
  Firearm1H,
  Firearm2H,
  Cape,
  Back,
  Earrings,
  Glasses,
  Mask,
  Body,
  Head,
  Ears,
  Eyebrows,
  Eyes,
  Hair,
  Beard,
  Mouth,
  Count
};
std::string_view ToString(EntryList l);
bool Parse(std::string_view s, EntryList& out);

using EntryPtr = std::shared_ptr<SpriteEntry>;

class SpriteCollection {
 public:
  std::string id;
  float ppu = 100;
  std::map<std::string, eng::Vec2> pivots;  // by sprite name

  std::vector<EntryPtr>& List(EntryList l) { return lists_[(int)l]; }
  const std::vector<EntryPtr>& List(EntryList l) const { return lists_[(int)l]; }
  // Entries of a list whose full name is `fullName`.
  std::vector<EntryPtr> FindAll(EntryList l, const std::string& fullName) const;
  // First entry of a list named `name` (the bare name, ordinal), or null.
  EntryPtr FindByName(EntryList l, const std::string& name) const;
  // First entry of a list holding this sprite, or null.
  EntryPtr FindHolding(EntryList l, const std::shared_ptr<eng::Sprite>& s) const;
  // First entry of a list whose first sprite is `s`, or null.
  EntryPtr FindFirstSprite(EntryList l, const std::shared_ptr<eng::Sprite>& s) const;

  // Parses a collection file; sprites are loaded through eng::Assets. Throws std::runtime_error.
  static std::shared_ptr<SpriteCollection> Parse(const std::string& json);

  // ---- registry
  // Loads "rig/<id>.json" and registers it; throws when the id is already registered or the file
  // is missing or malformed.
  static std::shared_ptr<SpriteCollection> Register(const std::string& id);
  static void Add(std::shared_ptr<SpriteCollection> c);  // throws on a duplicate id
  static std::shared_ptr<SpriteCollection> Find(const std::string& id);
  static std::vector<std::string> Ids();
  static void ClearRegistry();

 private:
  std::vector<EntryPtr> lists_[(int)EntryList::Count];
};

}  // namespace LayeredSprite
