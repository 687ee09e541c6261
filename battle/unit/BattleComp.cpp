/*
 * Applies damage to a unit, drives its rigid body and moves it between sides. Init must come
 * first, since Hit ignores a body without hit points. Hit lowers them and then tells onHit, while
 * a new maximum arrives through OnMaxHpChanged. Movement depends on the component's enabled flag.
 */
#include "battle/unit/BattleComp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/unit/Camp.h"
#include "battle/unit/HitText.h"
#include "battle/unit/HpBar.h"
#include "battle/unit/Role.h"
#include "battle/unit/UnitSeams.h"
#include "data/ConstData.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/ObjectPool.h"
#include "foundation/sound/SoundManager.h"

namespace GameScripts::Game::GameUnit {

void BattleComp::Init(AttackProp prop) {
  attackProp = std::move(prop);
  // Sets the bound at once, as the handler below runs only on later changes.
  if (attackProp.hp && attackProp.maxHp) attackProp.hp->max = attackProp.maxHp->Value();
  if (attackProp.maxHp) attackProp.maxHp->On(Handler<int, int>(this, &BattleComp::OnMaxHpChanged));
}

void BattleComp::OnMaxHpChanged(int oldVal, int maxHp) {
  if (!attackProp.hp || !attackProp.maxHp) return;
  // The handler gets the requested value; the stored (clamped) one is what bounds hit points.
  int stored = attackProp.maxHp->Value();
  (void)maxHp;
  attackProp.hp->max = stored;
  // Going from 100 to 120 with 70 left gives 120 + 70 - 100 = 90, so the missing 30 stay missing.
  // The bound is raised first so that it cannot cut the new value.
  attackProp.hp->Value(stored + attackProp.hp->Value() - oldVal);
}

void BattleComp::Hit(const AttackArgs& argsIn) {
  if (!attackProp.hp || !argsIn.attacker) return;
  // A copy, so raising the damage to 1 leaves the caller's arguments alone.
  AttackArgs args = argsIn;
  args.attack = std::max(1, args.attack);
  eng::Vec3 p = gameObject()->transform().position();
  auto& cfg = Config::GameConfig::Instance();
  ObjectPool::Spawn(cfg.hitEffect, nullptr, p);
  if (auto* g = ObjectPool::Spawn(cfg.hitText, nullptr, p + eng::Vec3{0, 1.5f, 0}))
    if (auto* t = g->GetComponent<HitText>()) t->Show(std::to_string(args.attack));
  attackProp.hp->Value(std::max(0, attackProp.hp->Value() - args.attack));
  if (onHit.HasSubscribers()) {
    float dx = gameObject()->transform().localPosition.x - args.attacker->gameObject()->transform().localPosition.x;
    int side = dx < 0 ? -1 : 1;
    float hitPower = args.attacker->battleComp && args.attacker->battleComp->attackProp.hitPower
                         ? args.attacker->battleComp->attackProp.hitPower->Value()
                         : 0.f;
    onHit.Invoke(args.attack, side, hitPower, args.attackMove);
  }
}

bool BattleComp::UpdateMove(eng::Vec2 dir, float ratio) {
  // The rigid body keeps its velocity, so refusing to move must also zero it.
  if (!enabled()) {
    StopMove();
    return false;
  }
  if (rig2D) rig2D->velocity = dir * ratio;
  return true;
}

void BattleComp::StopMove() {
  if (rig2D) rig2D->velocity = {0, 0};
}

void BattleComp::OnDisable() { StopMove(); }

void BattleComp::ChangeCamp(int camp) {
  eng::GameObject* go = gameObject();
  eng::GameObject* campRoot = go->parent();
  eng::GameObject* roots = campRoot ? campRoot->parent() : nullptr;
  // The camp number is the index of the camp root among its siblings. Out of range, the unit keeps
  // its parent but still takes the new camp below.
  if (roots && camp >= 0 && camp < (int)roots->children().size())
    go->SetParent(roots->children()[(size_t)camp].get(), true);
  if (campComp) campComp->Setup(camp);
  if (hpbar) hpbar->ChangeColor(camp != 0 ? HpBar::Red() : HpBar::Green());
  // Asked after the change, so the unit already counts for its new side.
  if (UnitContext::CheckVictory()) {
    if (auto* gs = GlobalScript::Instance())
      if (auto* sm = gs->soundManager.get()) sm->PlayMusic(GameData::ConstData::Instance().audio_victory, false);
  }
}

int BattleComp::Hp() const { return attackProp.hp ? attackProp.hp->Value() : 0; }
int BattleComp::MaxHp() const { return attackProp.maxHp ? attackProp.maxHp->Value() : 0; }
int BattleComp::CampValue() const { return campComp ? campComp->Value() : 0; }

}  // namespace GameScripts::Game::GameUnit
