/*
 * Fills the camp with soldiers, generals, shouts, noises and short dialogues drawn from the stored
 * roster and squads. BuildAmbience wires an inactive object tree and then activates it;
 * AtmosphereGroup's Refresh recycles the pooled figures, hands general i and squad i to group i,
 * and starts at most one new dialogue. Each group's Setup clears its old figures at once and makes
 * the new ones a frame later, guarded by a serial so that a newer Setup wins. Dialogues run as a
 * loop that checks a generation counter and trigger flags, so they pause, resume or end without
 * being stopped from outside. RegisterAmbience has to supply the templates before the groups spawn
 * figures from them.
 */
#include "camp/main/Ambience.h"

#include <algorithm>
#include <cmath>

#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/rig/Character.h"
#include "battle/rig/Firearm.h"
#include "battle/unit/Role.h"
#include "camp/main/MainScene.h"
#include "data/managers/GameData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Font.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "foundation/tools/ObjectTools.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/ObjectPool.h"
#include "foundation/Tags.h"
#include "foundation/components/Arrangements.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/tools/RandomTools.h"
#include "foundation/tools/SkeletalTools.h"
#include "foundation/ui/UIManager.h"
#include "story/TalkBox.h"

namespace GameScripts::Scene::MainSceneComp {
using Game::TalkBox;
using GState = UI::Components::GeneralCharacterInfo::State;

AtmosphereGroup* AtmosphereGroup::Instance = nullptr;

namespace {
// Null while the global script or the player's data is absent, so callers have to test the result.
GameData::StorageDataManager* Storage() {
  auto* g = GlobalScript::Instance();
  if (!g || !g->playerGameData) return nullptr;
  return g->playerGameData->storageDataManager.get();
}

eng::GameObject* PlayerObject() {
  auto* scene = MainScene::Current();
  auto* role = scene ? scene->playerRole.get() : nullptr;
  return role ? role->gameObject() : nullptr;
}

// Squared distance between the player's local position and a point's.
float PlayerDistance2(const eng::GameObject* go) {
  auto* p = PlayerObject();
  // With no player or no point the result is 1e6, which DistanceVolume turns into 0.000001:
  // practically silence rather than full volume.
  if (!p || !go) return 1e6f;
  eng::Vec3 a = p->transform().localPosition, b = go->transform().position();
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

Managers::SoundManager* Sound() {
  auto* g = GlobalScript::Instance();
  return g ? g->soundManager.get() : nullptr;
}

Managers::SoundManager::ClipPtr Clip(const std::string& name) {
  auto* sm = Sound();
  return sm ? sm->GetClip(name) : nullptr;
}

void Play(const Managers::SoundManager::ClipPtr& clip, float volume) {
  if (auto* sm = Sound(); sm && clip) sm->PlayAudio(clip, volume, false);
}

// Climbs from the collider's object through its parents, so a collider on a child of the player
// counts as the player too.
bool IsPlayer(eng::Collider2D* c) {
  for (auto* go = c ? c->gameObject() : nullptr; go; go = go->parent())
    if (go->tag == Tags::PLAYER) return true;
  return false;
}

void ScaleX(eng::GameObject* go, float factor) {
  if (go) go->transform().localScale.x *= factor;
}

eng::GameObject* TalkBoxObject(eng::GameObject* member) {
  if (!member) return nullptr;
  auto* box = member->GetComponentInChildren<TalkBox>(true);
  return box ? box->gameObject() : nullptr;
}

const std::vector<std::string> kShouts = {
    "今天的饭管饱吗？", "练完这一套就开饭！", "听说隔壁营寨发了双饷……", "主公威武！", "我的枪头又钝了",
    "谁偷了我的馒头？", "站岗站得腿都麻了", "等我立了功就回家娶媳妇", "这口锅比我岁数都大", "嘿！哈！嘿！哈！",
    "军师说今晚有雨", "一二一，一二一",
};
}  // namespace

// The inverse square gives full volume up to one unit away: two units (d2 = 4) give 0.25, three
// units (d2 = 9) about 0.11.
float DistanceVolume(float d2) {
  if (!(d2 > 1.f)) return 1.f;  // at the ring (and for a NaN) the full volume, never infinite
  return std::clamp(1.f / d2, 0.f, 1.f);
}

// ---- AtmosphereGeneral
bool AtmosphereGeneral::Show(const GeneralPtr& g) {
  // A null general is the normal way to empty a slot; Refresh passes null for slots beyond the
  // number of resting generals.
  if (!g) {
    gameObject()->SetActive(false);
    return false;
  }
  gameObject()->SetActive(true);
  if (auto* s = skel.get()) {
    Tools::SkeletalTools::Setup(s, g->path);
    if (s->state()) s->state()->SetAnimation("idle", true);
  }
  // Writes to the first TextMesh found below the slot, which GeneralSlot creates with an empty
  // text for this purpose.
  if (auto* label = gameObject()->GetComponentInChildren<eng::TextMesh>(true)) label->text = g->name;
  return true;
}

// ---- AtmosphereMember
void AtmosphereMember::Dress(const std::string& look) {
  // An empty look leaves the rig as it is, so a pooled figure then keeps whatever it wore before.
  if (auto* c = character.get(); c && !look.empty()) c->FromJson(look);
}

// ---- RandomTalker
void RandomTalker::Awake() {
  interval = (float)intervalRange.Draw();
  // The stock lines fill in only when no contents were set before Awake.
  if (contents.empty()) contents = kShouts;
}

void RandomTalker::Update() {
  float now = eng::Time::timeSinceLevelLoad();
  // lastShowTime starts at 0 and the clock counts from the level's load, so a talker enabled later
  // than its first interval shouts on its first update.
  if (now - lastShowTime < interval) return;
  lastShowTime = now;
  float lo = (float)intervalRange.min, hi = (float)intervalRange.max;
  // A new wait is drawn evenly after each shout: with the range 4 to 9 and a draw of 0.5 it is 6.5
  // seconds. The max keeps a reversed range at its lower end.
  interval = lo + eng::Random::Value() * std::max(0.f, hi - lo);
  Shout();
}

eng::TextMesh* RandomTalker::Shout() {
  // Without a root the shout hangs on the talker's own object.
  auto* parent = root.get() ? root.get() : gameObject();
  if (contents.empty()) return nullptr;
  auto* go = eng::GameObject::Create("shout", parent);
  go->transform().localPosition = {0, 0, 0};
  auto* t = go->AddComponent<eng::TextMesh>();
  // The index relies on Range leaving out its upper bound; the empty list has already returned
  // above.
  t->text = contents[(size_t)eng::Random::Range(0, (int)contents.size())];
  t->fontSize = 26;
  t->characterSize = 0.01f;
  t->bold = true;
  t->color = eng::Color::Rgb(0xfb, 0xf3, 0xdf);
  t->sortingLayerName = "Front";
  t->sortingOrder = 30;
  // A dark copy just behind keeps the line legible over grass, tents and heads.
  auto* shadowGo = eng::GameObject::Create("shadow", go);
  shadowGo->transform().localPosition = {0.025f, -0.025f, 0};
  auto* shadow = shadowGo->AddComponent<eng::TextMesh>();
  shadow->text = t->text;
  shadow->fontSize = t->fontSize;
  shadow->characterSize = t->characterSize;
  shadow->bold = true;
  shadow->color = eng::Color::Rgb(0x3b, 0x2a, 0x1e);
  shadow->sortingLayerName = t->sortingLayerName;
  // One order lower than the text, 29 against 30, so the copy is drawn behind it. Being a child,
  // it also moves and disappears with the shout.
  shadow->sortingOrder = t->sortingOrder - 1;
  float d = (float)Tools::RandomTools::RandomDir();
  // The tween ends about 3.35 seconds later, when the object may already be gone with its group,
  // so the callback holds a Ref and tests it instead of keeping the raw pointer.
  eng::Ref<eng::GameObject> ref = go->ref();
  eng::DoLocalMove(go, eng::Vec3{d * 0.5f, 1, 0}, 0.35f)
      ->SetDelay(3.f)
      .OnComplete([ref] {
        if (auto* g = ref.get()) eng::GameObject::Destroy(g);
      });
  return t;
}

// ---- FaceAutoSetter
void FaceAutoSetter::Awake() {
  // Remembers which way the figure was mirrored at the start; Update flips relative to this sign.
  // A scale of 0 counts as unmirrored.
  originDir = gameObject()->transform().localScale.x < 0 ? -1.f : 1.f;
  auto p = gameObject()->transform().localPosition;
  lastPos = {p.x, p.y};
}

// The walk pose is set once and stays on during the pauses between two walks.
void FaceAutoSetter::Start() {
  if (auto* c = character.get())
    if (auto* look = c->GetComponent<Game::Character::LayeredSpriteCharacter>())
      look->State(Game::Character::CharacterState::Walk);
}

// Without a box the figure stores the empty area and does not begin to wander.
void FaceAutoSetter::Open(eng::BoxCollider2D* box) {
  wanderArea = eng::Ref<eng::BoxCollider2D>(box);
  if (!box) return;
  // Picks an even random point around the box's centre plus its offset. For the 5.0 by 1.2 yard
  // that is up to 2.5 units to either side and 0.6 up or down. Only the size is used, so the
  // collider itself may be disabled.
  auto pick = [box] {
    eng::Vec3 c = box->gameObject()->transform().position();
    return eng::Vec2{c.x + box->offset.x + (eng::Random::Value() - 0.5f) * box->size.x,
                     c.y + box->offset.y + (eng::Random::Value() - 0.5f) * box->size.y};
  };
  eng::Vec2 start = pick();
  gameObject()->transform().setPosition({start.x, start.y, 0});
  auto p = gameObject()->transform().localPosition;
  // Takes the new place as the last one, so that the jump to the start is not read as a step and
  // does not turn the figure.
  lastPos = {p.x, p.y};
  target_ = pick();
  wandering_ = true;
}

void FaceAutoSetter::Update() {
  auto& tr = gameObject()->transform();
  if (wandering_) {
    auto* box = wanderArea.get();
    // While a pause runs down the figure stands still; the facing code below still runs but finds
    // no movement.
    if (pause_ > 0) {
      pause_ -= eng::Time::deltaTime();
    } else if (box) {
      eng::Vec3 p = tr.position();
      eng::Vec2 d{target_.x - p.x, target_.y - p.y};
      float len = std::sqrt(d.x * d.x + d.y * d.y);
      // Walks 1.1 units a second whatever the frame rate: at 0.02 seconds a frame the step is
      // 0.022 units.
      float step = 1.1f * eng::Time::deltaTime();
      // Landing exactly on the target when it is within one step prevents overshooting and
      // trembling around it, and keeps a length of 0 away from the division below.
      if (len <= step) {
        tr.setPosition({target_.x, target_.y, p.z});
        eng::Vec3 c = box->gameObject()->transform().position();
        target_ = {c.x + box->offset.x + (eng::Random::Value() - 0.5f) * box->size.x,
                   c.y + box->offset.y + (eng::Random::Value() - 0.5f) * box->size.y};
        // Rests between 0.5 and 2 seconds before setting out for the new target.
        pause_ = 0.5f + eng::Random::Value() * 1.5f;
      } else {
        tr.setPosition({p.x + d.x / len * step, p.y + d.y / len * step, p.z});
      }
    }
  }
  auto lp = tr.localPosition;
  // Tiny or purely vertical movement keeps the present facing, so the figure does not flicker
  // while it stands or walks straight up or down.
  if (std::fabs(lp.x - lastPos.x) > 1e-5f) {
    // Moving left gives the opposite of the original sign, moving right the original one. The
    // absolute value keeps the figure's size, so only the direction changes.
    float sign = lp.x < lastPos.x ? -originDir : originDir;
    tr.localScale.x = sign * std::fabs(tr.localScale.x);
    if (auto* t = talkBox.get()) t->transform().localScale.x = sign * std::fabs(t->transform().localScale.x);
  }
  lastPos = {lp.x, lp.y};
}

// ---- ArmyTalks
void ArmyTalks::Setup(std::vector<TalkBox*> roles, const std::vector<GameConst::Dialogue>& t,
                      const std::vector<int>& idx, std::function<void()> remove) {
  // A set-up with fewer than two speakers or an unusable first index returns before anything
  // changes, so a dialogue already running goes on untouched.
  if (roles.size() < 2) return;
  if (idx.empty() || idx[0] < 0 || idx[0] >= (int)t.size()) return;
  roleControllers.clear();
  for (auto* r : roles) roleControllers.push_back(eng::Ref<TalkBox>(r));
  talks = t;
  indexes = idx;
  removeFunc = std::move(remove);
  // The dialogue is copied out here, before removeFunc changes the stored order below, so that
  // change cannot alter the lines about to be spoken.
  currentTalks = talks[(size_t)indexes[0]];
  currentTalksIndex = 0;
  if (removeFunc) removeFunc();  // the talk is used up as it starts
  // Raising the generation makes an older loop stop at its next check. The new loop must take its
  // number after this: if the counter goes from 3 to 4, the old loop still holds 3 and ends, while
  // the new one runs with 4.
  Cancel();
  int gen = generation_;
  Run(gen).Forget("camp talk");
}

// A scene or UI manager that does not exist counts as no open layer, so the talk may play.
bool ArmyTalks::CanPlay() const {
  if (!playEntered || playNeared) return false;
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  return !(ui && ui->HasFrontLayer());
}

// Only hides the bubbles; the loop and its place in the dialogue are left alone, so the talk can
// go on afterwards.
void ArmyTalks::HideAll() {
  for (auto& r : roleControllers)
    if (auto* b = r.get(); b && b->gameObject()->activeSelf()) b->gameObject()->SetActive(false);
}

eng::Task<void> ArmyTalks::Run(int gen) {
  running_ = gen;
  runningActive_ = true;
  while (gen == generation_) {
    // While the player is out of range or a screen is open, the loop looks again once a second. A
    // talk can therefore start up to a second after the player arrives.
    if (!CanPlay() || currentTalks.empty()) {
      co_await eng::DelayMs(1000);
      continue;
    }
    if (currentTalksIndex >= (int)currentTalks.size()) currentTalksIndex = 0;
    const auto& line = currentTalks[(size_t)currentTalksIndex];
    // Keeps a line's speaker within the list: with two speakers, index 5 becomes 1 and a negative
    // one becomes 0.
    int who = std::clamp(line.targetIndex, 0, (int)roleControllers.size() - 1);
    auto* box = roleControllers[(size_t)who].get();
    // A speaker whose bubble no longer exists ends the whole dialogue, since its lines could not
    // be shown.
    if (!box) break;
    box->gameObject()->SetActive(true);
    co_await box->Say(line.content, false, true, true, 4);
    // Saying a line takes time, and a new Setup or OnDisable may have raised the generation
    // meanwhile. This loop then leaves without touching the bubbles, which a newer loop may
    // already be using.
    if (gen != generation_) break;
    // The Ref is read again because the bubble may have been destroyed during the wait.
    if (auto* b = roleControllers[(size_t)who].get()) b->gameObject()->SetActive(false);
    if (++currentTalksIndex >= (int)currentTalks.size()) {
      currentTalksIndex = 0;
      // Cancelling after the last line ends the loop at its next condition, so a dialogue plays
      // once per Setup and does not start over when the player returns.
      Cancel();
    }
  }
  // Only the loop that started last may clear the flag; an older one waking up late must not make
  // Running report false for its successor.
  if (running_ == gen) runningActive_ = false;
}

void ArmyTalks::OnTriggerEnter2D(eng::Collider2D* other) {
  // Entries while the player already counts as near are ignored, so a second player collider does
  // not repeat the log line.
  if (!IsPlayer(other) || playNeared) return;
  playNeared = true;
  eng::Log::Info("camp talk: the player is by the speakers of " + gameObject()->name);
  HideAll();
}

void ArmyTalks::OnTriggerExit2D(eng::Collider2D* other) {
  // Clearing the flag is enough: the waiting loop finds it at its next check and goes on with the
  // line it had reached.
  if (IsPlayer(other)) playNeared = false;
}

void ArmyTalks::Update() {
  // Any open screen (an unloaded page that was not destroyed does not count) hides the bubbles.
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  if (ui && ui->HasFrontLayer()) HideAll();
}

void AreaRelay::OnTriggerEnter2D(eng::Collider2D* other) {
  auto* t = talks.get();
  // Once the player is inside, further entries are dropped, which keeps the log to one line per
  // visit.
  if (!t || !IsPlayer(other) || t->playEntered) return;
  eng::Log::Info("camp talk: the player comes within hearing of " + t->gameObject()->name);
  t->OnEntered(true);
}
void AreaRelay::OnTriggerExit2D(eng::Collider2D* other) {
  if (auto* t = talks.get(); t && IsPlayer(other)) t->OnEntered(false);
}

// ---- groups
void GroupBase::Setup(const GeneralPtr& g, const ArmyPtr& army) {
  // Raised before the early return below, so that even a set-up without a general makes a pending
  // NextFrame from the previous one drop its work.
  ++setupSerial_;
  // Forgets the references only; the figures themselves go back to the pool in
  // AtmosphereGroup::Refresh.
  spawned.clear();
  auto* slot = general.get();
  // Returning here ends just the shared part. The derived Setup carries on and still makes figures
  // if the squad has soldiers.
  if (!g) {
    if (slot) slot->gameObject()->SetActive(false);
    return;
  }
  if (slot) slot->Show(g);
  // Talker creates the shouting disabled, so a group begins to shout only here, once it has a
  // general and a squad that is not empty.
  if (auto* rt = randomTalker.get()) rt->setEnabled(army && army->ArmyCount() > 0);
}

void GroupBase::NextFrame(const ArmyPtr& army, std::function<void(int, const std::string&)> f) {
  if (!army || army->ArmyCount() <= 0) return;
  int serial = setupSerial_;
  // The count and the look are copied now, so the work on the next frame does not depend on the
  // army record staying alive or unchanged.
  int n = army->ArmyCount();
  std::string look = army->path;
  eng::Ref<GroupBase> self(this);
  // Everything is passed as a parameter because the coroutine stores its parameters in its own
  // frame. Captures would live in the lambda object, a temporary that is gone by the time the
  // coroutine resumes.
  [](eng::Ref<GroupBase> self, int serial, int n, std::string look,
     std::function<void(int, const std::string&)> f) -> eng::Task<void> {
    co_await eng::NextFrame();
    auto* me = self.get();
    // The callbacks capture the group's raw pointer, so they may run only after this test has
    // shown that the group still exists.
    if (!me || me->setupSerial_ != serial) co_return;  // a newer set-up came first
    f(n, look);
  }(self, serial, n, look, std::move(f))
      .BindTo(gameObject())
      .Forget("camp group");
}

eng::GameObject* GroupBase::NewMember(eng::GameObject* parent, const std::string& look, int face) {
  auto& cfg = Config::GameConfig::Instance();
  auto* go = ObjectPool::Spawn(cfg.atmosphereMember, parent);
  if (!go) return nullptr;
  // Kept inactive while it is dressed and turned, and shown only when finished.
  go->SetActive(false);
  if (auto* m = go->GetComponent<AtmosphereMember>()) {
    m->Dress(look);
    if (auto* n = m->nearyTalker.get()) n->SetActive(false);
  }
  // Pooled figures may come back mirrored, so the sign is set from the absolute value. Multiplying
  // by face alone would turn a figure at -1 with face -1 the wrong way round.
  go->transform().localScale.x = std::fabs(go->transform().localScale.x) * (float)face;
  if (auto* box = TalkBoxObject(go)) {
    // The bubble lies inside the mirrored figure, so it gets the same sign again: -1 times -1 is
    // 1, and its text reads the right way round.
    box->transform().localScale.x = std::fabs(box->transform().localScale.x) * (float)face;
    box->SetActive(false);
  }
  go->SetActive(true);
  spawned.push_back(go->ref());
  return go;
}

void DutyGroup::Setup(const GeneralPtr& g, const ArmyPtr& army) {
  GroupBase::Setup(g, army);
  if (auto* l = left.get()) l->Clear();
  if (auto* r = right.get()) r->Clear();
  NextFrame(army, [this](int n, const std::string& look) {
    auto* l = left.get();
    auto* r = right.get();
    // The left side takes the odd soldiers and the right side the even ones, so the first soldier
    // always stands on the right. Five soldiers give two on the left and three on the right, as
    // far as each layout has room; a single one leaves the left side empty and the guards without
    // a partner to talk to.
    for (int i = 1; l && i < n && l->HasRest(); i += 2) l->Add(NewMember(l->root.get(), look, l->face), false);
    for (int i = 0; r && i < n && r->HasRest(); i += 2) r->Add(NewMember(r->root.get(), look, r->face), false);
    if (l) l->Aligin();
    if (r) r->Aligin();
  });
}

void EatingGroup::Setup(const GeneralPtr& g, const ArmyPtr& army) {
  GroupBase::Setup(g, army);
  volume = DistanceVolume(PlayerDistance2(arounder.get() ? arounder->gameObject() : gameObject()));
  if (auto clip = Clip(audioClip)) Play(clip, volume);
  if (auto* a = arounder.get())
    if (auto* r = a->root.get()) Tools::ObjectTools::RemoveAllChildren(r->transform(), true);
  NextFrame(army, [this](int n, const std::string& look) {
    auto* a = arounder.get();
    if (!a) return;
    // One figure stands for two soldiers and at most twenty are counted: seven soldiers give four
    // figures, twenty or more give ten.
    int eaters = std::min(20, n);
    for (int i = 0; i < eaters; i += 2) a->Add(NewMember(a->root.get(), look, 1));
    a->Assign();
    // Runs after Assign because it needs the final positions. Figures right of the centre are
    // mirrored and those on the left keep the positive scale from NewMember, so both halves look
    // inwards; one exactly at 0 stays as it is.
    if (auto* r = a->root.get())
      for (auto& ch : r->children()) {
        float x = ch->transform().localPosition.x;
        float sign = x > 0 ? 1.f : x < 0 ? -1.f : 0.f;
        if (sign != 0) ch->transform().localScale.x = -sign * ch->transform().localScale.x;
      }
    // The general joins the ring only if Setup has shown one; a hidden slot is not placed.
    if (auto* slot = general.get(); slot && slot->gameObject()->activeSelf()) a->SetPos(slot->gameObject(), 2, 180);
  });
}

void EatingGroup::Update() {
  auto* a = arounder.get();
  // Worked out each frame, but a clip already playing keeps the volume it started with; the new
  // value is heard from the next start.
  volume = DistanceVolume(PlayerDistance2(a ? a->gameObject() : gameObject()));
  // The clip is a one-shot: it starts again as it ends, at the volume of the moment.
  static float nextAt = 0;
  auto clip = Clip(audioClip);
  if (!clip) return;
  float now = eng::Time::unscaledTime();
  // nextAt is static, so all eating groups share one schedule and it outlives a rebuilt camp. It
  // uses unscaled time, so the noise goes on while game time is slowed or stopped.
  if (now < nextAt) return;
  // At least half a second lies between two starts, so a clip with a length of 0 does not start
  // again every frame.
  nextAt = now + std::max(0.5f, clip->length);
  Play(clip, volume);
}

void EatingGroup::OnDisable() {}

void RelaxGroup::Setup(const GeneralPtr& g, const ArmyPtr& army) {
  GroupBase::Setup(g, army);
  if (auto* r = root.get()) Tools::ObjectTools::RemoveAllChildren(r->transform(), true);
  if (!army || army->ArmyCount() <= 0) return;
  if (auto clip = Clip(audioClip)) interval = clip->length;
  NextFrame(army, [this](int n, const std::string& look) {
    auto& cfg = Config::GameConfig::Instance();
    // One walker stands for three soldiers, rounded up: seven soldiers give walkers for i = 0, 3
    // and 6.
    for (int i = 0; i < n; i += 3) {
      auto* go = ObjectPool::Spawn(cfg.atmosphereMover, root.get());
      if (!go) return;
      // The rig sits on the mover's child, so the member is searched for below the spawned object.
      if (auto* m = go->GetComponentInChildren<AtmosphereMember>(true)) m->Dress(look);
      go->SetActive(true);
      if (auto* f = go->GetComponent<FaceAutoSetter>()) f->Open(area.get());
      spawned.push_back(go->ref());
    }
  });
}

// The first phase whose limit is greater than the squad wins, so the list must be in rising order.
// With the default phases, 4 soldiers give one voice, 5 give two and 20 give three.
TrainingGroup::Phase TrainingGroup::PhaseFor(int soldiers) const {
  for (auto& p : phaseAudioCounts)
    if (p.limit > soldiers) return p;
  return currentPhase;
}

void TrainingGroup::Setup(const GeneralPtr& g, const ArmyPtr& army) {
  GroupBase::Setup(g, army);
  if (auto* l = layout.get()) l->Clear();
  NextFrame(army, [this](int n, const std::string& look) {
    auto* l = layout.get();
    if (!l) return;
    // Stops when the layout is full, so a large squad shows fewer figures than it has soldiers.
    for (int i = 0; i < n && l->HasRest(); ++i) l->Add(NewMember(l->root.get(), look, l->face), false);
    l->Aligin();
    // Uses the whole squad and not the figures that found room, so the shout grows with the real
    // strength.
    currentPhase = PhaseFor(n);
    auto members = l->MembersOf<AtmosphereMember>();
    // The first figure's weapon decides the drill for the whole group; with no figures the
    // previous type stays.
    if (!members.empty())
      if (auto* c = members[0]->character.get()) weaponAttackType = (int)c->GetWeaponAttackType();
  });
}

void TrainingGroup::Slogan() {
  auto* l = layout.get();
  float v = DistanceVolume(PlayerDistance2(l ? l->gameObject() : gameObject()));
  auto clip = Clip(audioClip);
  if (!clip) return;
  // The voices are the same clip started several times at once. Two units away the volume is 0.25,
  // so each voice plays at 0.15. Before the first phase is chosen the count is 0 and nothing
  // sounds.
  for (int i = 0; i < currentPhase.count; ++i) Play(clip, 0.6f * v);
}

void TrainingGroup::Beat(bool jab) {
  auto* l = layout.get();
  if (!l) return;
  auto members = l->MembersOf<AtmosphereMember>();
  // Only the melee drill shouts; the gun and bow drills leave the slogan out.
  switch (weaponAttackType) {
    case 0:
      Slogan();
      for (auto* m : members)
        if (auto* c = m->character.get()) jab ? c->Jab() : c->Slash();
      break;
    case 1:
      // Figures without a firearm are passed over, since the type was read from the first figure
      // only and the others are not certain to match.
      for (auto* m : members)
        if (auto* c = m->character.get(); c && c->firearm && c->firearm->Fire) {
          auto* fire = c->firearm->Fire;
          if (jab) fire->CreateBullets = false;
          // Raises all three button flags together, so the weapon sees a complete trigger pull
          // without any player input.
          fire->FireButtonDown = fire->FireButtonPressed = fire->FireButtonUp = true;
        }
      break;
    // Every other type is treated as a bow, and a jab and a slash both become the same shot.
    default:
      for (auto* m : members)
        if (auto* c = m->character.get(); c && c->bowExample) c->bowExample->Attack();
      break;
  }
}

void TrainingGroup::Jab() { Beat(true); }
void TrainingGroup::Slash() { Beat(false); }

void TrainingGroup::Update() {
  // The drill's beat: a jab, then a slash, on the drill's own clock.
  float now = eng::Time::time();
  if (now < nextBeat_) return;
  // Counted from now and not from the missed time, so a long stall is followed by one beat instead
  // of a burst. At 1.6 seconds a beat, a full jab and slash take 3.2 seconds.
  nextBeat_ = now + beatInterval;
  // An empty drill ground keeps the clock running but not the alternation, so the first figures to
  // arrive begin with a jab.
  if (layout.get() && layout->root.get() && !layout->root->children().empty()) {
    jabNext_ ? Jab() : Slash();
    jabNext_ = !jabNext_;
  }
}

// ---- AtmosphereGroup
void AtmosphereGroup::Awake() { Instance = this; }
void AtmosphereGroup::Start() { Refresh(); }
void AtmosphereGroup::OnDestroy() {
  // Cleared only by the current instance: if a new camp has already registered itself, the old
  // one's destruction must not erase it.
  if (Instance == this) Instance = nullptr;
}

void AtmosphereGroup::Refresh() {
  auto& cfg = Config::GameConfig::Instance();
  // Both pools are emptied before any group is set up, because the groups take their new figures
  // from them. This also happens before the storage test, so without storage the camp loses its
  // soldiers.
  ObjectPool::RecycleAll(cfg.atmosphereMember);
  ObjectPool::RecycleAll(cfg.atmosphereMover);
  auto* s = Storage();
  if (!s) return;
  auto& roster = s->generalData().generalCharacterInfos;
  // The roster is a reference into the storage, so the new order applies to the stored list as
  // well. Generals with the same state keep their order, which keeps the pairing with the groups
  // steady between refreshes.
  std::stable_sort(roster.begin(), roster.end(),
                   [](const GeneralPtr& a, const GeneralPtr& b) { return (int)a->state < (int)b->state; });
  auto* armies = s->armysData();
  for (size_t i = 0; i < groups.size(); ++i) {
    auto* g = groups[i].get();
    if (!g) continue;
    // Missing generals and squads are passed on as null, so a group without a partner is still set
    // up and clears what it showed before.
    GeneralPtr general = i < roster.size() ? roster[i] : nullptr;
    ArmyPtr army = armies && i < armies->armyInfos.size() ? armies->armyInfos[i] : nullptr;
    g->Setup(general, army);
  }
  std::vector<GeneralPtr> resting;
  for (auto& g : roster)
    if (g && g->state != GState::OnState) resting.push_back(g);
  // Goes through the slots and not the generals: with two resting generals and three slots the
  // third is hidden, and a fourth general simply does not appear.
  for (size_t j = 0; j < restGenerals.size(); ++j)
    if (auto* slot = restGenerals[j].get()) slot->Show(j < resting.size() ? resting[j] : nullptr);

  ArmyPtr squad1 = armies && armies->armyInfos.size() > 1 ? armies->armyInfos[1] : nullptr;
  // Two soldiers are the least that put one guard on each side, as DutyGroup fills the right side
  // first.
  bool guards = squad1 && squad1->ArmyCount() >= 2;
  // With fewer than two rest slots the generals cannot hold a talk, so the guards get it without a
  // draw; otherwise chance decides between the two.
  if (guards && (restGenerals.size() < 2 || Tools::RandomTools::RandomBool(50))) {
    eng::Ref<AtmosphereGroup> self(this);
    [](eng::Ref<AtmosphereGroup> self) -> eng::Task<void> {
      // The guards are made a frame after Setup, so their bubbles do not exist yet. The wait gives
      // them time to appear before StartDutyTalks looks for them.
      co_await eng::Delay(1.f);
      if (auto* me = self.get()) me->StartDutyTalks();
    }(self)
                                              .BindTo(gameObject())
                                              .Forget("camp guards' talk");
    return;
  }
  if (restGenerals.size() >= 2) {
    std::vector<TalkBox*> roles;
    for (auto& slot : restGenerals)
      if (auto* sl = slot.get())
        if (auto* b = sl->gameObject()->GetComponentInChildren<TalkBox>(true)) roles.push_back(b);
    eng::Log::Info("camp talk: the resting generals");
    if (auto* talks = generalArmyTalks.get())
      talks->Setup(roles, GameConst::GeneralTalks(), s->GeneralTalks(), [] {
        // The storage is looked up again, because ArmyTalks keeps this callback and a captured
        // pointer could outlive the data.
        if (auto* st = Storage()) st->RemoveGeneralTalk();
      });
  }
}

// Runs a second after Refresh, so the group, the storage and both guards are tested afresh; if one
// is missing, no talk starts.
void AtmosphereGroup::StartDutyTalks() {
  auto* duty = dutyGroup.get();
  auto* s = Storage();
  if (!duty || !s) return;
  auto* l = duty->left.get();
  auto* r = duty->right.get();
  auto first = [](Layout* layout) -> TalkBox* {
    if (!layout || !layout->root.get()) return nullptr;
    return layout->root->GetComponentInChildren<TalkBox>(true);
  };
  TalkBox* a = first(l);
  TalkBox* b = first(r);
  if (!a || !b) return;
  eng::Log::Info("camp talk: the guards");
  if (auto* talks = duty->armyTalks.get())
    talks->Setup({a, b}, GameConst::DutyTalks(), s->DutyTalks(), [] {
      if (auto* st = Storage()) st->RemoveDutyTalk();
    });
}

}  // namespace GameScripts::Scene::MainSceneComp

namespace GameScripts::Scene::Camp {
using namespace MainSceneComp;
using Game::TalkBox;

namespace {
// If building the look throws, the failure is logged and the bare child is still returned. Callers
// therefore have to test for the look component.
eng::GameObject* BuildLookChild(eng::GameObject* go, float scale) {
  auto* lookGo = eng::GameObject::Create("character", go);
  lookGo->transform().localScale = {scale, scale, 1};
  Game::Character::LayeredSpriteCharacter* look = nullptr;
  try {
    look = Game::Character::BuildLayeredLook(lookGo);
    if (look) {
      look->EnsureInit();
      look->State(Game::Character::CharacterState::Idle);
    }
  } catch (const std::exception& e) {
    eng::Log::Warn(std::string("camp figure look: ") + e.what());
  }
  return lookGo;
}

eng::GameObject* BuildMember(eng::GameObject* parent) {
  auto* go = eng::GameObject::Create("atmosphereMember", parent);
  auto* m = go->AddComponent<AtmosphereMember>();
  auto* lookGo = BuildLookChild(go, 0.72f);
  // Without a look the character stays empty, and Dress then does nothing.
  if (auto* look = lookGo->GetComponent<Game::Character::LayeredSpriteCharacter>())
    m->character = eng::Ref<LayeredSprite::Character>(look->Characer());
  auto* box = TalkBox::Create(go, 1.7f, 2.6f);
  m->talkBox = eng::Ref<TalkBox>(box);
  auto* neary = eng::GameObject::Create("nearyTalker", go);
  neary->SetActive(false);
  m->nearyTalker = neary->ref();
  return go;
}

eng::GameObject* BuildMover(eng::GameObject* parent) {
  auto* go = eng::GameObject::Create("atmosphereMover", parent);
  auto* inner = BuildMember(go);
  inner->name = "member";
  auto* f = go->AddComponent<FaceAutoSetter>();
  if (auto* m = inner->GetComponent<AtmosphereMember>()) {
    // FaceAutoSetter looks for the layered look on the rig's parent object, so that object is
    // stored here and not the rig itself.
    if (auto* c = m->character.get()) f->character = c->gameObject()->parent() ? c->gameObject()->parent()->ref() : eng::Ref<eng::GameObject>();
    // The walker turns by mirroring its root; FaceAutoSetter needs the bubble to mirror it back
    // and keep its text readable.
    if (auto* b = m->talkBox.get()) f->talkBox = b->gameObject()->ref();
  }
  return go;
}

// The cooking pot in the middle of the eating ring.
void AddPot(eng::GameObject* ring) {
  auto* go = eng::GameObject::Create("pot", ring);
  auto* r = go->AddComponent<eng::SpriteRenderer>();
  r->sprite = eng::Assets::LoadSprite("camp/pot.svg", 100, 0.5f, 0.2f);
  r->sortingLayerName = "Unit";
  r->sortingOrder = -5;
}

eng::TextMesh* Label(eng::GameObject* parent, const std::string& text, eng::Vec3 pos) {
  auto* go = eng::GameObject::Create("textName", parent);
  go->transform().localPosition = pos;
  auto* t = go->AddComponent<eng::TextMesh>();
  t->text = text;
  t->fontSize = 24;
  t->characterSize = 0.01f;
  t->bold = true;
  t->color = eng::Color::Rgb(0xfb, 0xf3, 0xdf);
  t->sortingLayerName = "Front";
  t->sortingOrder = 6;
  return t;
}

AtmosphereGeneral* GeneralSlot(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, bool talker) {
  auto* go = eng::GameObject::Create(name, parent);
  go->transform().localPosition = pos;
  auto* slot = go->AddComponent<AtmosphereGeneral>();
  auto* skelGo = eng::GameObject::Create("skel", go);
  skelGo->transform().localScale = {1.0f, 1.0f, 1};
  auto* skel = skelGo->AddComponent<eng::SkeletonAnimation>();
  skel->sortingLayerName = "Unit";
  slot->skel = eng::Ref<eng::SkeletonAnimation>(skel);
  // Stays empty until Show writes the general's name. It is created before the talk box because
  // Show takes the first TextMesh it finds.
  Label(go, "", {0, -0.3f, 0});
  if (talker) TalkBox::Create(go, 3.0f, 3.0f);
  go->SetActive(false);
  return slot;
}

Layout* MakeLayout(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, int face, int count, int groups,
                   eng::Vec2 spacing, Layout::Axis axis) {
  auto* go = eng::GameObject::Create(name, parent);
  go->transform().localPosition = pos;
  auto* l = go->AddComponent<Layout>();
  l->face = face;
  l->count = count;
  l->limitGroupCount = groups;
  l->spacing = spacing;
  l->axis = axis;
  // The layout's own object is also the parent of its figures, so clearing or searching the root
  // covers just that layout.
  l->root = go->ref();
  return l;
}

RandomTalker* Talker(eng::GameObject* group, eng::Vec3 at) {
  auto* root = eng::GameObject::Create("shouts", group);
  root->transform().localPosition = at;
  // The component sits on the group itself, while the shouts appear at the separate child placed
  // above it.
  auto* t = group->AddComponent<RandomTalker>();
  t->root = root->ref();
  t->setEnabled(false);
  return t;
}

ArmyTalks* Talks(eng::GameObject* parent, const std::string& name, eng::Vec3 pos, eng::Vec2 nearSize, eng::Vec2 wideSize) {
  auto* go = eng::GameObject::Create(name, parent);
  go->transform().localPosition = pos;
  auto* nearBox = go->AddComponent<eng::BoxCollider2D>();
  nearBox->size = nearSize;
  nearBox->isTrigger = true;
  auto* talks = go->AddComponent<ArmyTalks>();
  // The wide trigger needs its own object, so that its events reach AreaRelay while those of the
  // near box reach ArmyTalks; on one object the two areas could not be told apart.
  auto* wide = eng::GameObject::Create("enterCo", go);
  auto* wideBox = wide->AddComponent<eng::BoxCollider2D>();
  wideBox->size = wideSize;
  wideBox->isTrigger = true;
  wide->AddComponent<AreaRelay>()->talks = eng::Ref<ArmyTalks>(talks);
  talks->enterCo = eng::Ref<eng::Collider2D>(wideBox);
  return talks;
}
}  // namespace

eng::GameObject* BuildAmbience(eng::GameObject* world) {
  auto* root = eng::GameObject::Create("AtmosphereGroup", world);
  // Stays inactive until the end, so AtmosphereGroup does not refresh before its groups and slots
  // are in place.
  root->SetActive(false);
  auto* atmo = root->AddComponent<AtmosphereGroup>();

  // Squad 0: the drill in front of the training ground.
  auto* drill = eng::GameObject::Create("TrainingGroup", root);
  auto* training = drill->AddComponent<TrainingGroup>();
  training->layout = eng::Ref<Layout>(MakeLayout(drill, "layout", {1.2f, 2.5f, 0}, 1, 5, 3, {0.62f, 0.5f},
                                                 Layout::Axis::Horizontal));
  training->general = eng::Ref<AtmosphereGeneral>(GeneralSlot(drill, "general", {5.2f, 2.0f, 0}, false));
  training->randomTalker = eng::Ref<RandomTalker>(Talker(drill, {3.0f, 4.2f, 0}));

  // Squad 1: the guards at the gate, facing each other just outside its posts (the right one far
  // enough from the camp's edge that his bubble fits before it).
  auto* dutyGo = eng::GameObject::Create("DutyGroup", root);
  auto* duty = dutyGo->AddComponent<DutyGroup>();
  duty->left = eng::Ref<Layout>(MakeLayout(dutyGo, "left", {33.65f, 2.9f, 0}, 1, 1, 3, {0.5f, 0.75f}, Layout::Axis::Horizontal));
  duty->right = eng::Ref<Layout>(MakeLayout(dutyGo, "right", {36.65f, 2.9f, 0}, -1, 1, 3, {0.5f, 0.75f}, Layout::Axis::Horizontal));
  duty->general = eng::Ref<AtmosphereGeneral>(GeneralSlot(dutyGo, "general", {32.4f, 1.3f, 0}, false));
  duty->randomTalker = eng::Ref<RandomTalker>(Talker(dutyGo, {33.0f, 4.8f, 0}));
  // Within hearing from x 32 on: there the camera already rests at the camp's right edge (at 4:3 and
  // wider), so both guards and their bubbles are on screen.
  duty->armyTalks = eng::Ref<ArmyTalks>(Talks(dutyGo, "armyTalks", {35.2f, 2.2f, 0}, {1.2f, 1.6f}, {6.4f, 6.0f}));

  // Squad 2: the cooking ring.
  auto* eatGo = eng::GameObject::Create("EatingGroup", root);
  auto* eating = eatGo->AddComponent<EatingGroup>();
  auto* ring = eng::GameObject::Create("ring", eatGo);
  ring->transform().localPosition = {10.6f, 1.9f, 0};
  AddPot(ring);
  auto* arounder = ring->AddComponent<Arounder>();
  // The eaters have their own parent because EatingGroup::Setup removes all its children; the pot
  // and the general's slot hang on the ring and survive that.
  auto* eaters = eng::GameObject::Create("eaters", ring);
  arounder->root = eaters->ref();
  arounder->radius = 1.1f;
  arounder->perRotation = 36;
  arounder->increaseRadiusRatio = 0.45f;
  eating->arounder = eng::Ref<Arounder>(arounder);
  eating->general = eng::Ref<AtmosphereGeneral>(GeneralSlot(ring, "general", {0, 0, 0}, false));
  eating->randomTalker = eng::Ref<RandomTalker>(Talker(eatGo, {10.8f, 4.6f, 0}));

  // Squad 3: the soldiers at leisure, strolling in their yard.
  auto* relaxGo = eng::GameObject::Create("RelaxGroup", root);
  auto* relax = relaxGo->AddComponent<RelaxGroup>();
  auto* yard = eng::GameObject::Create("area", relaxGo);
  yard->transform().localPosition = {19.2f, 2.4f, 0};
  auto* box = yard->AddComponent<eng::BoxCollider2D>();
  box->size = {5.0f, 1.2f};
  box->isTrigger = true;
  box->setEnabled(false);  // only a box to wander in
  relax->area = eng::Ref<eng::BoxCollider2D>(box);
  // A separate parent for the walkers, since RelaxGroup::Setup empties it each time and the yard
  // and the general must remain.
  relax->root = eng::GameObject::Create("walkers", relaxGo)->ref();
  relax->general = eng::Ref<AtmosphereGeneral>(GeneralSlot(relaxGo, "general", {16.6f, 2.9f, 0}, false));
  relax->randomTalker = eng::Ref<RandomTalker>(Talker(relaxGo, {19.4f, 4.6f, 0}));

  // Refresh reads squad 1 for the guards' talk, so moving the duty group to another place here
  // means changing that index too.
  for (auto* g : std::initializer_list<GroupBase*>{training, duty, eating, relax})
    atmo->groups.push_back(eng::Ref<GroupBase>(g));
  atmo->dutyGroup = eng::Ref<DutyGroup>(duty);

  // The off-duty generals by the benches, and their talks.
  auto* rest = eng::GameObject::Create("restGenerals", root);
  const float xs[3] = {26.0f, 27.4f, 29.4f};
  for (int j = 0; j < 3; ++j)
    atmo->restGenerals.push_back(eng::Ref<AtmosphereGeneral>(
        GeneralSlot(rest, "restGeneral" + std::to_string(j), {xs[j], 3.0f, 0}, true)));
  // The near box spans x 25.6 to 29.6 and so covers all three generals, while the wide one reaches
  // from 21.6 to 33.6. The talk plays between the two and falls silent when the player steps up to
  // the benches.
  atmo->generalArmyTalks =
      eng::Ref<ArmyTalks>(Talks(rest, "generalTalks", {27.6f, 2.8f, 0}, {4.0f, 1.4f}, {12.0f, 6.0f}));
  // The generals face each other in pairs.
  if (auto* s0 = atmo->restGenerals[1].get()) s0->gameObject()->transform().localScale.x = -1;

  root->SetActive(true);
  return root;
}

void RegisterAmbience() {
  auto& cfg = Config::GameConfig::Instance();
  // The pool spawns and recycles by these same configured names, so both sides must keep using the
  // GameConfig fields.
  eng::Templates::Register(cfg.atmosphereMember, BuildMember);
  eng::Templates::Register(cfg.atmosphereMover, BuildMover);
}

}  // namespace GameScripts::Scene::Camp
