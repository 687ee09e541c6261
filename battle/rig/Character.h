// Character: the game's layered-sprite rig (on the kit's CharacterBase). It adds:
//   - the equipment sign (EquipSign bits of what is worn) and its counter ratios;
//   - named animator controls (ready, state, slash, jab, cast, hold, victory, defeat);
//   - onEquipChanged(part, old type, old entry, new entry) after every equip or take-off;
//   - custom head images (PNG files in the user folder's "Organs/Head");
//   - expressions with the fall-back to the first one; states named "...Death..." show "Dead";
//   - the look JSON (ToJson / FromJson), the appearance text of every layered-sprite record.
//
// The look JSON is one object of strings (or null), written without indentation in this order:
// "Head", "Body", "Ears", "Hair", "Beard", "Helmet", "Glasses", "Mask", "Cape", "Back", "Shield",
// "WeaponType", "Expression", "BodyScaleX", "BodyScaleY", "CustomHead" (null without one), the
// weapon keys ("PrimaryMeleeWeapon"/"SecondaryMeleeWeapon" for melee types, "Firearms"/
// "FirearmParams" for one- and two-handed firearms, "Bow"), "Armor[0]".. one per armour layer,
// then "Expression.<name>.Eyebrows|Eyes|Mouth" per expression. A sprite value is the full entry
// name ("Common/环首刀"), with "#RRGGBBAA" when the layer is not white; empty when nothing shows.
// "Earrings" is never written or read.
//
// FromJson checks the whole text before it dresses anything: a malformed or foreign text, a
// missing key, an unknown entry or weapon type leaves the rig exactly as it was and logs the
// reason. "CustomHead" must be a bare "<name>.png" (no folder, no ".."); anything else shows no
// custom head and logs one line.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/rig/CharacterBase.h"
#include "engine/rig/Event.h"
#include "engine/rig/FirearmCollection.h"

namespace LayeredSprite {

class Firearm;
class BowExample;

class Character : public CharacterBase {
 public:
  static constexpr const char* kOrgans = "Organs";
  static constexpr const char* kHead = "Head";
  static constexpr const char* kPngSuffix = ".png";

  eng::Ref<eng::GameObject> defaultHead;  // the kit's head renderer object
  eng::SpriteRenderer* CustomHeadRenderer = nullptr;
  Firearm* firearm = nullptr;
  BowExample* bowExample = nullptr;
  std::string bowId;
  std::string armor;  // not read
  int ArmorLayerCount = 3;
  std::string _customHeadpath;
  int _animationState = -1;
  EquipSign _equipSign = EquipSign::None;
  std::map<int, float> _affectEquipSigns;
  Event<EquipmentPart, std::string, const SpriteEntry*, const SpriteEntry*> onEquipChanged;

  // Builds the rig objects, the firearm and bow parts and the death-state expression handler.
  void Build();
  void OnDisable() override;

  // Animator controls.
  void Relax();
  void GetReady();
  bool IsReady() const;
  void SetState(CharacterState s);
  CharacterState GetState() const;
  void Slash();
  void Jab();
  void Throw();
  void Hold();
  void UnHold();
  void PlayVictory();
  void PlayDefeat();
  bool IsAttacking() const;
  int face() const;
  LayeredSprite::WeaponAttackType GetWeaponAttackType() const;

  EquipSign GetEquipSign() const { return _equipSign; }
  void BuildEquipSign();
  float GetRatioByEquipSign(EquipSign other) const;

  // Equip with the entry in that part (null takes it off), raising onEquipChanged.
  void Equip(const SpriteEntry* entry, EquipmentPart part);
  void UnEquip(EquipmentPart part) { Equip(nullptr, part); }
  void SetBody(const SpriteEntry* entry, BodyPart part) { SetBodyPart(entry, part); }
  // Shows an expression; logs when the rig lacks one of "Default", "Angry", "Dead".
  void SetExpression(const std::string& name);

  void Initialize() override;
  void UpdateAnimation();

  std::string ToJson();
  // True when the text was applied (an empty text changes nothing and gives true).
  bool FromJson(const std::string& text);
  // The last FromJson/ToJson failure message (empty after a success).
  const std::string& lastError() const { return lastError_; }

  // Custom head image.
  std::string SaveCustomHeadRenderer();
  bool LoadCustomHeadRenderer(const std::string& name);
  bool SetupCustomHeadRenderer(const std::string& path);
  void ClearCustomHeadRenderer();
  // True for a bare "<name>.png" (what a look may name as its custom head).
  static bool IsSafeHeadName(const std::string& name);
  // The folder custom heads are written to and read from (user folder / Organs / Head).
  static std::string HeadFolder();

  // The firearm parameters worn (null without a firearm).
  const FirearmParams* firearmParams() const;

 private:
  void RefreshHead();
  std::string lastError_;
  mutable AnimatorCell stateCell_;  // "State", asked for by the AI and the unit every frame
};

}  // namespace LayeredSprite
