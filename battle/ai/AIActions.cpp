/*
 * Makes the moment-to-moment decisions of a unit that runs the battle AI. Each state is an action
 * that finds its unit and follow target through the shared role controller, writes directions,
 * buttons or waypoints there, and leaves by sending a named event; which state comes next is not
 * decided here. Think chooses the target and stores it on the controller, and the attack, chase
 * and retreat states then read it back. Waypoints travel the same way, through movePositions,
 * while a dash goal passes through a state machine variable. Values changed on entry, such as
 * speed and endurance, are undone on exit.
 */
#include "battle/ai/AIActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/ai/Offense.h"
#include "battle/character/BaseCharacter.h"
#include "battle/map/GameMap.h"
#include "battle/map/MapController.h"
#include "battle/scene/GameController.h"
#include "battle/scene/GameScene.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/Role.h"
#include "battle/unit/UnitIndex.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitSeams.h"
#include "data/ConstData.h"
#include "data/records/CharacterInfo.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/Layers.h"
#include "foundation/ObjectPool.h"
#include "foundation/PropertyController.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/tools/ObjectTools.h"

namespace StateMachine::Actions::AI {

using GameScripts::HasFlag;
using GameScripts::OperateButtonType;
using GameScripts::PropertyChangeType;
using GameScripts::Game::GameScene;
using GameScripts::Game::GameUnit::Role;
using GameScripts::Game::GameUnit::RoleController;
using GameScripts::Game::GameUnit::RoleBehaviour::Offense;
using eng::Vec2;
using eng::Vec3;

// The upper bound is exclusive, which Chance relies on: it compares a roll of 0 to 99 with the
// percentage, so 0 never succeeds and 100 always does.
int AIEnv::RandomInt(int lo, int hi) { return eng::Random::Range(lo, hi); }
float AIEnv::RandomRange(float lo, float hi) { return eng::Random::Range(lo, hi); }

namespace {

const GameScripts::GameData::ConstData& K() { return GameScripts::GameData::ConstData::Instance(); }

GameScripts::Game::MapController* MapCtl() {
  auto* s = GameScene::instance;
  return s ? s->mapController.get() : nullptr;
}
GameScripts::Game::GameMap* Map() {
  auto* m = MapCtl();
  return m ? m->Map.get() : nullptr;
}

// The unit's battle area: GetArea(battleCol, battleRow); the whole field without a map.
eng::Rect AreaOf(int row, int col) {
  // Callers pass battleCol first and battleRow second, so the first argument is the column
  // whatever the parameter is called; the order goes on to GetArea unchanged.
  if (auto* m = Map()) return m->GetArea(row, col).area;
  if (auto* mc = MapCtl()) return mc->area;
  return {0, 0, 1e4f, 1e4f};
}

bool BattlePaused() {
  auto* s = GameScene::instance;
  return s && s->IsPaused;
}

// Gives 0 while there is no controller or data manager, which keeps time-gated choices such as
// Maze closed.
int BattleTime() {
  auto* c = GameScripts::Game::GameController::instance;
  return (c && c->gamingDataManager) ? c->gamingDataManager->gameTime.Value() : 0;
}

// Zero counts as positive, so the result is never 0 and a unit exactly level with its target still
// gets a side.
float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
int WeaponClass(Role* r) {
  return (r && r->character) ? (int)r->character->GetWeaponAttackType() : 0;
}
// A missing unit counts as dead, so callers need no separate null test before going back to Think.
bool Dead(Role* r) { return !r || r->IsDead(); }
Vec2 Pos(Role* r) { return r->transform().position().xy(); }
Vec2 LocalPos(eng::Component* c) { return c->transform().localPosition.xy(); }
// Without a hit box, a half-unit square centred on the position stands in, so the overlap and
// clamping code still has a size to work with.
eng::Rect HitRect(Role* r) {
  if (r && r->attackJudgment && r->attackJudgment->hitBox) return r->attackJudgment->hitBox->bounds();
  Vec2 p = r ? Pos(r) : Vec2{};
  return {p.x - 0.25f, p.y - 0.25f, 0.5f, 0.5f};
}
// Tests the other unit's position as a single point; without a detect box nothing is in reach.
bool InReach(Role* self, Role* other) {
  auto* box = self->attackDetectBox;
  if (!box) return false;
  return box->OverlapPoint(Pos(other));
}
// Compares whole boxes instead of a point, so a target at the edge can touch while InReach still
// says no.
bool BoxesTouch(Role* self, Role* other) {
  if (!self->attackDetectBox) return false;
  return self->attackDetectBox->bounds().Overlaps(HitRect(other));
}
void SetOffense(RoleController* c, bool on) {
  if (!c) return;
  if (auto* o = c->gameObject()->GetComponent<Offense>()) o->setEnabled(on);
  else if (c->offense) c->offense->setEnabled(on);
}
// Drops every pressed flag at once, unlike RemoveButton, which takes a single one.
void ClearButtons(RoleController* c) { c->buttonType = OperateButtonType::None; }

void PlayLimited(const std::string& name, float volume) {
  if (auto* g = GameScripts::GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->PlayAudio(name, true, volume);
}

// Adds to (or removes from) a stat's FollowIncrease modifier.
void FollowSpeed(Role* r, int amount) {
  if (r && r->prop.moveSpeed) r->prop.moveSpeed->Add(PropertyChangeType::FollowIncrease, amount);
}
// Takes no amount, and chases and dashes share this modifier type, so each state remembers in
// _added whether it has something to remove.
void ClearFollowSpeed(Role* r) {
  if (r && r->prop.moveSpeed) r->prop.moveSpeed->Remove(PropertyChangeType::FollowIncrease);
}

}  // namespace

// ---------------------------------------------------------------- base
void AIBase::OnAwake() {
  // A "roleObject" variable takes precedence; the owner's parents are searched only when it yields
  // no controller.
  RoleController* c = nullptr;
  if (fsm().HasVariable("roleObject")) {
    if (auto* go = fsm().GetObject("roleObject")) c = go->GetComponent<RoleController>();
  }
  if (!c && owner()) c = owner()->GetComponentInParent<RoleController>();
  roleController = eng::Ref<RoleController>(c);
}

Role* AIBase::role() const {
  auto* c = roleController.get();
  return c ? c->role : nullptr;
}
Role* AIBase::target() const {
  auto* c = roleController.get();
  return c ? c->followTarget.get() : nullptr;
}

// After true the caller must return at once, because an event has already been sent. A unit
// without a hit point property never counts as dead here.
bool AIBase::BaseUpdate() {
  Role* r = role();
  if (r && r->battleComp && r->battleComp->attackProp.hp && r->battleComp->attackProp.hp->Value() == 0) {
    SendEvent("Die");
    return true;
  }
  return false;
}

void AIBase::FaceToTarget() {
  Role* t = target();
  Role* r = role();
  auto* c = roleController.get();
  if (!t || !r || !c || !r->character) return;
  // Equal x positions give 0, which faces right.
  float d = t->transform().localPosition.x - c->transform().localPosition.x;
  r->character->Face(d >= 0 ? GameScripts::Game::Character::FaceDirection::Right
                            : GameScripts::Game::Character::FaceDirection::Left);
}

namespace {

// ---------------------------------------------------------------- Think
class Think : public AIBase {
 public:
  // Scratch list that Collect empties before each search, so its raw pointers are not carried from
  // one frame's search to the next.
  std::vector<Role*> cands;

  // The choices run in order of priority and each returns after its event, so one entry sends at
  // most one. During a pause the unit just stops.
  void OnEnter() override {
    Role* r = role();
    auto* c = roleController.get();
    if (!r || !c) return;
    r->Dir({0, 0});
    if (BattlePaused()) return;
    if (BattleTime() > 10 && AIEnv::Chance(K().aiMazeProb)) {
      SendEvent("Maze");
      return;
    }
    Role* t = target();
    bool skeletal = r->CharacterInfo() &&
                    r->CharacterInfo()->type == GameScripts::UI::Components::SaveCharacterType::SkeletalCharacter;
    // The follow target can be the unit's own leader, hence the camp test before any skill is
    // considered.
    if (t && t->Camp() != r->Camp() && skeletal) {
      const std::pair<OperateButtonType, int> slots[3] = {
          {OperateButtonType::Skill1, 20}, {OperateButtonType::Skill2, 10}, {OperateButtonType::Skill3, 10}};
      const char* events[3] = {"Skill1", "Skill2", "Skill3"};
      for (int i = 0; i < 3; ++i) {
        // Each slot is rolled only if the earlier ones failed. With all three ready the real odds
        // are 20 %, then 8 % (0.8 x 10), then 7.2 % (0.8 x 0.9 x 10), leaving 64.8 % for no skill.
        if (AISkills::Ready(c, (int)slots[i].first) && AIEnv::Chance(slots[i].second)) {
          SendEvent(events[i]);
          return;
        }
      }
    }
    int dash = r->character ? r->character->DashProb() : 0;
    if (AIEnv::Chance(dash)) {
      // With a target, half the dashes take their corner from the target's position; otherwise the
      // unit's own position is used.
      Vec2 from = (t && AIEnv::Coin()) ? Pos(t) : Pos(r);
      Vec2 corner = MapCtl() ? MapCtl()->GetAcrossCorner(from) : from;
      // The goal must be stored before the event, since DashToPos reads this variable.
      fsm().SetVec2(DashToPosVar, corner);
      SendEvent("DashToPos");
      return;
    }
    // Reached only when nothing above sent an event, so buttons left over from an earlier state do
    // not stay pressed during the search.
    c->RemoveButton(OperateButtonType::Skill1);
    c->RemoveButton(OperateButtonType::Skill2);
    c->RemoveButton(OperateButtonType::Attack);
  }

  // A missing or disabled box leaves the list empty, which for the near box means the wide search
  // runs instead.
  void Collect(eng::BoxCollider2D* box, Role* r, bool lane) {
    cands.clear();
    if (!box || !box->isActiveAndEnabled()) return;
    GameScripts::Game::GameUnit::UnitIndex::EnemiesIn(box->bounds(), r->Camp(), cands);
    if (lane) std::erase_if(cands, [r](Role* o) { return o->battleCol != r->battleCol; });
    if (lane) {
      int row = r->battleRow;
      // Orders by row distance and keeps the index order for ties. From row 2, candidates in rows
      // 5, 1 and 2 have distances 3, 1 and 0 and come out as 2, 1, 5.
      std::stable_sort(cands.begin(), cands.end(), [row](Role* a, Role* b) {
        return std::abs(row - a->battleRow) < std::abs(row - b->battleRow);
      });
    }
  }

  void OnUpdate() override {
    if (BaseUpdate()) return;
    if (BattlePaused()) return;
    Role* r = role();
    auto* c = roleController.get();
    if (!r || !c) return;
    Collect(r->highPriorityVisualDetectBox, r, true);
    if (cands.empty()) Collect(r->visualDetectBox, r, false);
    if (!cands.empty()) {
      Role* nearest = nullptr;
      Vec2 me = Pos(r);
      for (Role* o : cands) {
        // The first candidate in reach ends the scan, even if a nearer one was already noted; the
        // row ordering therefore decides who is attacked.
        if (InReach(r, o)) {
          c->SetupFollowTarget(o);
          SendEvent("Attack");
          return;
        }
        if (!nearest) {
          nearest = o;
        } else {
          Vec2 hb = HitRect(nearest).center();
          if (GameScripts::Tools::ObjectTools::DistanceSqrt(Pos(o), me) <
              GameScripts::Tools::ObjectTools::DistanceSqrt(me, hb))
            nearest = o;
        }
      }
      SetOffense(c, false);
      c->SetupFollowTarget(nearest);
      // Taking over the target's row changes which area AreaOf returns for this unit and how its
      // next lane search is sorted.
      r->battleRow = nearest->battleRow;
      SendEvent(r->IsFarWeapon() ? "Steer" : "Follow");
      return;
    }
    auto* scene = GameScene::instance;
    if (scene && scene->IsAdventureRun()) {
      // Other camps stop here in an adventure run, so they are not sent back to their battle area.
      if (r->Camp() != 0) return;
      auto roots = scene->campRoots();
      if (!roots.empty() && roots[0]) {
        for (auto& ch : roots[0]->children()) {
          Role* lead = ch->GetComponent<Role>();
          if (!lead || !lead->IsMainRole() || lead == r) continue;
          Vec2 d = LocalPos(c) - LocalPos(lead);
          // 64 is 8 units squared: an offset of (6, 6) gives 72 and starts the chase, (5, 6) gives
          // 61 and does not. A unit close enough to its leader goes on to the area check below.
          if (d.SqrLength() > 64.f) {
            SetOffense(c, false);
            c->SetupFollowTarget(lead);
            SendEvent("Follow");
            return;
          }
          break;
        }
      }
    }
    eng::Rect area = AreaOf(r->battleCol, r->battleRow);
    if (area.Contains(Pos(r))) return;
    // Old waypoints are dropped so that PathMove walks straight to this one random point inside
    // the area.
    c->movePositions.clear();
    c->movePositions.push_back({AIEnv::RandomRange(area.x, area.xMax()), AIEnv::RandomRange(area.y, area.yMax())});
    SendEvent("PathMove");
  }
};

// ---------------------------------------------------------------- Attack
class Attack : public AIBase {
 public:
  float _leaveAttackDuration = 1.5f;
  void OnEnter() override {
    Role* r = role();
    auto* c = roleController.get();
    if (!r || !c) return;
    _lastTime = eng::Time::time();
    r->Dir({0, 0});
    FaceToTarget();
    c->AddButton(OperateButtonType::Attack);
    _leaveAttackDuration = 1.5f;
    // The exclusive bound makes this 1, 2, 3 or 4 seconds; the other weapon classes draw a
    // fraction between 1.5 and 2.
    if (WeaponClass(r) == 0) _duration = (float)AIEnv::RandomInt(1, 5);
    else _duration = AIEnv::RandomRange(1.5f, 2.f);
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    Role* r = role();
    auto* c = roleController.get();
    if (!r || !c) return;
    float elapsed = eng::Time::time() - _lastTime;
    Role* t = target();
    // The 1.5 s run from entering the state, not from losing reach. Unless _duration ends first, a
    // target that steps away at 0.5 s stops the attack just after 1.5 s, and one that steps away
    // at 2 s stops it on that frame.
    bool stop = (t && elapsed > _leaveAttackDuration && !InReach(r, t)) || elapsed > _duration;
    if (!stop) return;
    ClearButtons(c);
    if (Dead(t)) {
      SendEvent("Think");
    } else if (r->IsFarWeapon()) {
      SendEvent(AIEnv::Coin() ? "FarAway" : "Steer");
    } else {
      SendEvent(BoxesTouch(r, t) ? "Steer" : "Follow");
    }
  }
  void OnExit() override {
    // Covers exits that skip the release in OnUpdate, such as "Die" from BaseUpdate.
    if (auto* c = roleController.get()) ClearButtons(c);
  }
};

// ---------------------------------------------------------------- Skill1..3
template <int Slot>
class SkillN : public AIBase {
 public:
  static constexpr OperateButtonType Flag() {
    return Slot == 1 ? OperateButtonType::Skill1 : Slot == 2 ? OperateButtonType::Skill2 : OperateButtonType::Skill3;
  }
  void OnEnter() override {
    auto* c = roleController.get();
    if (!c) return;
    // Assignment instead of AddButton, so the skill flag replaces whatever was pressed before.
    c->buttonType = Flag();
    FaceToTarget();
    // A 4 s cooldown holds slot 1 in this state for 4 s and the other slots for 1.4 s. Without a
    // slot the cooldown is 0 and the state ends as soon as time has advanced.
    _duration = AISkills::Cooldown(c, (int)Flag()) * (Slot == 1 ? 1.f : 0.35f);
    _lastTime = eng::Time::time();
    const auto& k = K();
    PlayLimited(Slot == 1 ? k.audio_skill : Slot == 2 ? k.audio_skill_wave : k.audio_skill_thunder, 0.5f);
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    if (eng::Time::time() - _lastTime > _duration) {
      SendEvent("FINISHED");
      return;
    }
    if (target()) FaceToTarget();
  }
  void OnExit() override {
    // The Skill1 flag outlives the state; it is released later, for example at the end of Think's
    // OnEnter or when Attack clears all buttons.
    if (Slot != 1)
      if (auto* c = roleController.get()) ClearButtons(c);
  }
};

// ---------------------------------------------------------------- Follow
class Follow : public AIBase {
 public:
  // Set when a ranged unit's way is blocked. While it holds, the unit heads straight for the
  // target instead of backing off, until it has come out on the other side.
  bool isFarAwayWall = false;
  float farAwayOriginDirX = 0;
  bool _added = false;

  void OnEnter() override {
    isFarAwayWall = false;
    farAwayOriginDirX = 0;
    _added = false;
    Role* r = role();
    Role* t = target();
    if (!r) return;
    // Leaving before the speed is added keeps _added false, so OnExit does not touch the modifier.
    if (!t || !t->gameObject()->activeInHierarchy() || t->IsDead()) {
      SendEvent("Think");
      return;
    }
    float ratio = Float("moveRatioAdded", 0);
    // A moveRatioAdded of 25 gives class 1 an increase of 37 (37.5 rounded down) and the others
    // 25.
    int add = WeaponClass(r) == 1 ? (int)std::floor(ratio * 1.5f) : (int)std::floor(ratio);
    FollowSpeed(r, add);
    _added = true;
  }
  void Done(Role* r, Role* t) {
    // Reaching an ally, such as the leader, must not lead into an attack, so the configured finish
    // event is kept for enemies.
    if (t->Camp() == r->Camp()) {
      SendEvent("Think");
      return;
    }
    std::string ev = EventName("finishedEvent");
    SendEvent(ev.empty() ? "FINISHED" : ev);
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    Role* r = role();
    Role* t = target();
    auto* c = roleController.get();
    if (!r || !c) return;
    if (Dead(t)) {
      SendEvent("Think");
      return;
    }
    Vec2 dir = (Pos(t) - Pos(r)).Normalized();
    r->Dir(dir);
    // From here on only class 2 continues; the others are done as soon as the boxes touch.
    if (WeaponClass(r) != 2) {
      if (BoxesTouch(r, t)) Done(r, t);
      return;
    }
    float ux = LocalPos(c).x, tx = t->transform().localPosition.x;
    float dx = std::fabs(ux - tx);
    eng::Rect box = r->attackDetectBox ? r->attackDetectBox->bounds() : eng::Rect{0, 0, 1, 1};
    float w = box.w, h = box.h;
    if (isFarAwayWall) {
      // Both values are 1 or -1, so their difference is 0 on the original side and 2 once the unit
      // has crossed over.
      if (std::fabs(Sign(ux - tx) - farAwayOriginDirX) > 1) {
        isFarAwayWall = false;
        farAwayOriginDirX = 0;
      }
    } else {
      // Closer than half the detect box's width, x is overridden while y keeps its course. On a
      // map 30 wide, a unit at 8 goes left (below 10) and one at 12 goes right.
      if (dx < w * 0.5f) {
        float mapW = MapCtl() ? MapCtl()->area.w : 1e4f;
        Vec2 d = r->Dir();
        r->Dir({ux < mapW / 3.f ? -1.f : 1.f, d.y});
      }
      auto* mc = MapCtl();
      if (mc && !mc->CanMove(r, r->Dir())) {
        isFarAwayWall = true;
        farAwayOriginDirX = Sign(ux - tx);
      }
    }
    float dy = std::fabs(LocalPos(c).y - t->transform().localPosition.y);
    // The target must be nearly level and further off than the box is wide. With a box of 4 by 2,
    // gaps of 5 across and 1 up finish the chase; 3 across does not.
    if (h > dy && dx > w) Done(r, t);
  }
  void OnExit() override {
    if (_added) ClearFollowSpeed(role());
    _added = false;
  }
};

// ---------------------------------------------------------------- FarAway
class FarAway : public AIBase {
 public:
  float _startTime = 0;
  Vec2 point;

  // Picks a point beside the target at one to 1.2 times the wanted distance, keeping the sign: -3
  // lands 3 to 3.6 units to its left before clamping. out is written even when the result is
  // false, so it counts only after true.
  bool Place(Role* r, Role* t, float d, Vec2& out) {
    eng::Rect rect = HitRect(r);
    Vec2 p = Pos(t);
    int row = Map() ? Map()->GetRow(t->transform().localPosition.y) : 0;
    // The row comes from where the target stands, the column from the unit itself.
    eng::Rect area = AreaOf(r->battleCol, row);
    float mag = std::fabs(d);
    float dd = AIEnv::RandomRange(mag, mag * 1.2f) * Sign(d);
    // If the area is narrower than the hit box, lo exceeds hi and lo wins.
    auto clampTo = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    out = {clampTo(p.x + dd, area.x + rect.w / 2, area.xMax() - rect.w / 2),
           clampTo(p.y, area.y + rect.h / 2, area.yMax() - rect.h / 2)};
    auto* mc = MapCtl();
    if (!mc) return true;
    Vec2 delta = out - rect.center();
    return mc->CanMoveRect(rect, delta);
  }
  void OnEnter() override {
    Role* r = role();
    Role* t = target();
    if (!r) return;
    if (!t) {
      SendEvent("Think");
      return;
    }
    float s = Sign(Pos(r).x - Pos(t).x);
    float a = r->attackDetectBox ? r->attackDetectBox->bounds().w : 1.f;
    // The unit's present side is tried first, then the opposite one; the short circuit keeps the
    // first point that works.
    if (!Place(r, t, s * a, point) && !Place(r, t, -s * a, point)) {
      SendEvent("FINISHED");
      return;
    }
    // The stat is in hundredths and rounded down, so 350 counts as 3. Below 100 it becomes 0, and
    // the infinite duration then switches off the time limit in OnUpdate.
    int speed = r->prop.moveSpeed ? (int)std::floor(r->prop.moveSpeed->Value() * 0.01f) : 0;
    float dist = (point - Pos(r)).Length();
    _duration = speed > 0 ? dist / (float)speed : std::numeric_limits<float>::infinity();
    _startTime = eng::Time::timeSinceLevelLoad();
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    Role* r = role();
    auto* c = roleController.get();
    if (!r || !c) return;
    if (Dead(target())) {
      SendEvent("Think");
      return;
    }
    bool reached = false;
    // Allows twice the estimated travel time: 6 units at speed 3 take 2 s, so the retreat is given
    // up after 4 s.
    if (eng::Time::timeSinceLevelLoad() - _startTime <= 2 * _duration) {
      Vec2 to = point - LocalPos(c);
      // A squared distance, so arrival means within about 1.22 units.
      if (to.SqrLength() >= 1.5f) {
        r->Dir(to.Normalized());
        return;
      }
      reached = true;
    }
    (void)reached;
    r->Dir({0, 0});
    SendEvent(AIEnv::Coin() ? "FINISHED" : "Think");
  }
};

// ---------------------------------------------------------------- dashes
// The dash hit: the dash-hit effect at pos; on the next frame its strike area hits as a crit.
void DashHit(RoleController* c, Vec3 pos) {
  if (!c || !c->role) return;
  const auto& cfg = GameScripts::Config::GameConfig::Instance();
  auto* fx = GameScripts::ObjectPool::Spawn(cfg.dashHit, nullptr, pos);
  if (!fx) return;
  // The coroutine resumes a frame later, when the unit or the effect may be gone, so it holds
  // references and checks them again.
  auto ctl = eng::Ref<RoleController>(c);
  auto fxRef = fx->ref();
  // The references are parameters, not captures, because parameters are copied into the
  // coroutine's frame, whereas captures would die with this temporary lambda at the end of the
  // statement.
  [](eng::Ref<RoleController> ctl, eng::Ref<eng::GameObject> fxRef) -> eng::Task<void> {
    co_await eng::NextFrame();
    auto* cc = ctl.get();
    auto* f = fxRef.get();
    if (!cc || !cc->role || !f) co_return;
    auto* judge = f->GetComponentInChildren<GameScripts::Game::GameUnit::AttackJudgment>(true);
    if (!judge) co_return;
    const auto& range = K().dieFlyXRange;
    float x = range.size() >= 2 ? AIEnv::RandomRange(range[0], range[1]) : 10.f;
    Role* r = cc->role;
    float face = r->character ? (float)(int)r->character->Face() : 1.f;
    GameScripts::Game::GameUnit::AttackMove mv;
    // The sideways throw follows the facing, while the absolute value keeps the height from going
    // negative.
    mv.dir = {x * face, 0, std::fabs(x * face * K().dieFlyHeightRatio)};
    mv.duration = 0.5f;
    mv.attackType = GameScripts::Game::GameUnit::AttackType::Crit;
    auto targets = judge->CheckAttack();
    r->Attack(targets, mv);
  }(ctl, fxRef).BindTo(c->gameObject()).Forget("AI.DashHit");
}

class DashBase : public AIBase {
 public:
  // The spawned light, which also marks where dash hits land; if it could not be spawned, the dash
  // deals no hits.
  eng::Ref<eng::GameObject> _mountGo;
  bool _added = false;
  // Starts what EndDash undoes: light, speed increase and endurance. A dash must call both, or the
  // unit keeps the bonus.
  void Light() {
    Role* r = role();
    if (!r) return;
    eng::GameObject* mount = r->character ? r->character->EffectMount() : r->gameObject();
    const auto& cfg = GameScripts::Config::GameConfig::Instance();
    auto* light = GameScripts::ObjectPool::Spawn(cfg.dashLight, mount, {1.2f, 0, 0});
    if (light) {
      light->transform().localScale = {1, 1, 1};
      _mountGo = light->ref();
    }
    FollowSpeed(r, Int("increaseMoveSpeed", 0));
    _added = true;
    r->isEndure = true;
  }
  void EndDash() {
    Role* r = role();
    if (r) {
      r->isEndure = false;
      if (_added) ClearFollowSpeed(r);
      r->Dir({0, 0});
    }
    _added = false;
    if (auto* l = _mountGo.get()) {
      // The hit reads the light's position, so it has to come before the light is recycled.
      DashHit(roleController.get(), l->transform().position());
      GameScripts::ObjectPool::Recycle(l);
    }
    _mountGo = nullptr;
  }
};

class Dash : public DashBase {
 public:
  void OnEnter() override {
    GameScripts::Game::GameUnit::UnitSkills::InterruptAll(roleController.get());
    Light();
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    Role* r = role();
    Role* t = target();
    if (!r) return;
    float rad = Float("attackRadius", 1.f);
    // Goes on while the target is at least attackRadius away; arriving and losing the target both
    // end the dash.
    if (t && (Pos(t) - Pos(r)).SqrLength() >= rad * rad) {
      r->Dir((Pos(t) - Pos(r)).Normalized());
    } else {
      SendEvent("FINISHED");
    }
  }
  void OnExit() override { EndDash(); }
};

class DashToPos : public DashBase {
 public:
  float _lastAttackTime = 0;
  // Initial value for the movement test, used until the first full frame stores a real position.
  Vec3 _lastPos{-1, -1, -1};
  void OnEnter() override {
    Light();
    _lastAttackTime = eng::Time::timeSinceLevelLoad();
    _lastPos = {-1, -1, -1};
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    Role* r = role();
    auto* c = roleController.get();
    if (!r || !c) return;
    Vec3 p = c->transform().position();
    // The goal Think stored serves as the default for the "target" parameter.
    Vec2 tgt = Vector2("target", fsm().GetVec2(DashToPosVar));
    float rad = Float("attackRadius", 1.f);
    Vec2 toTarget = tgt - p.xy();
    Vec3 moved = _lastPos - p;
    // As the rule reads: the dash ends as soon as the unit moved less than 2 units since the
    // previous frame (so in practice on its second frame).
    if (toTarget.SqrLength() < rad * rad || (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z) < 4.f) {
      SendEvent("FINISHED");
      return;
    }
    float now = eng::Time::timeSinceLevelLoad();
    // Strikes along the way at intervals; EndDash adds one more at the end.
    if (now - _lastAttackTime > Float("attackInterval", 0.3f)) {
      if (auto* l = _mountGo.get()) DashHit(c, l->transform().position());
      _lastAttackTime = now;
    }
    r->Dir(toTarget.Normalized());
    _lastPos = p;
  }
  void OnExit() override { EndDash(); }
};

// ---------------------------------------------------------------- walks
class PathMove : public AIBase {
 public:
  Vec2 curTargetPos;
  // Takes the front waypoint off the list. On false the event has already been sent, so the caller
  // must return.
  bool Next() {
    auto* c = roleController.get();
    if (!c || c->movePositions.empty()) {
      Finish();
      SendEvent("FINISHED");
      return false;
    }
    curTargetPos = c->movePositions.front();
    c->movePositions.erase(c->movePositions.begin());
    return true;
  }
  void OnEnter() override {
    auto* c = roleController.get();
    if (!c) return;
    if (!Next()) return;
    ClearButtons(c);
    SetOffense(c, false);
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    auto* c = roleController.get();
    Role* r = role();
    if (!c || !r) return;
    Vec2 p = c->transform().position().xy();
    // 1.5 is a squared distance, about 1.22 units. After a successful Next the direction below
    // already points at the new waypoint, so the unit does not pause between points.
    if ((curTargetPos - p).SqrLength() < 1.5f)
      if (!Next()) return;
    r->Dir((curTargetPos - p).Normalized());
  }
  void OnExit() override {
    if (Role* r = role()) r->Dir({0, 0});
  }
};

class RandomMove : public AIBase {
 public:
  // Shifts q by random noise and clamps it so that the hit box stays inside the battle area: with
  // noiseX 2, an x of 10 gives 8 to 12.
  Vec2 Wander(Role* r, Vec2 q) {
    eng::Rect area = AreaOf(r->battleCol, r->battleRow);
    eng::Rect rect = HitRect(r);
    float nx = Float("noiseX", 2.f), ny = Float("noiseY", 1.f);
    auto clampTo = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    return {clampTo(q.x + AIEnv::RandomRange(-nx, nx), area.x + rect.w / 2, area.xMax() - rect.w / 2),
            clampTo(q.y + AIEnv::RandomRange(-ny, ny), area.y + rect.h / 2, area.yMax() - rect.h / 2)};
  }
  void OnEnter() override {
    auto* c = roleController.get();
    Role* r = role();
    if (c && r) {
      c->movePositions.clear();
      Vec2 q = Wander(r, c->transform().position().xy());
      c->movePositions.push_back(q);
      int n = Int("moveCount", 1);
      // Each point wanders from the one before, so a moveCount of 3 makes a chain of three; 1 or
      // less still gives one. The points are only queued here, not walked.
      for (int i = 1; i < n; ++i) {
        q = Wander(r, q);
        c->movePositions.push_back(q);
      }
    }
    SendEvent("FINISHED");
  }
};

class Steer : public AIBase {
 public:
  void OnEnter() override {
    if (Role* r = role()) r->Dir({0, 0});
    // Drops waypoints left from an earlier walk, so a later state starts with an empty list.
    if (auto* c = roleController.get()) c->movePositions.clear();
    SendEvent("FINISHED");
  }
};

class Maze : public AIBase {
 public:
  void OnEnter() override {
    if (Role* r = role()) r->Dir({0, 0});
  }
  void OnUpdate() override {
    if (BaseUpdate()) return;
    // Repeated every frame so that a direction written in the meantime does not move the unit;
    // apart from "Die", this state sends no event.
    if (Role* r = role()) r->Dir({0, 0});
  }
};

class Escape : public AIBase {
 public:
  // Checks for death and nothing else, so the unit keeps whatever direction it had on entry.
  void OnUpdate() override { BaseUpdate(); }
};

}  // namespace

// Each factory call builds a new object, because actions keep timers, references and flags for one
// unit in their fields.
void RegisterAIActions() {
  eng::FsmActions::Register("AI.Think", [] { return std::make_unique<Think>(); });
  eng::FsmActions::Register("AI.Attack", [] { return std::make_unique<Attack>(); });
  eng::FsmActions::Register("AI.Skill1", [] { return std::make_unique<SkillN<1>>(); });
  eng::FsmActions::Register("AI.Skill2", [] { return std::make_unique<SkillN<2>>(); });
  eng::FsmActions::Register("AI.Skill3", [] { return std::make_unique<SkillN<3>>(); });
  eng::FsmActions::Register("AI.Follow", [] { return std::make_unique<Follow>(); });
  eng::FsmActions::Register("AI.FarAway", [] { return std::make_unique<FarAway>(); });
  eng::FsmActions::Register("AI.Dash", [] { return std::make_unique<Dash>(); });
  eng::FsmActions::Register("AI.DashToPos", [] { return std::make_unique<DashToPos>(); });
  eng::FsmActions::Register("AI.PathMove", [] { return std::make_unique<PathMove>(); });
  eng::FsmActions::Register("AI.RandomMove", [] { return std::make_unique<RandomMove>(); });
  eng::FsmActions::Register("AI.Steer", [] { return std::make_unique<Steer>(); });
  eng::FsmActions::Register("AI.Maze", [] { return std::make_unique<Maze>(); });
  eng::FsmActions::Register("AI.Escape", [] { return std::make_unique<Escape>(); });
  RegisterDashEffects();
}

}  // namespace StateMachine::Actions::AI
