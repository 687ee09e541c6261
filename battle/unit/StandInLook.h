// StandInLook: a plain one-sprite look used where no dressed look is available yet (the unit
// templates fall back to it when the look templates are not registered; the unit tests and the
// unit demo use it). It faces by mirroring its object, keeps the state it is given, reports a
// configurable equipment sign, counter ratio and equipment totals, and raises the look events
// like a real look. It draws one sprite; its fallen states lay the sprite on its side.
#pragma once
#include <memory>
#include <string>

#include "battle/character/BaseCharacter.h"

namespace eng {
class SpriteRenderer;
}

namespace GameScripts::Game::GameUnit {

class StandInLook : public Character::BaseCharacter {
 public:
  // What the tests and the demo set.
  Character::EquipSign sign = Character::EquipSign::None;
  float attackRatio = 1.f;  // the counter ratio against any attacker
  Character::CharacterEquipProp equipTotals;
  bool farWeapon = false;
  bool skeletal = false;  // reported through IsLayeredLook
  eng::SpriteRenderer* body = nullptr;
  int initCount = 0;

  int DashProb() const override { return 0; }
  void Init() override { ++initCount; }
  void Deinit() override {}
  bool IsFarWeapon() const override { return farWeapon; }
  Character::FaceDirection Face() const override { return face_; }
  void Face(Character::FaceDirection f) override;
  float AttackRatio() const override { return 1.f; }
  Character::EquipSign GetEquipSign() const override { return sign; }
  float GetAttackRatio(Character::EquipSign) const override { return attackRatio; }
  bool Shot() const override { return shot_; }
  void Shot(bool v) override { shot_ = v; }
  Character::CharacterState State() const override { return state_; }
  void State(Character::CharacterState s) override;
  std::shared_ptr<eng::Material> Material() const override { return material_; }
  void Material(std::shared_ptr<eng::Material> m) override { material_ = std::move(m); }
  void DoMaterialColor(eng::Color, float) override {}
  void ReOrder(const std::string& sortingLayer, int order) override;
  void DressEquip(const std::string&, const std::string&, int) override {}
  void UnDressEquip(Character::EquipmentPart) override {}
  void UnDressWeapon() override {}
  Character::WeaponType GetWeaponType() const override { return Character::WeaponType::Melee1H; }
  void FixState() override {}
  float PlaySpeed() const override { return playSpeed_; }
  void PlaySpeed(float v) override { playSpeed_ = v; }
  void AddOnHitTarget(const Character::HitTargetHandler& h) override { hitTarget_.Add(h); }
  void RemoveOnHitTarget(const Character::HitTargetHandler& h) override { hitTarget_.Remove(h); }
  void AddOnCustomEvent(const Character::CustomEventHandler& h) override { custom_.Add(h); }
  void RemoveOnCustomEvent(const Character::CustomEventHandler& h) override { custom_.Remove(h); }
  void Attack() override;
  void UnAttack() override {}
  void Throw() override {}
  void Hold() override {}
  void UnHold() override {}
  bool IsAttacking() const override { return attacking_ > 0; }
  void FromJson(const std::string& text) override { json_ = text; }
  std::string ToJson() override { return json_; }
  void RandomEquips() override {}
  int SortingOrder() const override;
  void Defeat() override { State(Character::CharacterState::Crouch); }
  void Victory() override { State(Character::CharacterState::Idle); }
  Character::CharacterEquipProp RecaculateEquipData() override { return equipTotals; }
  void Update() override;

  // Raise the look's events (what a projectile hit; an animation event).
  void RaiseHitTarget(eng::GameObject* obj) { hitTarget_.Invoke(obj); }
  void RaiseCustomEvent(const std::string& name) { custom_.Invoke(name); }
  int HitTargetHandlers() const { return (int)hitTarget_.size(); }

 private:
  Character::FaceDirection face_ = Character::FaceDirection::Right;
  Character::CharacterState state_ = Character::CharacterState::Idle;
  bool shot_ = false;
  float playSpeed_ = 1.f;
  float attacking_ = 0;
  int order_ = 0;
  std::string json_;
  std::shared_ptr<eng::Material> material_;
  Character::HandlerList<eng::GameObject*> hitTarget_;
  Character::HandlerList<std::string> custom_;
};

}  // namespace GameScripts::Game::GameUnit
