/*
 * Runs the tutorial camp as coroutines over the shared storage data. GuideMap walks the leader in,
 * then looks each frame for an adviser in reach and starts a conversation, which opens a window
 * and hands over to GuideController. For a storage lesson the controller awaits the Guide steps in
 * turn: Setup shows the message and makes a completion source, Update polls the named check, and
 * Complete grants the rewards and resolves the source, after which the progress is stored. Windows
 * and actors can vanish during a wait, so they are held by Ref and fetched again afterwards.
 */
#include "story/tutorial/TutorialCamp.h"

#include <algorithm>
#include <any>

#include "battle/character/BaseCharacter.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/Role.h"
#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/records/EquipItem.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/records/NormalItem.h"
#include "data/rules/PlayerRoot.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/PropertyController.h"
#include "foundation/messagebox/ContentInfo.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIBase.h"
#include "foundation/ui/UIManager.h"
#include "story/PlotActors.h"
#include "story/TalkBox.h"

namespace GameScripts::Game::Plot {

using GameData::StorageDataManager;
using UI::StorageAbilityFlag;
using UI::StorageGuide;

namespace {

// Null while there is no player root; callers test the result before using it.
StorageDataManager* Storage() {
  auto* r = GameData::PlayerRoot::Get();
  return r ? r->storageDataManager.get() : nullptr;
}

Managers::UIManager* SceneUI() {
  auto* scene = Managers::SceneMgr::CurrentScene();
  return scene ? scene->uiManager.get() : nullptr;
}

UI::UIBase* LoadedUI(const std::string& name) {
  auto* ui = SceneUI();
  return ui ? ui->GetUI<UI::UIBase>(name) : nullptr;
}

bool LoadedAndActive(const std::string& name) {
  auto* ui = LoadedUI(name);
  return ui && ui->gameObject()->activeInHierarchy();
}

// The showPage hook takes precedence over the scene's box. The page's yesBtn is what carries a
// lesson on, so a hook has to call it.
void ShowPage(const UI::ContentInfo& c) {
  if (Guide::showPage) Guide::showPage(c);
  else if (auto* box = UI::MessageBox::Current()) box->Show(c);
  else eng::Log::Warn("tutorial: no message box for \"" + c.content + "\"");
}

int ValueOf(GameData::NormalItem* item) { return item ? item->value() : 0; }

void ReloadStorage() {
  if (auto* ui = SceneUI()) {
    if (auto* storage = ui->GetUI<UI::UIBase>("StorageUI")) storage->UnloadSelf();
    ui->LoadUI<UI::UIBase>("StorageUI");
    // Loading brings the window to the front: the message box goes back above it.
    if (auto* box = UI::MessageBox::Current()) box->gameObject()->transform().SetAsLastSibling();
  }
}

void SetHitBox(GameUnit::Role* role, bool on) {
  if (role && role->attackJudgment && role->attackJudgment->hitBox) role->attackJudgment->hitBox->setEnabled(on);
}

bool DefaultInCamp() {
  auto* scene = Managers::SceneMgr::CurrentScene();
  return scene && scene->sceneName == "MainScene";
}

bool InCamp() { return GuideMap::inCampScene ? GuideMap::inCampScene() : DefaultInCamp(); }

// Whenever a storage sequence stops, finished or cut short (its frame destroyed with the camp),
// nothing of it may outlive it: the ability flag and the sure merge go back.
struct SequenceGuard {
  ~SequenceGuard() { StorageGuide::ResetGuideState(); }
};

}  // namespace

// ---- one step

std::function<bool()> Guide::Predicate(const std::string& name) {
  // The checks that read game state look up the window or the storage again at each call and hold
  // no pointer between frames. A missing one counts as not yet done.
  if (name == "CheckTrueFunc") return [] { return true; };
  if (name == "CheckStorageUIStatusIsSell")
    return [] {
      auto* target = dynamic_cast<UI::IStorageGuideTarget*>(LoadedUI("StorageUI"));
      return target && target->StatusIndex() == 1;
    };
  if (name == "CheckEquipEmpty")
    return [] {
      auto* s = Storage();
      return s && s->EquipCount() == 0;
    };
  if (name == "CheckEquipNotEmpty")
    return [] {
      auto* s = Storage();
      return s && s->EquipCount() > 0;
    };
  if (name == "CheckArmyCount")
    return [] {
      auto* s = Storage();
      // Met once the unassigned people are used up; ValueOf also reads a missing item as 0.
      return s && ValueOf(s->Human()) == 0;
    };
  if (name == "CheckHasHighEquipLevel")
    return [] {
      auto* s = Storage();
      if (!s) return false;
      // Counting starts at level 1, so base pieces do not satisfy the check: counts {3, 0, 1} pass
      // through level 2, while {3, 0, 0} fail.
      for (auto& stack : s->GetAllEquips())
        for (size_t level = 1; stack && level < stack->levelCounts.size(); ++level)
          if (stack->levelCounts[level] && stack->levelCounts[level]->Value() >= 1) return true;
      return false;
    };
  return {};
}

eng::Task<bool> Guide::Setup(eng::Animator* animator, eng::GameObject* finger) {
  pending_ = std::make_shared<eng::CompletionSource<bool>>();
  // The local copy keeps the source alive in the coroutine frame, whatever happens to the member
  // during the wait.
  auto pending = pending_;
  if (finger) finger->SetActive(false);
  // Arms Update, which does nothing while check_ is empty. A step with a message therefore cannot
  // complete before the page is confirmed, even if its condition already holds.
  auto startChecking = [this] {
    check_ = Predicate(funcName);
    if (!check_) eng::Log::Error("tutorial: no completion check named '" + funcName + "'");
  };
  if (content.empty()) {
    startChecking();
  } else {
    // The pointer rests while the page is open; the confirm handler enables the animator again if
    // the step names a clip.
    if (animator) animator->setEnabled(false);
    UI::ContentInfo c;
    c.title = title;
    c.content = content;
    c.showMask = true;
    auto self = eng::Ref<Guide>(this);
    auto anim = eng::Ref<eng::Animator>(animator);
    auto hand = finger ? finger->ref() : eng::Ref<eng::GameObject>();
    // The page can outlive the step. startChecking holds a bare this, so the handler must find the
    // step alive through self before it calls it.
    c.yesBtn = [self, anim, hand, startChecking] {
      auto* step = self.get();
      if (!step) return;
      StorageGuide::SetFlag(step->storageAbilityFlag);
      if (auto* a = anim.get(); a && !step->aniName.empty()) {
        if (auto* f = hand.get()) f->SetActive(true);
        a->setEnabled(true);
        a->Play(step->aniName);
      }
      startChecking();
    };
    ShowPage(c);
  }
  co_return co_await pending->task();
}

void Guide::Update() {
  // check_ is empty both before the step is armed and after it has completed.
  if (!check_ || !check_()) return;
  Complete();
}

void Guide::Complete() {
  // Polling stops before the rewards are granted, because those change the very counts the checks
  // read and must not be given twice.
  setEnabled(false);
  check_ = nullptr;
  auto* s = Storage();
  if (s) {
    if (rewardCoin > 0)
      if (auto* g = s->Gold()) g->value(g->value() + rewardCoin);
    if (rewardHuman > 0)
      if (auto* h = s->Human()) h->value(h->value() + rewardHuman);
    if (!rewardEquipInfos.empty()) {
      std::vector<std::shared_ptr<GameData::EquipItem>> stacks;
      for (auto& r : rewardEquipInfos) {
        auto stack = GameData::EquipItem::Create(r.id, r.type, r.level);
        // Create makes the stack, then the count at the rewarded quality is overwritten: level 1
        // with count 2 sets levelCounts[1] to 2. A level outside the array leaves the stack as
        // created.
        if (r.level >= 0 && r.level < (int)stack->levelCounts.size() && stack->levelCounts[(size_t)r.level])
          stack->levelCounts[(size_t)r.level]->SetValue(r.count);
        stacks.push_back(stack);
      }
      s->AddEquips(stacks);
      ReloadStorage();
    }
    // The position in the list is the army's index: {0, 5} adds 5 to army 1 and leaves army 0
    // alone.
    for (size_t i = 0; i < addArmyCounts.size(); ++i)
      if (addArmyCounts[i] != 0) s->AddArmy((int)i, addArmyCounts[i]);
  }
  // The flag is cleared before the source is resolved. The sequence goes on from that result to
  // the next step, whose confirm sets a flag of its own.
  StorageGuide::abilityFlag = 0;
  if (auto p = pending_) p->SetResult(true);
}

// ---- the controller of the lessons

int GuideController::StepCount(eng::GameObject* sequence) {
  // The count doubles as the mark of a finished lesson: RunSequence stores i + 1 after each step,
  // so the stored index ends up equal to it.
  return sequence ? (int)sequence->GetComponents<Guide>().size() : 0;
}

eng::Task<void> GuideController::StartEquipTrainGuide() {
  auto* s = Storage();
  // Without storage data the index is null, and RunSequence returns without touching anything.
  return RunSequence(equipTrainGuide.get(), s ? s->TrainGuideIndex() : nullptr);
}

eng::Task<void> GuideController::StartStorageGuide() {
  auto* s = Storage();
  return RunSequence(storgeGuide.get(), s ? s->StorageGuideIndex() : nullptr);
}

namespace {

bool HasMergeablePair() {
  auto* s = Storage();
  if (!s) return false;
  // The top quality has nothing to merge into and is left out: with 4 qualities only levels 0 to 2
  // are searched, so two pieces at level 3 are no pair.
  const int qualities = (int)GameData::ConstData::Instance().equipQualityStrings.size();
  for (auto& stack : s->GetAllEquips())
    for (size_t level = 0; stack && (int)level + 1 < qualities && level < stack->levelCounts.size(); ++level)
      if (stack->levelCounts[level] && stack->levelCounts[level]->Value() >= 2) return true;
  return false;
}

}  // namespace

int GuideController::ResumeIndex(const std::vector<Guide*>& steps, int stored, int storageStatus) {
  // A stored value outside the sequence is pulled into range. One equal to the step count skips
  // the loop below, so a finished lesson is not reopened.
  int i = std::clamp(stored, 0, (int)steps.size());
  while (i > 0 && i < (int)steps.size() && steps[(size_t)i]) {
    const Guide& step = *steps[(size_t)i];
    const bool needsSellMode = step.storageAbilityFlag == StorageAbilityFlag::Sell && storageStatus != 1;
    // Calling the predicate directly is fine here because this name is in the table; an unknown
    // name would give an empty function.
    const bool needsPair = step.funcName == "CheckHasHighEquipLevel" && !Guide::Predicate(step.funcName)() &&
                           !HasMergeablePair();
    // Each step reached by going back is tested in turn. With stored 3, step 3 a sale and the
    // window in normal mode, i becomes 2; if step 2 needs neither condition, the lesson resumes
    // there.
    if (!needsSellMode && !needsPair) break;
    --i;
  }
  return i;
}

eng::Task<void> GuideController::RunSequence(eng::GameObject* sequence, GameData::NormalItem* index) {
  auto storage = eng::Ref<UI::UIBase>(LoadedUI("StorageUI"));
  auto* target = dynamic_cast<UI::IStorageGuideTarget*>(storage.get());
  if (!target || !sequence || !index) co_return;
  // Created before the sure merge is switched on, so leaving the frame at any later point undoes
  // it.
  SequenceGuard guard;
  if (auto* b = target->CloseButton()) b->gameObject()->SetActive(false);
  if (auto* a = target->GuideAnimator()) a->setEnabled(true);
  auto steps = sequence->GetComponents<Guide>();
  if (auto* g = GlobalScript::Instance()) g->guideSign |= static_cast<int>(GuideSign::CompoundProbFull);
  const int from = ResumeIndex(steps, index->value(), target->StatusIndex());
  if (from > 0) eng::Log::Info("tutorial: the lesson resumes at step " + std::to_string(from));
  for (int i = from; i < (int)steps.size(); ++i) {
    // The window is asked for again in each round, since it may have gone during the last wait;
    // the step then runs without pointer or animation.
    auto* t = dynamic_cast<UI::IStorageGuideTarget*>(storage.get());
    // Update has to run for the check to be polled. Complete disables the component again.
    steps[(size_t)i]->setEnabled(true);
    co_await steps[(size_t)i]->Setup(t ? t->GuideAnimator() : nullptr, t ? t->GuideFinger() : nullptr);
    // Progress is written after each step, not at the end: leaving during step 2 keeps the stored
    // value 2, and that step is played again.
    index->value(i + 1);
  }
  if (auto* g = GlobalScript::Instance()) g->guideSign &= ~static_cast<int>(GuideSign::CompoundProbFull);
  if (auto* t = dynamic_cast<UI::IStorageGuideTarget*>(storage.get())) {
    if (auto* a = t->GuideAnimator()) a->setEnabled(false);
    if (auto* f = t->GuideFinger()) f->SetActive(false);
    if (auto* b = t->CloseButton()) b->gameObject()->SetActive(true);
  }
}

eng::Task<bool> GuideController::StartArmyGuide() { return OpenCounterLesson("LongBeatShort"); }
eng::Task<bool> GuideController::StartGeneralGuide() { return OpenCounterLesson("ForceBeatCharm"); }

eng::Task<bool> GuideController::OpenCounterLesson(const std::string& clip) {
  auto* window = LoadedUI("GuideUI");
  if (!window) {
    // Without the animated window the lesson is told on a page, and ends when it is confirmed.
    eng::Log::Warn("tutorial: no counter-relation window, the lesson is told on a page");
    // Shared with the page's handler, which may be called after this function has suspended.
    auto told = std::make_shared<eng::CompletionSource<bool>>();
    UI::ContentInfo c;
    c.title = "克制关系说明";
    c.content = clip == "LongBeatShort"
                    ? "双手兵器克单手兵器，单手兵器克远程，远程克双手兵器。\n出战前看清敌军的兵器，派克制它的军团上阵！"
                    : "武力克智力，智力克魅力，魅力克武力。\n知道对方武将的属性，就派克制他的武将出战！";
    c.showMask = true;
    c.yesBtn = [told] { told->SetResult(true); };
    ShowPage(c);
    co_return co_await told->task();
  }
  if (auto* g = GlobalScript::Instance()) g->guideSign |= static_cast<int>(GuideSign::ShootBullet);
  // The clip name goes to the window's own Play handler first. Only when SendMessage returns false
  // is an animator below the window started directly.
  if (!window->gameObject()->SendMessage("Play", std::any(clip)))
    if (auto* a = window->gameObject()->GetComponentInChildren<eng::Animator>(true)) {
      a->setEnabled(true);
      a->Play(clip);
    }
  auto done = std::make_shared<eng::CompletionSource<bool>>();
  // Any close ends the lesson: the close button, and Escape, which closes the window without its
  // own close event.
  UI::UIBase* base = window;
  int id = base->onCloseEvent.AddListener(this, [done] { done->SetResult(true); });
  auto ref = eng::Ref<UI::UIBase>(base);
  bool result = co_await done->task();
  // Removed so that a later close does not reach a source already resolved. The window is checked
  // through the Ref because it may be gone by now.
  if (auto* w = ref.get()) w->onCloseEvent.RemoveListener(id);
  co_return result;
}

void GuideController::OnCloseGuideUI() {
  // Takes back the bit OpenCounterLesson set and leaves the rest of guideSign as it is.
  if (auto* g = GlobalScript::Instance()) g->guideSign &= ~static_cast<int>(GuideSign::ShootBullet);
}

// The running sequence belongs to the conversation's coroutine, not to this component, so the
// state is also reset here.
void GuideController::OnDestroy() { StorageGuide::ResetGuideState(); }

// ---- the camp side

const std::vector<std::string>& GuideMap::Lines() {
  // Converse uses the adviser's number as the index, so there must be one line per adviser in the
  // same order.
  static const std::vector<std::string> lines = {
      "我带来了20名部下，接下来给您讲一下如何装备组建军团。",
      "兵种相克可是大学问！董卓的西凉军清一色抡双手大刀，咱们多带弓手专治他们，以少胜多不在话下。",
      "武将之间存在克制关系，知道对方阵容就容易了。",
      "用不上的装备右键直接卖出，相同的装备可以合并升级。",
  };
  return lines;
}

void GuideMap::Start() {
  for (auto& h : hides)
    if (auto* go = h.get()) go->SetActive(false);
  auto* role = player.get();
  if (!role) return;
  role->gameObject()->transform().localPosition = playerInitPos;
  // Off for the walk in; EnterWalk turns it on again on arrival.
  SetHitBox(role, false);
  if (!InCamp()) return;
  EnterWalk().Forget("tutorial camp entry");
}

eng::Task<void> GuideMap::EnterWalk() {
  auto ref = player;
  auto* role = ref.get();
  if (!role) co_return;
  // Holds Update back, so walking past an adviser on the way in starts no conversation.
  entering_ = true;
  UI::SetSceneJoystick(false);
  // Entered under Buff and taken out under the same type once both pages are confirmed.
  if (role->prop.moveSpeed) role->prop.moveSpeed->Add(PropertyChangeType::Buff, -200);
  // The direction is set before the lock, and on arrival the lock is released before the leader is
  // stopped; keep both orders.
  role->Dir({1, 0});
  role->dirLocked = true;
  const float endX = moveEnterPosX;
  // A named condition: the compiler destroys a lambda written inside a co_await operand twice,
  // which releases the leader's handle once too often.
  auto arrived = [ref, endX] {
    auto* r = ref.get();
    // With the default values the leader starts at x 2.0 and the wait ends once x passes 6.0. A
    // destroyed leader also ends it, otherwise the coroutine would wait forever.
    return !r || r->gameObject()->transform().localPosition.x > endX;
  };
  co_await eng::WaitUntil(arrived);
  if (auto* r = ref.get()) {
    r->dirLocked = false;
    r->Dir({0, 0});
    SetHitBox(r, true);
  }
  co_await ShowEnter();
  UI::SetSceneJoystick(true);
  if (auto* r = ref.get())
    if (r->prop.moveSpeed) r->prop.moveSpeed->Remove(PropertyChangeType::Buff);
  entering_ = false;
  enterDone_ = true;
  eng::Log::Info("tutorial: entry done");
}

eng::Task<bool> GuideMap::ShowEnter() {
  auto done = std::make_shared<eng::CompletionSource<bool>>();
  UI::ContentInfo first;
  first.content = "跟每个人对话，进行备战";
  first.showMask = true;
  // Confirming the first page only opens the second; the second one resolves the wait.
  first.yesBtn = [done] {
    UI::ContentInfo second;
    second.content = "完成对话后到达右侧的中军大帐，进行战斗准备";
    second.showMask = true;
    second.yesBtn = [done] { done->SetResult(true); };
    ShowPage(second);
  };
  ShowPage(first);
  co_return co_await done->task();
}

int GuideMap::AdviserToStart() const {
  auto* s = Storage();
  auto* role = player.get();
  if (!s || !role) return -1;
  auto* controller = guideController.get();
  const int trainSteps = controller ? GuideController::StepCount(controller->equipTrainGuide.get()) : 0;
  const int storageSteps = controller ? GuideController::StepCount(controller->storgeGuide.get()) : 0;
  const bool storageOpen = LoadedAndActive("StorageUI");
  const bool guideOpen = LoadedAndActive("GuideUI");
  // A lesson is on offer while its stored progress differs from its end value and its window is
  // not already open.
  const bool may[4] = {ValueOf(s->TrainGuideIndex()) != trainSteps && !storageOpen,
                       ValueOf(s->ArmyGuideIndex()) != 1 && !guideOpen,
                       ValueOf(s->GeneralGuideIndex()) != 1 && !guideOpen,
                       ValueOf(s->StorageGuideIndex()) != storageSteps && !storageOpen};
  const eng::GameObject* advisers[4] = {brask.get(), corwen.get(), dolmar.get(), evrin.get()};
  const eng::Vec3 p = role->gameObject()->transform().position();
  for (int i = 0; i < 4; ++i) {
    if (!may[i] || !advisers[i]) continue;
    const eng::Vec3 a = advisers[i]->transform().position();
    const float dx = p.x - a.x, dy = p.y - a.y;
    // Only x and y count, and the limit itself is outside: offsets 0.6 and 0.7 give 0.85 and start
    // the lesson, 0.8 and 0.6 give 1.0 and do not. When two advisers are in reach, the lower
    // number wins.
    if (dx * dx + dy * dy < 1.0f) return i;
  }
  return -1;
}

void GuideMap::Update() {
  if (guiding || entering_ || !InCamp()) return;
  const int adviser = AdviserToStart();
  if (adviser < 0) return;
  guiding = true;  // before any wait: no later frame starts a second conversation
  Converse(adviser).Forget("tutorial conversation");
}

eng::Task<void> GuideMap::Converse(int adviser) {
  eng::GameObject* advisers[4] = {brask.get(), corwen.get(), dolmar.get(), evrin.get()};
  auto actor = advisers[adviser] ? advisers[adviser]->ref() : eng::Ref<eng::GameObject>();
  TalkBox* box = actor.get() ? ActorTalkBox(actor.get()) : nullptr;
  auto bubble = box ? box->gameObject()->ref() : eng::Ref<eng::GameObject>();
  if (auto* b = bubble.get()) b->SetActive(true);
  // Taking the joystick away does not by itself stop the leader, so the direction is set to zero
  // as well.
  UI::SetSceneJoystick(false);
  if (auto* r = player.get()) r->Dir({0, 0});
  static const char* names[4] = {"brask", "corwen", "dolmar", "evrin"};
  eng::Log::Info(std::string("tutorial: talking to ") + names[adviser]);
  // Without a talk box the line is skipped and the lesson follows at once.
  if (box) co_await box->Say(Lines()[(size_t)adviser], false, true, true, 1);
  if (auto* b = bubble.get()) b->SetActive(false);
  auto* controller = guideController.get();
  auto* ui = SceneUI();
  switch (adviser) {
    case 0:
      // Only a lesson from its start: a resumed one would take off the weapon the leader was given.
      if (auto* s = Storage(); s && ValueOf(s->TrainGuideIndex()) == 0) UnDressWeapon();
      // The window has to be loaded first, because RunSequence looks it up by name and returns
      // when it is not there.
      if (ui) ui->LoadUI<UI::UIBase>("StorageUI");
      if (controller) co_await controller->StartEquipTrainGuide();
      UI::SetSceneJoystick(true);
      break;
    case 1:
      UI::SetSceneJoystick(true);
      // When the configuration has no such window, OpenCounterLesson finds none and tells the
      // lesson on a page instead.
      if (ui && Config::GameConfig::Instance().HasUI("GuideUI")) ui->LoadUI<UI::UIBase>("GuideUI");
      // The index becomes 1 only after the lesson has ended with true; from then on AdviserToStart
      // passes this adviser over.
      if (controller && co_await controller->StartArmyGuide())
        if (auto* s = Storage())
          if (auto* i = s->ArmyGuideIndex()) i->value(1);
      UI::SetSceneJoystick(true);
      break;
    case 2:
      UI::SetSceneJoystick(true);
      if (ui && Config::GameConfig::Instance().HasUI("GuideUI")) ui->LoadUI<UI::UIBase>("GuideUI");
      if (controller && co_await controller->StartGeneralGuide())
        if (auto* s = Storage())
          if (auto* i = s->GeneralGuideIndex()) i->value(1);
      break;
    default:
      if (ui) ui->LoadUI<UI::UIBase>("StorageUI");
      if (controller) co_await controller->StartStorageGuide();
      UI::SetSceneJoystick(true);
      break;
  }
  // Released after the lesson's wait in every branch, so Update can pick the next adviser.
  guiding = false;
  eng::Log::Info(std::string("tutorial: lesson of ") + names[adviser] + " over");
}

void GuideMap::UnDressWeapon() {
  auto* role = player.get();
  auto* look = role ? role->character : nullptr;
  if (!look) return;
  using LayeredSprite::EquipmentPart;
  using LayeredSprite::WeaponType;
  // Stays empty for a weapon type with no slot to clear, and then neither the look nor the saved
  // data is touched.
  std::optional<EquipmentPart> part;
  switch (look->GetWeaponType()) {
    case WeaponType::Melee1H: part = EquipmentPart::MeleeWeapon1H; break;
    case WeaponType::Melee2H: part = EquipmentPart::MeleeWeapon2H; break;
    case WeaponType::MeleePaired: part = EquipmentPart::MeleeWeaponPaired; break;
    case WeaponType::Bow: part = EquipmentPart::Bow; break;
    case WeaponType::Firearms1H: part = EquipmentPart::Firearm1H; break;
    case WeaponType::Firearms2H: part = EquipmentPart::Firearm2H; break;
    case WeaponType::FirearmsPaired: part = EquipmentPart::Firearm1H; break;
    default: break;  // supplies: nothing to take off, the look stays as it is
  }
  if (!part) return;
  look->UnDressEquip(*part);
  if (auto* s = Storage())
    if (auto& info = s->playerData().playerCharacterInfo) {
      // The changed look is written to the leader's record and saved, so the weapon is also gone
      // when the look is next built from that record.
      info->path = look->ToJson();
      info->Save();
    }
}

void GuideMap::OnDestroy() {
  // EnterWalk gives the joystick back only at its end, so a camp destroyed during the walk or its
  // pages has to do it here.
  if (entering_) UI::SetSceneJoystick(true);
}

}  // namespace GameScripts::Game::Plot
