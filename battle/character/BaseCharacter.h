// BaseCharacter: the look of a unit. An abstract component on the unit's visual object that draws
// and animates the unit and reports what its weapons hit. Everything else (the combat unit, its
// body and AI states, skills, the battle context, board pieces, camp and preparation screens) talks
// to a look only through this interface. Two looks implement it:
//   - LayeredSpriteCharacter: a layered-sprite rig dressed piece by piece with equipment (melee
//     weapons, bows, firearms);
//   - SkeletalCharacter: a skeletal animation loaded by name, for figures that wear no equipment.
// A record's `type` picks the look (2 skeletal, 0/1 layered) and its `path` is the appearance text:
// the look JSON for the layered look, the animation name for the skeletal look.
//
// Life: created with the unit's template, loaded with FromJson (usually before Init), initialised
// once by Init (from the unit's set-up or when the component starts, whichever is first; `_inited`
// guards the second), then driven by State, Face, Attack/UnAttack, Throw, Hold/UnHold, PlaySpeed,
// Victory and Defeat. onEquipChanged handlers are removed by the unit when it dies and cleared
// wholesale by the storage screen before it re-binds its units.
//
// Weapon class (WeaponAttackType, the game's: 单 one-handed melee, 双 two-handed melee, 远 ranged) of
// a layered look: at Init from the rig's weapon type (Melee2H 双, Melee1H/MeleePaired 单, all
// others 远); after every equipment change 双 for a bow or one-/two-handed firearm and 单 otherwise.
// The unit's detection box takes the firearm box for 1 and the melee box for 0. A skeletal look
// stays 单.
#pragma once
#include <memory>
#include <string>

#include "battle/character/HandlerList.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rig/RigTypes.h"

namespace eng {
class Material;
}  // namespace eng
namespace GameScripts::UI::Components {
class CharacterInfo;
}

namespace GameScripts::Game::Character {

using LayeredSprite::BodyPart;
using LayeredSprite::CharacterState;
using LayeredSprite::EquipmentPart;
using LayeredSprite::EquipSign;
using LayeredSprite::FaceDirection;
using LayeredSprite::SpriteEntry;
using LayeredSprite::WeaponType;

// The game's weapon class of a unit; the member names are also the labels shown for the class.
enum class WeaponAttackType : int {
  单 = 0,  // one-handed melee
  双 = 1,  // two-handed melee
  远 = 2,  // ranged
};
const char* ToText(WeaponAttackType t);

// The totals a look's equipment adds.
struct CharacterEquipProp {
  std::string type;  // never filled
  int attack = 0;
  int hp = 0;
  int moveSpeed = 0;
  int dashProb = 0;  // always 0 from both looks
  bool operator==(const CharacterEquipProp&) const = default;
};

class BaseCharacter;
// (look, old sprite entry, new sprite entry, type string, old type string); entries may be null.
using EquipChangedHandler =
    Handler<BaseCharacter*, const SpriteEntry*, const SpriteEntry*, std::string, std::string>;
using HitTargetHandler = Handler<eng::GameObject*>;
using CustomEventHandler = Handler<std::string>;

class BaseCharacter : public eng::Component {
 public:
  // A label under the look ("Lv.{0}" on board pieces); may be null.
  eng::Ref<eng::GameObject> text;
  // Where skill effects that follow the unit are attached (the look's own object when null).
  eng::Ref<eng::GameObject> effectMountRoot;
  bool _inited = false;
  std::shared_ptr<UI::Components::CharacterInfo> characterInfo;

  // ---- the abstract operations, in the order of the virtual table ----
  virtual int DashProb() const = 0;                         // 1
  virtual void Init() = 0;                                  // 2
  virtual void Deinit() = 0;                                // 3
  virtual bool IsFarWeapon() const = 0;                     // 4
  virtual FaceDirection Face() const = 0;                   // 5
  virtual void Face(FaceDirection f) = 0;
  virtual float AttackRatio() const = 0;                    // 6
  virtual EquipSign GetEquipSign() const = 0;               // 7 (EquipSign)
  virtual float GetAttackRatio(EquipSign other) const = 0;  // 8
  virtual bool Shot() const = 0;                            // 9
  virtual void Shot(bool v) = 0;
  virtual CharacterState State() const = 0;                 // 10
  virtual void State(CharacterState s) = 0;
  virtual std::shared_ptr<eng::Material> Material() const = 0;  // 11
  virtual void Material(std::shared_ptr<eng::Material> m) = 0;
  virtual void DoMaterialColor(eng::Color c, float duration) = 0;       // 12
  virtual void ReOrder(const std::string& sortingLayer, int order) = 0;  // 13
  virtual void DressEquip(const std::string& type, const std::string& id, int level) = 0;  // 14
  virtual void UnDressEquip(EquipmentPart part) = 0;                     // 15
  virtual void UnDressWeapon() = 0;                                      // 16
  virtual WeaponType GetWeaponType() const = 0;                          // 17 (WeaponType)
  virtual void FixState() = 0;                                           // 18
  virtual float PlaySpeed() const = 0;                                   // 19
  virtual void PlaySpeed(float v) = 0;
  virtual void AddOnHitTarget(const HitTargetHandler& h) = 0;            // 20
  virtual void RemoveOnHitTarget(const HitTargetHandler& h) = 0;         // 21
  virtual void AddOnCustomEvent(const CustomEventHandler& h) = 0;        // 22
  virtual void RemoveOnCustomEvent(const CustomEventHandler& h) = 0;     // 23
  virtual void Attack() = 0;                                             // 24
  virtual void UnAttack() = 0;                                           // 25
  virtual void Throw() = 0;                                              // 26
  virtual void Hold() = 0;                                               // 27
  virtual void UnHold() = 0;                                             // 28
  virtual bool IsAttacking() const = 0;                                  // 29
  virtual void FromJson(const std::string& text) = 0;                    // 30
  virtual std::string ToJson() = 0;                                      // 31
  virtual void RandomEquips() = 0;                                       // 32
  virtual int SortingOrder() const = 0;                                  // 33
  virtual void Defeat() = 0;                                             // 34
  virtual void Victory() = 0;                                            // 35
  virtual CharacterEquipProp RecaculateEquipData() = 0;                  // 36

  // ---- non-virtual members ----
  // When the component starts: Init once (unless the unit's set-up already ran it).
  void Start() override;
  // Runs Init when it has not run yet (what the unit's set-up calls).
  void EnsureInit();

  WeaponAttackType GetWeaponAttackType() const { return _weaponAttackType; }
  void SetWeaponAttackType(WeaponAttackType t) { _weaponAttackType = t; }
  const CharacterEquipProp& EquipProp() const { return _equipProp; }
  void EquipProp(const CharacterEquipProp& p) { _equipProp = p; }

  void RegOnEquipChanged(const EquipChangedHandler& h) { _onEquipChanged.Add(h); }
  void UnRegOnEquipChanged(const EquipChangedHandler& h) { _onEquipChanged.Remove(h); }
  void ClearOnEquipChanged() { _onEquipChanged.Clear(); }
  bool HasOnEquipChanged() const { return !_onEquipChanged.empty(); }
  // Raises onEquipChanged with this look as first argument, when it has handlers.
  void CallOnEquipChanged(const SpriteEntry* oldEntry, const SpriteEntry* newEntry, const std::string& type,
                          const std::string& oldType);

  // Level of the first equipment of the record whose type equals `part`; 0 without a record, an
  // equipment list or a match.
  int GetEquipLevel(const std::string& part) const;
  // Does nothing.
  void Dash() {}

  // The object effects follow (effectMountRoot, or this look's object).
  eng::GameObject* EffectMount() const;

 protected:
  WeaponAttackType _weaponAttackType = WeaponAttackType::单;
  CharacterEquipProp _equipProp;
  HandlerList<BaseCharacter*, const SpriteEntry*, const SpriteEntry*, std::string, std::string> _onEquipChanged;
};

// The weapon class Init derives from a rig weapon type (Melee2H 双, Melee1H/MeleePaired 单, else 远).
WeaponAttackType WeaponAttackTypeAtInit(WeaponType t);
// The weapon class after an equipment change (Bow/Firearms1H/Firearms2H 双, else 单).
WeaponAttackType WeaponAttackTypeAfterChange(WeaponType t);

// Registers the look components' templates and seams (called from the battle module).
void RegisterCharacterLooks();

}  // namespace GameScripts::Game::Character
