// BattleComp: the combat body of a unit: its five combat stats, its side, its hit-point bar and
// its physics body. It applies every hit (Hit) and reports it through onHit; the unit's hit
// reaction subscribes. A disabled combat body does not move (a frozen, staggered or dead unit).
//
// Hit, in order: damage raised to at least 1; the hit effect at the body; the damage number 1.5
// above it; hit points lowered, never below 0; onHit raised with the side
// sign(body x - attacker x) (+1 when equal) and the attacker's hit power.
// A change of the maximum hit points moves hit points by the same amount (OnMaxHpChanged).
#pragma once
#include "battle/unit/UnitTypes.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody2D;
}

namespace GameScripts::Game::GameUnit {

class Camp;
class HpBar;

class BattleComp : public eng::Component {
 public:
  AttackProp attackProp;
  Camp* campComp = nullptr;
  HpBar* hpbar = nullptr;
  eng::Rigidbody2D* rig2D = nullptr;
  // (damage, side +1/-1, attacker's hit power, move)
  UnitEvent<int, int, float, AttackMove> onHit;

  void Init(AttackProp prop);
  bool Inited() const { return (bool)attackProp.hp; }
  void OnMaxHpChanged(int oldVal, int maxHp);
  void Hit(const AttackArgs& args);
  bool UpdateMove(eng::Vec2 dir, float ratio);
  void StopMove();
  void ChangeCamp(int camp);
  void OnDisable() override;

  // Convenience readers of the stats (0 before Init).
  int Hp() const;
  int MaxHp() const;
  int CampValue() const;
};

}  // namespace GameScripts::Game::GameUnit
