// AttackJudgment: the attack box (what a strike touches) and the hit box (where the owner can be
// hit, on the physics layer "HitBox" 9; "SlaveBox" 11 while the unit lies stunned). Setting
// Invalid enables both boxes exactly when it is false; a dead unit is invalid.
// GetOverlaps fills one shared result list that stays valid until the next query anywhere.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Layers.h"

namespace eng {
class Collider2D;
class BoxCollider2D;
}  // namespace eng

namespace GameScripts::Game::GameUnit {

class AttackJudgment : public eng::Component {
 public:
  eng::Collider2D* attackBox = nullptr;
  eng::BoxCollider2D* hitBox = nullptr;
  static std::vector<eng::Collider2D*> Results;
  static std::vector<eng::Collider2D*> HitResults;

  bool Invalid() const { return _invalid; }
  void Invalid(bool v);
  // Colliders of the "HitBox" layer overlapping the attack box.
  std::vector<eng::Collider2D*>& CheckAttack();
  static std::vector<eng::Collider2D*>& GetOverlaps(eng::Collider2D* collider, const ContactFilter2D& filter);

 private:
  bool _invalid = false;
};

}  // namespace GameScripts::Game::GameUnit
