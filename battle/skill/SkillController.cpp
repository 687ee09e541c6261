#include "battle/skill/SkillController.h"

#include "battle/character/BaseCharacter.h"
#include "battle/skill/CustomSkill.h"
#include "battle/skill/SkillRules.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/skill/Attack.h"
#include "foundation/widgets/OperateButton.h"

namespace GameScripts::Game::RoleSkills {

void SkillController::Awake() {
  if (!roleController) {
    if (auto* rc = gameObject()->GetComponentInParent<GameUnit::RoleController>())
      roleController = eng::Ref<GameUnit::RoleController>(rc);
  }
}

void SkillController::Setup(const std::string& skill2, const std::string& skill3) {
  Awake();
  auto* rc = roleController.get();
  auto* r = rc ? rc->role : nullptr;
  bool isPlayer = r && r->isPlayer;
  for (auto& s : skills)
    if (auto* k = s.get()) k->Setup(rc);
  // Slot 0 is the player's attack, slot 1 everybody else's; only one of them stays active.
  if (skills.size() > 0 && skills[0]) skills[0]->gameObject()->SetActive(isPlayer);
  if (skills.size() > 1 && skills[1]) skills[1]->gameObject()->SetActive(!isPlayer);
  if (skills.size() > 2)
    if (auto* c = dynamic_cast<CustomSkill*>(skills[2].get())) c->Setup(skill2).Forget("CustomSkill.Setup");
  if (skills.size() > 3)
    if (auto* c = dynamic_cast<CustomSkill*>(skills[3].get())) c->Setup(skill3).Forget("CustomSkill.Setup");
}

void SkillController::CheckSkillRelease() {
  auto* rc = roleController.get();
  if (!rc) {
    Awake();
    rc = roleController.get();
  }
  if (!rc) return;
  // A special skill being cast, or a crouching look, blocks the walk (asked in that order: the
  // look's state is a lookup on its animator).
  auto* casting = _castingSkill.get();
  if (casting && !casting->IsWeaponAttack()) return;
  auto* lk = rc->role ? rc->role->character : nullptr;
  if (lk && lk->State() == Character::CharacterState::Crouch) return;
  // Every unit walks its slots every frame: each slot's skill is looked up once a walk, when the
  // walk reaches it, and the later steps for that slot use what was found then.
  constexpr int kKept = 8;
  RoleSkillBase* slot[kKept] = {};
  auto at = [&](int i) { return i < kKept ? slot[i] : skills[i].get(); };
  Rules::WalkRelease(
      false, false, rc->buttonType, (int)skills.size(),
      [&](int i) {
        RoleSkillBase* s = skills[i].get();
        if (i < kKept) slot[i] = s;
        return s ? s->type : OperateButtonType::Skill6;
      },
      [&](int i) {
        RoleSkillBase* s = at(i);
        return s && s->CanCastSkill();
      },
      [&](int i) {
        RoleSkillBase* s = at(i);
        s->Cast([this](RoleSkillBase* done) { OnCastSkillFinished(done); });
        ApplySlowdown(s);
        _castingSkill = eng::Ref<RoleSkillBase>(s);
      },
      [&](int i) {
        if (auto* s = at(i)) s->UnCast();
      });
}

void SkillController::ApplySlowdown(RoleSkillBase* skill) {
  auto* rc = roleController.get();
  auto* r = rc ? rc->role : nullptr;
  if (!r || !r->prop.moveSpeed) return;
  r->prop.moveSpeed->Set(skill->propertyChangeType,
                         Rules::CastSlowdown(r->originProp().moveSpeed, skill->moveSpeedRatio));
}

void SkillController::RemoveSlowdown(RoleSkillBase* skill) {
  auto* rc = roleController.get();
  auto* r = rc ? rc->role : nullptr;
  if (!r || !r->prop.moveSpeed || !skill) return;
  r->prop.moveSpeed->Remove(skill->propertyChangeType);
}

void SkillController::OnCastSkillFinished(RoleSkillBase* skill) {
  _castingSkill.reset();
  RemoveSlowdown(skill);
}

void SkillController::InterruptAll() {
  for (auto& s : skills)
    if (auto* k = s.get()) k->Interrupt();
  _castingSkill.reset();
}

RoleSkillBase* SkillController::GetSkillData(OperateButtonType t) const {
  for (auto& s : skills)
    if (auto* k = s.get(); k && k->type == t) return k;
  return nullptr;
}

void SkillController::Attack(OperateButtonType t) {
  auto* rc = roleController.get();
  if (!rc || !rc->role || rc->role->IsDead()) return;
  if (auto* s = GetSkillData(t)) s->Cast(nullptr);
}

void RegisterSkillController() {
  // The heads-up skill buttons find a unit's skill through its controller's object.
  UI::OperateButton::findSkill = [](eng::Component* role, OperateButtonType t) -> eng::Component* {
    if (!role || !role->gameObject()) return nullptr;
    auto* sc = role->gameObject()->GetComponentInChildren<SkillController>(true);
    return sc ? sc->GetSkillData(t) : nullptr;
  };
}

}  // namespace GameScripts::Game::RoleSkills
