/*
 * Runs a held attack on two tracks: the look's pose, driven by its custom events, and a frame
 * sequence whose timed events deal the strikes. Cast starts both, and EndComplete brings them back
 * together, whether the end sequence or an interrupt calls it. `holding_` marks a pose that still
 * has to be released, and `listening_` the look whose events are subscribed. The second half
 * builds the skill's object by code and registers it as a template.
 */
#include "battle/skill/MutiAttackSkill.h"

#include "battle/skill/SkillTemplates.h"
#include "battle/scene/BattleStage.h"
#include "battle/character/BaseCharacter.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/Role.h"
#include "data/ConstData.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace GameScripts::Game::RoleSkills {

void MutiAttackSkill::Cast() {
  auto* r = role();
  auto* lk = look();
  if (!r || !lk || r->IsDead()) return;
  lk->Hold();
  holding_ = true;
  // A previous cast may still be subscribed; dropping it first keeps one handler per look, so each
  // event is handled once.
  StopListening();
  lk->AddOnCustomEvent(Character::CustomEventHandler(this, &MutiAttackSkill::OnAnimation));
  listening_ = lk;
  skillFrameData.ClearRuntimeListeners();
  skillFrameData.Setup();
}

void MutiAttackSkill::StopListening() {
  if (listening_) {
    // `listening_` is a bare pointer, so it is compared with the unit's present look before it is
    // used. If the unit has changed its look, the pointer is only forgotten.
    if (auto* r = role(); r && r->character == listening_)
      listening_->RemoveOnCustomEvent(Character::CustomEventHandler(this, &MutiAttackSkill::OnAnimation));
    listening_ = nullptr;
  }
}

void MutiAttackSkill::OnAnimation(const std::string& name) {
  auto* lk = look();
  if (!lk) return;
  if (name == "Hold") {
    lk->PlaySpeed(0);
  } else if (name == "Finished") {
    // This completes the cast but leaves `holding_` set, so a later EndComplete still restores the
    // play speed and releases the pose.
    Finish();
    StopListening();
  }
}

void MutiAttackSkill::Attack() {
  auto* r = role();
  auto* j = attackJudgment.get();
  if (!r || !j || r->IsDead()) return;
  // The area is queried anew at every strike, so a unit that walks in between two strikes is hit
  // by the later one, and one that stays inside is hit again.
  std::vector<eng::Collider2D*> hits = j->CheckAttack();
  if (hits.empty()) return;
  eng::Log::Debug("multi-hit strikes " + std::to_string(hits.size()));
  r->AttackTargets(hits, GameUnit::AttackMove{}, "", GameData::ConstData::Instance().audio_fighting_25, 1.f);
}

void MutiAttackSkill::EndComplete() {
  // Done before the `holding_` check, so the whirl is hidden even when no pose is held.
  if (auto* p = skillFrameData.spriteFramePlayer.get()) p->gameObject()->SetActive(false);
  if (!holding_) return;
  // Cleared before the look is touched and the cast completed, so a nested call, such as an
  // Interrupt from the completion handler, stops at the check above.
  holding_ = false;
  if (auto* lk = look()) {
    // The "Hold" event set the speed to 0, and without this the look would stay frozen in whatever
    // it plays next.
    lk->PlaySpeed(1);
    lk->UnHold();
  }
  StopListening();
  eng::Log::Debug("multi-hit ended");
  Finish();  // only when the look's "Finished" has not completed the cast already
}

// ---- the template

namespace {

std::vector<std::shared_ptr<eng::Sprite>> Frames(int a, int b) {
  std::vector<std::shared_ptr<eng::Sprite>> v;
  // Both ends are included: Frames(2, 3) loads two sprites, muti_2 and muti_3.
  for (int k = a; k <= b; ++k)
    v.push_back(eng::Assets::LoadSprite("battle/skill/muti/muti_" + std::to_string(k) + ".svg", 100.f, 0.5f, 0.5f,
                                        200, 200));
  return v;
}
}  // namespace

MutiAttackSkill* BuildMutiAttackSkill(eng::GameObject* parent) {
  auto* go = eng::GameObject::Create("MutiAttackSkill", parent);
  auto* m = go->AddComponent<MutiAttackSkill>();
  m->id = "muti";
  m->type = OperateButtonType::Skill3;
  m->cd = 12;
  m->propertyChangeType = PropertyChangeType::SkillIncrease;
  m->moveSpeedRatio = 1.f;  // the whirl turns on the spot

  // The whirl: its own child, so hiding it at the end leaves the skill's object active.
  auto* art = eng::GameObject::Create("whirl", go);
  art->transform().localPosition = {0, 0.9f, 0};
  art->transform().localScale = {1.4f, 1.1f, 1};
  auto* ren = art->AddComponent<eng::SpriteRenderer>();
  ren->sortingLayerName = kOverUnitsLayer;  // over the units, like the other skill effects
  ren->sortingOrder = kSkillEffectOrder;
  auto* player = art->AddComponent<SpriteFramePlayer>();
  player->sp = eng::Ref<eng::SpriteRenderer>(ren);
  art->SetActive(false);

  // The hit area: all round the unit, so the facing does not matter.
  auto* area = eng::GameObject::Create("attackJudgment", go);
  area->transform().localPosition = {0, 0.9f, 0};
  auto* judge = MakeHitArea(area, {3.4f, 2.2f});
  m->attackJudgment = eng::Ref<GameUnit::AttackJudgment>(judge);

  auto& fd = m->skillFrameData;
  fd.spriteFramePlayer = eng::Ref<SpriteFramePlayer>(player);
  fd.startData.frames = Frames(0, 1);
  fd.startData.interval = 0.08f;
  fd.attackData.frames = Frames(2, 3);
  fd.attackData.interval = 0.07f;
  fd.attackData.loopCount = 3;  // four passes
  // The events below live inside the skill's own frame data, so they go through a reference that
  // is checked on each call and not through a bare pointer.
  eng::Ref<eng::Component> self(m);
  auto strike = [self] {
    if (auto* s = dynamic_cast<MutiAttackSkill*>(self.get())) s->Attack();
  };
  // A pass of two frames at 0.07 s lasts 0.14 s, so the strikes at 0.01 and 0.08 fall one in each
  // frame. Four passes make eight strikes; changing the interval means moving these times as well.
  fd.attackData.eventDatas = {{strike, 0.01f}, {strike, 0.08f}};
  fd.endData.frames = Frames(4, 5);
  fd.endData.interval = 0.08f;
  // This is the normal way out of the held pose; without it the skill would stay held until an
  // interrupt.
  fd.endData.onComplete = [self] {
    if (auto* s = dynamic_cast<MutiAttackSkill*>(self.get())) s->EndComplete();
  };
  return m;
}

void RegisterMutiAttackSkill() {
  eng::Templates::Register("MutiAttackSkill",
                           [](eng::GameObject* parent) { return BuildMutiAttackSkill(parent)->gameObject(); });
}

}  // namespace GameScripts::Game::RoleSkills
