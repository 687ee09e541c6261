/*
 * Implements the state-machine actions that stage a plot: actors speak and walk, the camera and
 * objects move, videos play and characters change their looks. Work that takes time runs in a task
 * or tween that shares a flag with its action; the action's frame step sees the flag go up and
 * sends the event. Leaving the state drops the action's hold on the flag, so a late ending reaches
 * no later state. Looks are changed on the rig and passed on as JSON to the player's storage where
 * they belong to the player.
 */
#include "story/PlotActions.h"

#include <cmath>
#include <memory>
#include <vector>

#include "battle/equip/CharacterTools.h"
#include "battle/map/GameCamera.h"
#include "battle/rig/Character.h"
#include "battle/scene/GameScene.h"
#include "battle/unit/Role.h"
#include "data/managers/GameData.h"
#include "data/tables/EquipTable.h"
#include "engine/async/Task.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/components/FlutterText.h"
#include "foundation/tools/MotionHelper.h"
#include "story/PlotActors.h"
#include "story/bubbles/RolePlot.h"

namespace GameScripts::Game::Plot {

// Returns the object's actor component, or turns a battle Role into an actor by adding one. The
// second call finds the component from the first, so nothing is added twice. Null for a null
// object or one that has neither component.
RolePlotComponent* ActorOf(eng::GameObject* go) {
  if (!go) return nullptr;
  if (auto* a = go->GetComponent<RolePlotComponent>()) return a;
  auto* role = go->GetComponent<GameUnit::Role>();
  if (!role) return nullptr;
  auto* box = ActorTalkBox(go);
  if (!box) {
    // The new bubble is also given to the role, which then holds the same bubble as the actor.
    box = TalkBox::Create(go, 3.4f, 2.8f);
    role->talkBox = box;
  }
  // Over the battle's units and their names, which would otherwise cover the line.
  auto* group = box->gameObject()->GetComponent<eng::SortingGroup>();
  // An existing group is reused, but its layer and order are overwritten either way.
  if (!group) group = box->gameObject()->AddComponent<eng::SortingGroup>();
  group->sortingLayerName = "Front";
  group->sortingOrder = 60;
  auto* actor = go->AddComponent<RolePlotComponent>();
  actor->talkBox = eng::Ref<TalkBox>(box);
  auto* look = go->AddComponent<PlotRole>();
  look->character = role->character;
  actor->plotRole = eng::Ref<PlotRole>(look);
  return actor;
}

}  // namespace GameScripts::Game::Plot

namespace GameScripts::StateMachine::Actions {
namespace {
using Game::FaceDirection;
using Game::TalkBox;
using Game::Plot::ActorOf;
using Game::Plot::PlotAni;
using Game::Plot::RolePlotComponent;

GameData::StorageDataManager* Storage() {
  auto* g = GlobalScript::Instance();
  if (!g || !g->playerGameData) return nullptr;
  return g->playerGameData->storageDataManager.get();
}

// Set by a task when the work of one entry is over; read by the state's frame step.
using DoneFlag = std::shared_ptr<bool>;
// Lives on the heap with shared ownership, so a task that outlasts its action can still write to
// it.
DoneFlag NewFlag() { return std::make_shared<bool>(false); }

// Accepts a name or a number; an unknown name or a number outside 0 to DieFront gives Idle.
// DieFront acts as the upper limit, so an enumerator placed after it would be refused here.
PlotAni AniParam(const eng::FsmAction& a, const std::string& name) {
  auto v = a.Param(name);
  if (v.type == eng::FsmType::String) return Game::Plot::ParsePlotAni(v.s).value_or(PlotAni::Idle);
  int i = v.AsInt();
  return i >= 0 && i <= (int)PlotAni::DieFront ? (PlotAni)i : PlotAni::Idle;
}

// The string "Left" and negative numbers mean left. Another string, or 0, means right.
FaceDirection FaceParam(const eng::FsmAction& a, const std::string& name) {
  auto v = a.Param(name);
  if (v.type == eng::FsmType::String) return v.s == "Left" ? FaceDirection::Left : FaceDirection::Right;
  return v.AsInt() < 0 ? FaceDirection::Left : FaceDirection::Right;
}

// Sends `event` (when set) once the flag is up; `event` empty: the state waits for other
// transitions.
class LaterAction : public eng::FsmAction {
 public:
  DoneFlag done;
  std::string event;
  // Makes a new flag on each entry, so a task left over from an earlier entry raises the old one
  // and cannot end this one. It has to run before `done` is handed to a task.
  void Arm(std::string ev) {
    done = NewFlag();
    event = std::move(ev);
  }
  void OnUpdate() override {
    if (!done || !*done) return;
    // Dropping the flag before the event is sent keeps one entry from sending twice.
    done.reset();
    if (event.empty()) return;
    Finish();
    SendEvent(event);
  }
  // This does not stop the task itself; its own copy keeps the flag alive until it is over.
  void OnExit() override { done.reset(); }
};

// ---- battle plot mode

class BeginPlot : public eng::FsmAction {
 public:
  void OnEnter() override {
    if (auto* s = Game::GameScene::instance) s->BeginPlot();
    else eng::Log::Warn("BeginPlot: no battle in state " + stateName());
    // Goes on even without a battle, so the story does not hang here.
    Finish();
    SendEvent("FINISHED");
  }
};

class EndPlot : public eng::FsmAction {
 public:
  void OnEnter() override {
    if (auto* s = Game::GameScene::instance) s->EndPlot();
    Finish();
    SendEvent("FINISHED");
  }
};

// ---- actors

class PlotBaseCom : public LaterAction {
 public:
  eng::Ref<RolePlotComponent> rolePlot;
  // Binding early is a first try only; Actor repeats it when the reference is empty.
  void OnAwake() override { Bind(); }
  RolePlotComponent* Bind() {
    rolePlot = eng::Ref<RolePlotComponent>(ActorOf(Object("rolePlotCom")));
    return rolePlot.get();
  }
  RolePlotComponent* Actor() {
    if (auto* a = rolePlot.get()) return a;
    auto* a = Bind();  // the object may have been made after the machine
    if (!a) eng::Log::Warn(typeName() + ": no actor in state " + stateName());
    return a;
  }
};

class RoleAni : public PlotBaseCom {
 public:
  float since = 0;
  void OnEnter() override {
    if (auto* a = Actor()) a->PlayAni(AniParam(*this, "ani"));
    // Measured in real time, so a changed time scale neither stretches nor shortens the wait. A
    // duration of 0 or less ends the action on entry.
    since = eng::Time::unscaledTime();
    if (Float("duration") <= 0) Send();
  }
  void OnUpdate() override {
    if (eng::Time::unscaledTime() - since >= Float("duration")) Send();
  }
  void Send() {
    // Finishes even when no event is set. This action does not use the flag of its base class, as
    // it replaces OnUpdate.
    Finish();
    if (auto ev = EventName("finishEvent"); !ev.empty()) SendEvent(ev);
  }
};

class RoleFaceTo : public PlotBaseCom {
 public:
  void OnEnter() override {
    if (auto* a = Actor()) a->FaceTo(FaceParam(*this, "face"));
    Finish();
  }
};

class TalkBoxFaceTo : public PlotBaseCom {
 public:
  void OnEnter() override {
    if (auto* box = ObjectAs<TalkBox>("talkBox")) box->FaceTo(FaceParam(*this, "face"));
    else eng::Log::Warn("TalkBoxFaceTo: no bubble in state " + stateName());
    Finish();
  }
};

class RoleMove : public PlotBaseCom {
 public:
  void OnEnter() override {
    Arm(EventName("finishedEvent"));
    auto* a = Actor();
    if (!a) return;
    // Only x and y come from the parameter; the actor keeps its own z.
    auto t = Vector3("targetPos");
    auto flag = done;
    // The coroutine takes its data as parameters, which are copied into its frame. Captures would
    // live in the temporary lambda and be gone once this statement ends, while the task still
    // runs. The result of the move is ignored, so the event follows whether or not the actor
    // arrived.
    [](eng::Task<bool> move, DoneFlag flag) -> eng::Task<void> {
      co_await move;
      *flag = true;
    }(a->MoveTo(AniParam(*this, "ani"), {t.x, t.y, a->transform().position().z}, Float("speed")), flag)
        .Forget("RoleMove");
  }
};

class RoleTalk : public PlotBaseCom {
 public:
  void OnEnter() override {
    // With finishEvent false the line is still spoken and the bubble still hides, but no event is
    // sent.
    Arm(Bool("finishEvent", true) ? "FINISHED" : "");
    auto* a = Actor();
    if (!a) return;
    eng::Ref<TalkBox> box = a->talkBox;
    if (auto* b = box.get()) b->gameObject()->SetActive(true);
    auto talk = a->Talk(WithPlayerTitle(String("content")), Bool("adapteWidth"), Bool("showBg", true), Bool("hasAni", true));
    [](eng::Task<bool> talk, eng::Ref<TalkBox> box, DoneFlag flag) -> eng::Task<void> {
      co_await talk;
      // Hides the bubble even when the state has been left meanwhile, since this task is not
      // cancelled. The Ref is read again because the bubble may have been destroyed during the
      // talk.
      if (auto* b = box.get()) b->gameObject()->SetActive(false);
      *flag = true;
    }(std::move(talk), box, done)
        .Forget("RoleTalk");
  }
};

class RoleFlutter : public eng::FsmAction {
 public:
  void OnEnter() override { Finish(); }
};

// One entry of a conversation, as it is played.
struct RoleTalkData {
  eng::Ref<RolePlotComponent> rolePlotCom;
  std::string content, flutter;
  eng::Vec2 flutterDir{1, 1};
  // The defaults stand for entries that the parameter lists do not reach.
  bool adapteWidth = false, showBg = true, hasAni = true;
  float duration = 0;
};

// The text is a child of the actor, so it moves along with it, starting 1.5 above its origin. An
// instance without a FlutterText component is removed after `seconds`.
void ShowFlutter(RolePlotComponent& actor, const std::string& text, eng::Vec2 dir, float seconds) {
  auto* go = eng::Templates::Instantiate(Config::GameConfig::Instance().flutterText, actor.gameObject());
  if (!go) return;
  go->transform().localPosition = {0, 1.5f, 0};
  if (auto* f = go->GetComponent<FlutterText>()) f->Show(WithPlayerTitle(text), dir, seconds);
  else eng::GameObject::Destroy(go, seconds);
}

// Plays the entries one after the other. The parameters are taken by value because the coroutine
// outlives the call that starts it. An entry without an actor shows nothing but still takes its
// pause.
eng::Task<void> PlayConversation(std::vector<RoleTalkData> entries, std::shared_ptr<bool> cancelled, DoneFlag done) {
  for (auto& e : entries) {
    auto* actor = e.rolePlotCom.get();
    if (actor && !e.flutter.empty()) ShowFlutter(*actor, e.flutter, e.flutterDir, 2 * e.duration);
    eng::Ref<TalkBox> box = actor ? actor->talkBox : eng::Ref<TalkBox>();
    if (actor && !e.content.empty()) {
      if (auto* b = box.get()) b->gameObject()->SetActive(true);
      co_await actor->Talk(WithPlayerTitle(e.content), e.adapteWidth, e.showBg, e.hasAni);
    }
    // The state can be left during the talk or the pause, so the token is checked after both. A
    // cancelled run returns without raising `done`.
    if (*cancelled) co_return;
    // The hold is twice the duration: 1.5 gives 3000 ms. The floating text gets the same 2 *
    // duration.
    co_await eng::DelayMs((int)std::floor(e.duration * 2000));
    if (*cancelled) co_return;
    if (auto* b = box.get()) b->gameObject()->SetActive(false);
  }
  *done = true;
}

class RoleTalks : public LaterAction {
 public:
  std::shared_ptr<bool> cancelled;
  void OnEnter() override {
    Arm("FINISHED");
    // Ends a run from an earlier entry before making a new token, so two conversations never share
    // one.
    if (cancelled) *cancelled = true;
    cancelled = std::make_shared<bool>(false);
    auto roles = List("rolePlotCom");
    auto contents = List("content"), flutters = List("flutter"), dirs = List("flutterDir"), widths = List("adapteWidth"),
         durations = List("duration"), bgs = List("showBg"), anis = List("hasAni");
    std::vector<RoleTalkData> entries;
    // The list of actors sets the number of entries; the other lists may be shorter. With 3 actors
    // and 1 content, the second and third open no bubble for speech and just wait out their
    // duration. With no actors the conversation is over at once.
    for (size_t i = 0; i < roles.size(); ++i) {
      RoleTalkData e;
      e.rolePlotCom = eng::Ref<RolePlotComponent>(ActorOf(roles[i].AsObject()));
      if (!e.rolePlotCom) eng::Log::Warn("RoleTalks: entry " + std::to_string(i) + " has no actor in " + stateName());
      auto at = [i](const std::vector<eng::FsmValue>& l) -> const eng::FsmValue* { return i < l.size() ? &l[i] : nullptr; };
      if (auto* v = at(contents)) e.content = v->AsString();
      if (auto* v = at(flutters)) e.flutter = v->AsString();
      if (auto* v = at(dirs)) e.flutterDir = v->AsVec2();
      if (auto* v = at(widths)) e.adapteWidth = v->AsBool();
      if (auto* v = at(durations)) e.duration = v->AsFloat();
      if (auto* v = at(bgs)) e.showBg = v->AsBool();
      if (auto* v = at(anis)) e.hasAni = v->AsBool();
      entries.push_back(std::move(e));
    }
    PlayConversation(std::move(entries), cancelled, done).Forget("RoleTalks");
  }
  void OnExit() override {
    // The base version has to be called as well, since it drops the flag.
    LaterAction::OnExit();
    if (cancelled) *cancelled = true;
  }
  // Covers an action destroyed while its state is still active, where OnExit may not have run.
  ~RoleTalks() override {
    if (cancelled) *cancelled = true;
  }
};

// ---- camera and movers

class MoveCameraTo : public LaterAction {
 public:
  eng::Ref<Game::GameCamera> gameCamera;
  void OnAwake() override { Bind(); }
  void Bind() {
    auto* cam = ObjectAs<Game::GameCamera>("gameCameraObject");
    // The battle's own camera is used only when the parameter is not set at all; a parameter that
    // is set but leads to no camera is not replaced.
    if (!cam && !HasParam("gameCameraObject"))
      if (auto* s = Game::GameScene::instance) cam = s->gameCamera.get();
    gameCamera = eng::Ref<Game::GameCamera>(cam);
  }
  void OnEnter() override {
    Arm("FINISHED");
    // Binds again because the battle may have been created after OnAwake.
    Bind();
    auto* cam = gameCamera.get();
    auto* target = Object("target");
    if (!cam || !target) {
      // Raising the flag lets the story go on without the camera move.
      eng::Log::Warn("MoveCameraTo: no camera or target in state " + stateName());
      *done = true;
      return;
    }
    [](eng::Task<bool> move, DoneFlag flag) -> eng::Task<void> {
      co_await move;
      *flag = true;
    }(cam->LocateTo(target->transform().position(), Float("speed")), done)
        .Forget("MoveCameraTo");
  }
};

// Tweens the object of `go` and finishes when the tween completes (at once without an object).
class GoTween : public LaterAction {
 public:
  void OnEnter() override {
    Arm("FINISHED");
    auto* go = Object("go");
    if (!go) {
      *done = true;
      return;
    }
    // The callback holds the flag and not `this`, since the tween may complete after the action is
    // gone.
    auto flag = done;
    Start(go)->OnComplete([flag] { *flag = true; });
  }
  // Must return a tween, not null: OnEnter calls OnComplete on the result directly.
  virtual eng::TweenPtr Start(eng::GameObject* go) = 0;
};

class MoveTo : public GoTween {
 public:
  eng::TweenPtr Start(eng::GameObject* go) override {
    auto to = Vector3("target");
    auto d = to - go->transform().position();
    float speed = Float("speed");
    float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The speed is turned into a duration: from (0,0,0) to (3,4,0) the distance is 5, so a speed
    // of 2 takes 2.5 s. A speed of 0 or less gives duration 0 and avoids the division.
    return eng::DoMove(go, to, speed > 0 ? dist / speed : 0);
  }
};

class Scale : public GoTween {
 public:
  eng::TweenPtr Start(eng::GameObject* go) override { return eng::DoScale(go, Vector3("target"), Float("duration")); }
};

class Fade : public LaterAction {
 public:
  void OnEnter() override {
    Arm("FINISHED");
    auto* go = Object("renObject");
    auto* sr = go ? go->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!sr) {
      eng::Log::Warn("Fade: no sprite in state " + stateName());
      // Drops the flag, so no FINISHED comes and the state waits for another transition.
      done.reset();
      return;
    }
    // DoFade receives just the end value, so the starting alpha has to be set beforehand.
    sr->color.a = Float("from");
    auto flag = done;
    eng::DoFade(sr, Float("to"), Float("duration"))->OnComplete([flag] { *flag = true; });
  }
};

class DropItem : public LaterAction {
 public:
  void OnEnter() override {
    Arm(EventName("finishedEvent"));
    auto* go = Object("item");
    if (!go) {
      *done = true;
      return;
    }
    // The item is made visible before it starts its arc to `position`. With no finishedEvent set
    // it still flies, but nothing is sent.
    go->SetActive(true);
    Tools::MotionArgs args;
    args.height = 1;
    args.duration = 1;
    auto flag = done;
    Tools::MotionHelper::TimeParabolicMove(go->transform(), Vector3("position"), args, [flag] { *flag = true; })
        .Forget("DropItem");
  }
};

// ---- pictures

std::shared_ptr<const eng::VideoClip> ClipParam(const eng::FsmAction& a, const std::string& name) {
  // Takes either a clip object held in the parameter or a string to load it by. Anything else,
  // including an empty string, gives null, which callers must test.
  auto v = a.Param(name);
  if (auto* c = std::any_cast<std::shared_ptr<const eng::VideoClip>>(&v.thing)) return *c;
  if (v.type == eng::FsmType::String && !v.s.empty()) return eng::VideoClip::Load(v.s);
  return nullptr;
}

class PlayVideo : public eng::FsmAction {
 public:
  eng::Ref<eng::VideoPlayer> player;
  void OnEnter() override {
    auto* p = ObjectAs<eng::VideoPlayer>("videoPlayer");
    player = eng::Ref<eng::VideoPlayer>(p);
    auto clip = ClipParam(*this, "clip");
    if (!p || !clip) {
      // Nothing to show: the story goes on as if the clip had ended.
      eng::Log::Warn("PlayVideo: no player or clip in state " + stateName() + ", skipped");
      Send();
      return;
    }
    p->SetClip(clip);
    p->gameObject()->SetActive(true);
    p->Play();
    eng::Log::Info("PlayVideo: " + clip->name + " (" + std::to_string((int)std::lround(clip->length)) + " s)");
  }
  void OnUpdate() override {
    auto* p = player.get();
    // A paused player is taken as the end of the clip, so pausing it from elsewhere also ends this
    // state.
    if (p && p->isPaused()) Send();
  }
  void Send() {
    auto ev = EventName("finishedEvent");
    // Without an event the action neither finishes nor sends, and the state waits for other
    // transitions.
    if (ev.empty()) return;
    Finish();
    SendEvent(ev);
  }
};

class SetupVideoClip : public eng::FsmAction {
 public:
  void OnEnter() override {
    Finish();
    auto* p = ObjectAs<eng::VideoPlayer>("videoPlayer");
    auto clip = ClipParam(*this, "videoClip");
    // Sets the clip without showing the player or starting it.
    if (p && clip) p->SetClip(clip);
  }
};

class ChangeLayerOrder : public eng::FsmAction {
 public:
  void OnEnter() override {
    Finish();
    std::string layer = String("layer");
    // The group and the renderer are independent, and either may be missing. Only the layer
    // changes, not the order within it; if an object has both a sprite and a text, just the sprite
    // is moved.
    if (auto* g = ObjectAs<eng::SortingGroup>("sortingGroup")) g->sortingLayerName = layer;
    if (auto* go = Object("ren")) {
      if (auto* sr = go->GetComponent<eng::SpriteRenderer>()) sr->sortingLayerName = layer;
      else if (auto* t = go->GetComponent<eng::TextMesh>()) t->sortingLayerName = layer;
    }
  }
};

// ---- looks

LayeredSprite::Character* Rig(const eng::FsmAction& a) {
  auto* go = a.Object("character");
  if (!go) return nullptr;
  // A rig on the object itself takes precedence over one among its children.
  if (auto* r = go->GetComponent<LayeredSprite::Character>()) return r;
  return go->GetComponentInChildren<LayeredSprite::Character>(true);
}

void StoreAsPlayerLook(const std::string& json) {
  if (auto* s = Storage()) s->ChangePlayer(json);
}

class CharacterSetter : public eng::FsmAction {
 public:
  void OnEnter() override {
    Finish();
    auto* rig = Rig(*this);
    if (!rig) return;
    std::string text = String("file");
    // The parameter is either the JSON itself, known by its leading brace, or the path of an
    // asset. If the asset cannot be read, the path stays in `text` and goes to FromJson as it is.
    if (auto path = text; !path.empty() && path.front() != '{')
      if (auto read = eng::Assets::ReadText(path)) text = *read;
    if (!rig->FromJson(text)) {
      eng::Log::Warn("CharacterSetter: the look cannot be read: " + rig->lastError());
      return;
    }
    // Reached only after the rig has accepted the text, so a look that cannot be read is not
    // stored. There is no isPlayer test here: the look is stored whichever rig was set.
    StoreAsPlayerLook(text);
  }
};

// Writes the rig out and loads it back from that same text, so what is stored equals what the rig
// was rebuilt from.
void Reload(LayeredSprite::Character& rig, bool isPlayer) {
  std::string json = rig.ToJson();
  rig.FromJson(json);
  if (isPlayer) StoreAsPlayerLook(json);
}

class DressEquip : public eng::FsmAction {
 public:
  void OnEnter() override {
    Finish();
    auto* row = AutoGenerated::EquipTable::getline(String("equipId"), String("equipType"));
    auto* rig = Rig(*this);
    // An unknown id and type pair leaves the rig as it was. The row supplies the type, the
    // parameter the id.
    if (!row) {
      eng::Log::Warn("DressEquip: no equipment " + String("equipId") + String("equipType"));
      return;
    }
    if (!rig) return;
    Tools::CharacterTools::Equip(*rig, row->type, String("equipId"));
    Reload(*rig, Bool("isPlayer"));
  }
};

class ChangeEquips : public eng::FsmAction {
 public:
  // The order matters: take off, put on, make sure of a weapon, remove weapons, then reload once
  // with the final result.
  void OnEnter() override {
    Finish();
    auto* rig = Rig(*this);
    if (!rig) return;
    using Tools::CharacterTools;
    for (auto& v : List("unDressEquipTypes")) {
      std::string type = v.AsString();
      // An unknown type name throws invalid_argument; swallowing it lets the remaining entries
      // still be taken off.
      try {
        rig->UnEquip(v.type == eng::FsmType::Int ? (LayeredSprite::EquipmentPart)v.i : CharacterTools::GetPartByString(type));
      } catch (const std::invalid_argument&) {
      }
    }
    auto ids = List("dressIds"), types = List("dressTypes");
    // An id without a matching type is equipped with an empty type string.
    for (size_t i = 0; i < ids.size(); ++i)
      CharacterTools::Equip(*rig, i < types.size() ? types[i].AsString() : "", ids[i].AsString());
    if (Bool("changeWeaponWhenNotHave")) {
      // The fallback weapon is given when the rig's weapon type is not Melee1H, even if it holds
      // something, or when it has no weapon name.
      bool oneHanded = rig->WeaponType == LayeredSprite::WeaponType::Melee1H;
      if (!oneHanded || CharacterTools::GetWeaponName(*rig).empty())
        CharacterTools::Equip(*rig, String("weaponType"), String("weaponId"));
    }
    // Runs after the fallback, so with both switches set the first and second equips come off
    // again.
    if (Bool("unDressWapon")) {
      CharacterTools::UnEquipFirstEquips(*rig);
      CharacterTools::UnEquipSecondEquips(*rig);
    }
    Reload(*rig, Bool("isPlayer"));
  }
};

template <class T>
void Reg(const char* name) {
  eng::FsmActions::Register(name, [] { return std::make_unique<T>(); });
}

}  // namespace

// Replaces each "{PlayerTitle}" with the stored title; without storage or a title the key is
// simply removed.
std::string WithPlayerTitle(std::string text) {
  static const std::string key = "{PlayerTitle}";
  size_t at = text.find(key);
  if (at == std::string::npos) return text;
  std::string title;
  if (auto* s = Storage()) title = s->playerData().title;
  // The search resumes behind the inserted title, so a title that contained the key would not be
  // expanded forever. In "Hi {PlayerTitle}!" the key is at 3; with "Sir" the next search starts at
  // 6.
  for (; at != std::string::npos; at = text.find(key, at + title.size())) text.replace(at, key.size(), title);
  return text;
}

void RegisterPlotActions() {
  Reg<BeginPlot>("BeginPlot");
  Reg<EndPlot>("EndPlot");
  Reg<RoleAni>("RoleAni");
  Reg<RoleFaceTo>("RoleFaceTo");
  Reg<TalkBoxFaceTo>("TalkBoxFaceTo");
  Reg<RoleMove>("RoleMove");
  Reg<RoleTalk>("RoleTalk");
  Reg<RoleTalks>("RoleTalks");
  Reg<RoleFlutter>("RoleFlutter");
  Reg<MoveCameraTo>("MoveCameraTo");
  Reg<MoveTo>("MoveTo");
  Reg<Scale>("Scale");
  Reg<Fade>("Fade");
  Reg<DropItem>("DropItem");
  Reg<PlayVideo>("PlayVideo");
  Reg<SetupVideoClip>("SetupVideoClip");
  Reg<ChangeLayerOrder>("ChangeLayerOrder");
  Reg<CharacterSetter>("CharacterSetter");
  Reg<DressEquip>("DressEquip");
  Reg<ChangeEquips>("ChangeEquips");
  const std::string flutter = Config::GameConfig::Instance().flutterText;
  // The check keeps a template already registered under this name, so a second call does not
  // replace it.
  if (!eng::Templates::Has(flutter))
    eng::Templates::Register(flutter, [flutter](eng::GameObject* parent) {
      auto* go = eng::GameObject::Create(flutter, parent);
      auto* t = go->AddComponent<eng::TextMesh>();
      t->fontSize = 30;
      t->characterSize = 0.01f;
      t->bold = true;
      t->color = eng::Color::Rgb(0xfb, 0xf3, 0xdf);
      t->sortingLayerName = "Front";
      // Below the 60 that ActorOf gives the bubbles on the same layer, so a bubble covers floating
      // text.
      t->sortingOrder = 40;
      auto* f = go->AddComponent<FlutterText>();
      f->text = eng::Ref<eng::TextMesh>(t);
      f->meshLimitter = eng::Ref<TextMeshLimitter>(go->AddComponent<TextMeshLimitter>());
      return go;
    });
}

}  // namespace GameScripts::StateMachine::Actions
