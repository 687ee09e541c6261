/*
 * Throws a projectile at an enemy's position and strikes when it lands. CanCast and Cast settle
 * the target and store it on the controller, Cast launches the pooled projectile, and the
 * projectile calls OnComplete with its hit area. Completion of the cast runs on a separate timer
 * in Update, so it does not wait for the landing.
 */
#include "battle/skill/LocationSkill.h"

#include "battle/character/BaseCharacter.h"
#include "battle/skill/BattleHooks.h"
#include "battle/skill/LocationProjectile.h"
#include "battle/unit/HitText.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/ObjectPool.h"

namespace GameScripts::Game::RoleSkills {

GameUnit::Role* LocationSkill::NextSideTarget() const {
  auto* r = role();
  auto* first = r ? BattleHooks::NextSideFirst(r->Camp()) : nullptr;
  return first ? first->GetComponent<GameUnit::Role>() : nullptr;
}

bool LocationSkill::CanCast() {
  auto* rc = roleController.get();
  if (!rc) return false;
  if (rc->followTarget) return true;
  // A successful check leaves its choice on the controller, so asking whether the skill is ready
  // can change the follow target.
  if (auto* t = NextSideTarget()) rc->SetupFollowTarget(t);
  return (bool)rc->followTarget;
}

void LocationSkill::Cast() {
  auto* r = role();
  auto* rc = roleController.get();
  if (!r || !rc || r->IsDead()) return;
  auto* target = rc->followTarget.get();
  // CanCast accepts whatever follow target is set, so one of the unit's own camp is replaced here.
  if (!target || target->Camp() == r->Camp()) {
    target = NextSideTarget();
    if (!target) return;
    rc->SetupFollowTarget(target);
  }
  auto* lk = look();
  if (lk) lk->Throw();
  if (auto* e = effect.get(); e && lk) {
    e->gameObject()->SetActive(true);
    e->Show((int)lk->Face());
  }
  if (auto* g = ObjectPool::Spawn(PoolTemplate(projectileTemplate))) {
    if (auto* p = g->GetComponent<LocationProjectile>()) {
      // The landing comes some frames later, so the callback goes through a reference and checks
      // it instead of capturing a bare `this`.
      eng::Ref<eng::Component> self(this);
      auto tp = target->transform().position();
      // The aim is the target's position at this moment; a target that walks on is not followed.
      p->Attack(r->battleComp, {tp.x, tp.y}, [self](GameUnit::AttackJudgment* j) {
        if (auto* s = dynamic_cast<LocationSkill*>(self.get())) s->OnComplete(j);
      });
    }
  }
  // Stamped even when no projectile could be spawned, so the cast still completes.
  _attackTime = eng::Time::timeSinceLevelLoad();
  eng::Log::Debug("lob thrown at " + target->gameObject()->name);
}

void LocationSkill::OnComplete(GameUnit::AttackJudgment* judgment) {
  auto* r = role();
  if (!judgment || !r) return;
  // The hit area belongs to the projectile, so it is queried within the callback, before the
  // projectile is recycled.
  std::vector<eng::Collider2D*> hits = judgment->CheckAttack();
  eng::Log::Debug("lob lands on " + std::to_string(hits.size()));
  if (hits.empty()) return;
  r->AttackTargets(hits, GameUnit::AttackMove{}, attachBuffId, "", 1.f);
}

void LocationSkill::Update() {
  // Testing `onFinished` first keeps an idle slot from doing anything here.
  if (onFinished && eng::Time::timeSinceLevelLoad() - _attackTime > 0.5f) Finish();
}

std::shared_ptr<eng::Component> LocationSkill::CloneComponent() const {
  auto c = std::make_shared<LocationSkill>();
  // The clone gets the shared settings and the template name, but not the effect or the time of
  // the last throw.
  CopySettingsTo(*c);
  c->projectileTemplate = projectileTemplate;
  return c;
}

}  // namespace GameScripts::Game::RoleSkills
