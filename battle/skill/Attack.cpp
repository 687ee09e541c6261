/*
 * Ties the attack button to the look's animation. A cast starts the swing and steps the combo, and
 * the look later reports the blow through its custom event, where the effect is shown, the unit
 * strikes and the cast completes. `_landed` and `_currentIndex` carry the state between cast,
 * event and the next readiness check. The subscription to the look has to exist before its event
 * fires, so each cast makes sure of it first.
 */
#include "battle/skill/Attack.h"

#include <cmath>

#include "battle/character/BaseCharacter.h"
#include "battle/unit/HitText.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"

namespace GameScripts::Game::RoleSkills {

namespace {
// Strike flashes sit in front of the unit on the side it faces.
void Orient(eng::GameObject* fx, int face) {
  // Taking the absolute value first makes repeated calls harmless: an x of -0.5 becomes 0.5 for
  // face 1 and -0.5 for face -1, whatever the last facing left behind.
  auto& t = fx->transform();
  t.localPosition.x = std::fabs(t.localPosition.x) * (float)face;
  t.localScale.x = std::fabs(t.localScale.x) * (float)face;
}
}  // namespace

void Attack::OnEnable() {
  // The look may not be known yet (the controller is set up after the slots are enabled); the
  // subscription is then made at the first cast.
  if (auto* lk = look(); lk && lk != subscribed_.get()) {
    lk->AddOnCustomEvent(Character::CustomEventHandler(this, &Attack::OnCustomEvent));
    subscribed_ = eng::Ref<Character::BaseCharacter>(lk);
  }
}

void Attack::OnDisable() {
  if (auto* lk = subscribed_.get()) {
    // The handler is taken off only while the unit still wears the look that was subscribed to.
    if (auto* r = role(); r && r->character == lk)
      lk->RemoveOnCustomEvent(Character::CustomEventHandler(this, &Attack::OnCustomEvent));
  }
  subscribed_ = nullptr;
}

void Attack::Cast() {
  OnEnable();
  _landed = false;
  if (auto* lk = look()) lk->Attack();
  // With three segments the index runs -1, 0, 1, 2, 0. The -1 comes from CanCast, which a ranged
  // weapon leaves before the reset, so its segments keep cycling.
  if (!segments.empty()) _currentIndex = (_currentIndex + 1) % (int)segments.size();
}

bool Attack::CanCast() {
  auto* r = role();
  if (r && r->IsFarWeapon()) return true;
  auto* lk = r ? r->character : nullptr;  // look(), without finding the unit again
  if (lk && lk->IsAttacking()) {
    if (!_landed) return false;
    if (segments.empty()) return true;
    if (_currentIndex < 0 || _currentIndex >= (int)segments.size()) return true;
    return segments[_currentIndex].canBreak;
  }
  // Asking has a side effect: a check made while the look is idle restarts the combo.
  _currentIndex = -1;
  return true;
}

void Attack::UnCast() {
  auto* lk = look();
  if (!lk) return;
  lk->UnAttack();
  if (!lk->IsFarWeapon()) return;
  auto* rc = controller();
  if (rc && !rc->HasButton(OperateButtonType::Attack)) Finish();
}

void Attack::OnCustomEvent(const std::string& name) {
  auto* lk = look();
  auto* r = role();
  if (!lk || !r || !lk->IsAttacking() || name != "Hit") return;
  // Set before Finish, so a completion handler that asks CanCast already sees the blow as landed.
  _landed = true;
  int face = (int)lk->Face();
  if (auto* e = effect.get()) {
    e->gameObject()->SetActive(true);
    Orient(e->gameObject(), face);
    e->Show(face);
    r->Attack();
  }
  if (!segments.empty()) {
    for (int i = 0; i < (int)segments.size(); ++i) {
      auto* e = segments[i].effect.get();
      if (!e) continue;
      bool active = i == _currentIndex;
      e->gameObject()->SetActive(active);
      if (active) {
        Orient(e->gameObject(), face);
        e->Show(face);
        // With index 1 of three, segment 0 is switched off, segment 1 is shown and segment 2 is
        // not touched.
        break;
      }
    }
    r->Attack();
  }
  Finish();
}

}  // namespace GameScripts::Game::RoleSkills
