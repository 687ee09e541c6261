#include "battle/skill/MutiAttackSkill.h"

#include "battle/character/BaseCharacter.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/Role.h"
#include "data/ConstData.h"

namespace GameScripts::Game::RoleSkills {

void MutiAttackSkill::Cast() {
  auto* r = role();
  auto* lk = look();
  if (!r || !lk || r->IsDead()) return;
  lk->Hold();
  StopListening();
  lk->AddOnCustomEvent(Character::CustomEventHandler(this, &MutiAttackSkill::OnAnimation));
  listening_ = lk;
  eng::Ref<eng::Component> self(this);
  skillFrameData.ClearRuntimeListeners();
  skillFrameData.endCompleteListener = [self] {
    if (auto* s = dynamic_cast<MutiAttackSkill*>(self.get())) s->EndComplete();
  };
  skillFrameData.Setup();
}

void MutiAttackSkill::StopListening() {
  if (listening_) {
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
    Finish();
    StopListening();
  }
}

void MutiAttackSkill::Attack() {
  auto* r = role();
  auto* j = attackJudgment.get();
  if (!r || !j) return;
  std::vector<eng::Collider2D*> hits = j->CheckAttack();
  if (hits.empty()) return;
  r->AttackTargets(hits, GameUnit::AttackMove{}, "", GameData::ConstData::Instance().audio_fighting_25, 1.f);
}

void MutiAttackSkill::EndComplete() {
  if (auto* lk = look()) {
    lk->PlaySpeed(1);
    lk->UnHold();
  }
  if (auto* p = skillFrameData.spriteFramePlayer.get()) p->gameObject()->SetActive(false);
}

}  // namespace GameScripts::Game::RoleSkills
