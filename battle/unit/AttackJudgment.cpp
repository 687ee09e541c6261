/*
 * Switches a unit's attack and hit boxes together and collects the colliders a strike overlaps,
 * refilling one static list on each query.
 */
#include "battle/unit/AttackJudgment.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace GameScripts::Game::GameUnit {

std::vector<eng::Collider2D*> AttackJudgment::Results;
std::vector<eng::Collider2D*> AttackJudgment::HitResults;

void AttackJudgment::Invalid(bool v) {
  _invalid = v;
  if (attackBox) attackBox->setEnabled(!v);
  if (hitBox) hitBox->setEnabled(!v);
}

std::vector<eng::Collider2D*>& AttackJudgment::CheckAttack() { return GetOverlaps(attackBox, Layers::HIT_BOX_FILTER2D); }

std::vector<eng::Collider2D*>& AttackJudgment::GetOverlaps(eng::Collider2D* collider, const ContactFilter2D& filter) {
  Results.clear();
  // Without a collider the list is empty rather than holding earlier hits, because it was cleared
  // first.
  if (!collider) return Results;
  static std::vector<eng::Collider2D*> found;  // reused: a query asks for no callbacks, so never nests
  eng::Physics2D::OverlapCollider(collider, eng::ContactFilter2D::ForMask(filter.layerMask), found);
  // After the mask query, Accepts decides again by each object's layer.
  for (auto* c : found)
    if (c && filter.Accepts(c->gameObject()->layer)) Results.push_back(c);
  return Results;
}

}  // namespace GameScripts::Game::GameUnit
