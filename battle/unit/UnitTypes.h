// The records carried with every attack, and the stat bundles of a unit.
//
// AttackMove: the knock of a hit. dir.x/dir.y push the target (x is multiplied by the hit side), a
// non-zero dir.z (|z| >= 0.001) turns the push into a flight of that height; a positive duration
// makes the hit a hard hit even without hit power; a Crit move doubles the damage. The empty move
// (all zero) is a plain normal hit.
// AttackArgs: what the target's combat body receives (BattleComp::Hit).
// AttackProp: the five combat stats handed to the combat body by the unit's set-up.
// RoleProp: move speed (stored value x 0.01 = world units per second), attack speed, crit ratio.
// OriginProp: the properties before attached bonuses and talents.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Handler.h"
#include "foundation/PropertyController.h"

namespace GameScripts::Game::GameUnit {

class Role;

// A multicast event of the unit's components. Handlers are identified by owner and operation
// (Handler), so a subscriber removes its handler with a newly built one; Invoke calls the list as it
// stood when the call started, skipping handlers removed meanwhile.
template <class... A>
class UnitEvent {
 public:
  void Add(Handler<A...> h) { list_.push_back(std::make_shared<Handler<A...>>(std::move(h))); }
  void Remove(const Handler<A...>& h) {
    for (size_t i = list_.size(); i-- > 0;)
      if (*list_[i] == h) {
        *list_[i] = Handler<A...>();
        list_.erase(list_.begin() + (long)i);
        return;
      }
  }
  void Clear() {
    for (auto& h : list_) *h = Handler<A...>();
    list_.clear();
  }
  bool HasSubscribers() const { return !list_.empty(); }
  int Count() const { return (int)list_.size(); }
  void Invoke(const A&... a) const {
    auto copy = list_;
    for (auto& h : copy)
      if (*h) (*h)(a...);
  }

 private:
  std::vector<std::shared_ptr<Handler<A...>>> list_;
};

enum class AttackType : int { Normal = 0, Crit = 1 };

struct AttackMove {
  eng::Vec3 dir{0, 0, 0};
  float duration = 0;
  AttackType attackType = AttackType::Normal;
  bool IsEmpty() const { return dir == eng::Vec3{0, 0, 0} && duration == 0 && attackType == AttackType::Normal; }
};

struct AttackArgs {
  int agentId = 0;
  Role* attacker = nullptr;
  int attack = 0;
  AttackMove attackMove;
  AttackType attackType = AttackType::Normal;
};

struct AttackProp {
  std::shared_ptr<PropertyControllerInt> attack;
  std::shared_ptr<PropertyControllerInt> hp;
  std::shared_ptr<PropertyControllerInt> maxHp;
  std::shared_ptr<PropertyControllerInt> suck;
  std::shared_ptr<PropertyControllerFloat> hitPower;
};

struct RoleProp {
  std::shared_ptr<PropertyControllerInt> moveSpeed;
  std::shared_ptr<PropertyControllerInt> attackSpeed;
  std::shared_ptr<PropertyControllerInt> critRatio;
};

struct OriginProp {
  OriginProp() = default;
  OriginProp(int maxHp, int attack, float moveSpeed, float attackSpeed)
      : maxHp(maxHp), attack(attack), moveSpeed(moveSpeed), attackSpeed(attackSpeed) {}
  int maxHp = 0;
  int attack = 0;
  float moveSpeed = 0;
  float attackSpeed = 0;
};

}  // namespace GameScripts::Game::GameUnit
