// LayeredSpriteCharacter: the look of every unit drawn with the layered-sprite rig (leading
// character, editor-look generals, army squads, monsters). It adapts the rig (LayeredSprite::
// Character) to the look interface: animation requests go to the rig's animator controls, Attack
// picks the current weapon's attack (melee slash and jab in turn — slash, jab, slash — with a sound
// of `audio_attacks` at volume 0.5; a bow shot; firearm fire), projectile hits and animation events
// are relayed, and the equipment totals and weapon class follow every equipment change.
// A State write sets "Ready" first (false for Idle/Walk/Run/Jump/DeathB/DeathF, true otherwise) and
// then "State".
#pragma once
#include "battle/character/BaseCharacter.h"

namespace LayeredSprite {
class Character;
class BowExample;
}  // namespace LayeredSprite

namespace GameScripts::Game::Character {

class LayeredSpriteCharacter : public BaseCharacter {
 public:
  eng::Ref<LayeredSprite::Character> character;
  eng::Ref<LayeredSprite::BowExample> bowExample;
  int _attackIndex = 0;
  // Attack sounds are picked with this (index in [0, n)); tests inject it.
  std::function<int(int n)> pickSound;

  LayeredSprite::Character* Characer() const;

  int DashProb() const override;
  void Init() override;
  void Deinit() override;
  bool IsFarWeapon() const override;
  FaceDirection Face() const override;
  void Face(FaceDirection f) override;
  float AttackRatio() const override { return 1; }
  EquipSign GetEquipSign() const override;
  float GetAttackRatio(EquipSign other) const override;
  bool Shot() const override;
  void Shot(bool v) override;
  CharacterState State() const override;
  void State(CharacterState s) override;
  std::shared_ptr<eng::Material> Material() const override;
  void Material(std::shared_ptr<eng::Material> m) override;
  void DoMaterialColor(eng::Color c, float duration) override;
  void ReOrder(const std::string& sortingLayer, int order) override;
  void DressEquip(const std::string& type, const std::string& id, int level) override;
  void UnDressEquip(EquipmentPart part) override;
  void UnDressWeapon() override;
  WeaponType GetWeaponType() const override;
  void FixState() override {}
  float PlaySpeed() const override;
  void PlaySpeed(float v) override;
  void AddOnHitTarget(const HitTargetHandler& h) override { _onHitTarget.Add(h); }
  void RemoveOnHitTarget(const HitTargetHandler& h) override { _onHitTarget.Remove(h); }
  void AddOnCustomEvent(const CustomEventHandler& h) override { _onCustomEvent.Add(h); }
  void RemoveOnCustomEvent(const CustomEventHandler& h) override { _onCustomEvent.Remove(h); }
  void Attack() override;
  void UnAttack() override;
  void Throw() override;
  void Hold() override;
  void UnHold() override;
  bool IsAttacking() const override;
  void FromJson(const std::string& text) override;
  std::string ToJson() override;
  void RandomEquips() override;
  int SortingOrder() const override;
  void Defeat() override;
  void Victory() override;
  CharacterEquipProp RecaculateEquipData() override;

  // The type string handed to onEquipChanged for a rig part (empty for other values).
  static std::string GetTypeByPart(EquipmentPart part);
  void OnEquipChanged(EquipmentPart part, const std::string& oldType, const SpriteEntry* oldEntry,
                      const SpriteEntry* newEntry);
  void OnHitTarget(eng::GameObject* target);
  void OnCustomEvent(const std::string& name);

 private:
  HandlerList<eng::GameObject*> _onHitTarget;
  HandlerList<std::string> _onCustomEvent;
  int subEquip_ = 0, subFire_ = 0, subBow_ = 0, subEvents_ = 0;
};

// Builds a layered-sprite look on `go` (the rig under it, registered collection "Human"); the
// template "layeredCharacter" does this.
LayeredSpriteCharacter* BuildLayeredLook(eng::GameObject* go, const std::string& collection = "Human");

}  // namespace GameScripts::Game::Character
