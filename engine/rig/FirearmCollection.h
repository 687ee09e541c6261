// Firearm collections of the layered-sprite kit: named parameter sets for firearms, one collection
// per sprite collection (registered under the sprite collection's id). A set is named after the
// firearm id it belongs to ("火铳"). Data: "rig/firearms/<id>.json":
//   {"id": "Human", "params": [{"name": "火铳", "magazineType": 0, "holdType": 0,
//      "projectile": "rigBullet", "muzzleVelocity": 18, "automatic": false, "fireRate": 2,
//      "magazine": 1, "meta": "Spread=1",
//      "soundFire": "...", "soundClipOut": "...", "soundClipIn": "...", "soundLoad": "...", "soundPump": "..."}]}
// Icon collections map icon names to images: "rig/icons/<id>.json" {"id": ..., "icons": {"name": "path"}}.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace LayeredSprite {

struct FirearmParams {
  std::string name;
  int magazineType = 0;
  int holdType = 0;
  std::string projectile;  // object-pool template of the bullet
  float muzzleVelocity = 15;
  bool automatic = false;
  float fireRate = 2;  // shots per second while held (automatic weapons)
  int magazine = 1;    // shots before a reload
  std::string meta;    // "Spread=N" for shotguns
  std::string soundFire, soundClipOut, soundClipIn, soundLoad, soundPump;
  // Integer value of a meta key; false when absent or not a number.
  bool MetaInt(const std::string& key, int& out) const;
};

class FirearmCollection {
 public:
  std::string id;
  std::vector<FirearmParams> params;
  const FirearmParams* Find(const std::string& name) const;  // the first such, or null

  static std::shared_ptr<FirearmCollection> Parse(const std::string& json);  // throws
  static std::shared_ptr<FirearmCollection> Register(const std::string& id);  // throws on duplicates
  static void Add(std::shared_ptr<FirearmCollection> c);
  static std::shared_ptr<FirearmCollection> Get(const std::string& id);
  static void ClearRegistry();
};

class IconCollection {
 public:
  std::string id;
  std::map<std::string, std::string> icons;  // name -> image path under the data folder
  std::string Path(const std::string& name) const;  // empty when unknown

  static std::shared_ptr<IconCollection> Parse(const std::string& json);  // throws
  static std::shared_ptr<IconCollection> Register(const std::string& id);  // throws on duplicates
  static std::shared_ptr<IconCollection> Get(const std::string& id);
  static std::vector<std::shared_ptr<IconCollection>> All();
  static void ClearRegistry();
};

}  // namespace LayeredSprite
