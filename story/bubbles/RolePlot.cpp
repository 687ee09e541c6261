/*
 * Turns text commands and direct calls into what a story actor shows: pose, facing, outfit, name
 * and spoken lines. A command set enters at RoleCommand::Command, which finds each actor by name
 * under root and hands the argument to a static handler; from there PlotRole drives the look and
 * TalkBox shows the line. Layered and skeletal looks take different paths inside PlotRole.
 * RolePlotComponent::Create links these parts, and the methods pass over a part that is absent.
 * NearyTalker drives the same bubble from collider overlaps instead of commands. Coroutines hold
 * Refs and test them after a wait, since the actor may be gone by then.
 */
#include "story/bubbles/RolePlot.h"

#include <charconv>
#include <cmath>

#include "battle/character/BaseCharacter.h"
#include "battle/character/SkeletalCharacter.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Font.h"
#include "engine/tween/Tweens.h"
#include "foundation/Layers.h"
#include "foundation/tools/RandomTools.h"
#include "foundation/tools/TimeTools.h"
#include "story/PlotActors.h"

namespace GameScripts::Game::Plot {
using Character::CharacterState;

std::optional<PlotAni> ParsePlotAni(const std::string& arg) {
  static const std::pair<const char*, PlotAni> names[] = {{"Idle", PlotAni::Idle},     {"Walk", PlotAni::Walk},
                                                          {"Run", PlotAni::Run},       {"Die", PlotAni::Die},
                                                          {"Attack", PlotAni::Attack}, {"DieFront", PlotAni::DieFront}};
  // The match is exact and case-sensitive: "idle" falls through to the number parse and yields
  // nothing.
  for (auto& [n, v] : names)
    if (arg == n) return v;
  int n = 0;
  auto r = std::from_chars(arg.data(), arg.data() + arg.size(), n);
  // The number must use up the whole text: "4" gives Attack, while "4x", " 4" and an empty text
  // give nothing.
  if (arg.empty() || r.ec != std::errc() || r.ptr != arg.data() + arg.size()) return std::nullopt;
  return (PlotAni)n;  // a number outside the members is kept and does nothing
}

bool PlotRole::Skeletal() const { return dynamic_cast<Character::SkeletalCharacter*>(character) != nullptr; }

void PlotRole::PlayAni(PlotAni ani) {
  auto* c = character;
  if (!c) return;
  auto* lookGo = c->gameObject();
  switch (ani) {
    case PlotAni::Idle:
    case PlotAni::Walk:
    case PlotAni::Run:
      // Undoes what Die did to a skeletal figure; otherwise it would stay frozen and lying down
      // while its state changes.
      if (Skeletal()) {
        c->PlaySpeed(1);
        lookGo->transform().localRotation = 0;
      }
      c->State(ani == PlotAni::Idle ? CharacterState::Idle : ani == PlotAni::Walk ? CharacterState::Walk : CharacterState::Run);
      break;
    case PlotAni::Die:
    case PlotAni::DieFront:
      if (Skeletal()) {
        c->PlaySpeed(0);
        eng::DoLocalRotate(lookGo, -90, 0.2f)->SetLink(lookGo);
      } else {
        // The dice are rolled for Die alone; DieFront short-circuits to the forward fall.
        bool back = ani == PlotAni::Die && Tools::RandomTools::RandomBool(50);
        c->State(back ? CharacterState::DeathB : CharacterState::DeathF);
      }
      break;
    case PlotAni::Attack: {
      if (Skeletal()) {
        c->PlaySpeed(1);
        // Raises a figure that Die had tipped over, while the swing already runs.
        eng::DoLocalRotate(lookGo, 0, 0.5f)->SetLink(lookGo);
      }
      c->Attack();
      eng::Ref<eng::GameObject> self(gameObject());
      [](eng::Ref<eng::GameObject> owner, Character::BaseCharacter* look) -> eng::Task<void> {
        co_await Tools::TimeTools::Wait(400);
        // look is a raw pointer, so the actor's object, which the look sits under, is tested in
        // its place.
        if (owner) look->UnAttack();
      }(self, c).Forget("plot attack");
      break;
    }
  }
}

void PlotRole::FaceTo(FaceDirection face) {
  // The cast keeps the number, -1 for left and 1 for right, so both enums must number their sides
  // alike.
  if (character) character->Face((LayeredSprite::FaceDirection)(int)face);
}

void PlotRole::Equip(const std::string& id, const std::string& type) {
  // Layered looks only, the reverse of FromJson below. DressEquip takes the type before the id.
  if (character && !Skeletal()) character->DressEquip(type, id, 0);
}

void PlotRole::FromJson(const std::string& path) {
  if (character && Skeletal()) character->FromJson(path);
}

void RolePlotComponent::PlayAni(PlotAni ani) {
  if (auto* r = plotRole.get()) r->PlayAni(ani);
}

void RolePlotComponent::FaceTo(FaceDirection face) {
  if (auto* r = plotRole.get()) r->FaceTo(face);
}

eng::Task<bool> RolePlotComponent::Talk(std::string content, bool adapteWidth, bool showBg, bool hasAni) {
  auto* box = talkBox.get();
  // Without a bubble the line counts as said, so an awaiting caller goes on. Otherwise the caller
  // has to show and hide the bubble itself, which RoleCommand::Talk does on its own.
  if (!box) return eng::Task<bool>::FromResult(true);
  return box->Say(std::move(content), adapteWidth, showBg, hasAni, 1);
}

eng::Task<bool> RolePlotComponent::MoveTo(PlotAni ani, eng::Vec3 target, float speed) {
  eng::Ref<RolePlotComponent> self(this);
  PlayAni(ani);
  auto pos = transform().position();
  FaceTo(target.x < pos.x ? FaceDirection::Left : FaceDirection::Right);
  float dist = std::hypot(target.x - pos.x, target.y - pos.y);
  // Time follows from the straight distance in x and y: 3.6 units at speed 1.6 take 2.25 s. A
  // speed of zero or less gives a move of no duration instead of a division by zero.
  float time = speed > 0 ? dist / speed : 0;
  co_await eng::DoMove(gameObject(), target, time)->AsTask();
  // Once the actor is gone, no member may be touched; false tells the caller that he never
  // arrived.
  if (!self) co_return false;
  PlayAni(PlotAni::Idle);
  co_return true;
}

RolePlotComponent* RolePlotComponent::Create(eng::GameObject* parent, const std::string& name, const std::string& look,
                                             bool skeletal) {
  auto* go = eng::GameObject::Create(name, parent);
  auto* actor = go->AddComponent<RolePlotComponent>();
  auto* box = CreatePortrait(go, {skeletal, look}, 1, 10);
  actor->talkBox = eng::Ref<TalkBox>(box);
  auto* role = go->AddComponent<PlotRole>();
  // The look is found by the child names "portrait" and "character". If either is missing,
  // character stays null and PlotRole's actions do nothing.
  if (auto* p = go->FindChild("portrait"))
    if (auto* c = p->FindChild("character")) role->character = c->GetComponent<Character::BaseCharacter>();
  actor->plotRole = eng::Ref<PlotRole>(role);
  auto* label = eng::GameObject::Create("textName", go);
  label->transform().localPosition = {0, -0.3f, 0};
  auto* t = label->AddComponent<eng::TextMesh>();
  t->text = name;
  t->fontSize = 28;
  t->characterSize = 0.01f;
  t->bold = true;
  t->color = eng::Color::Rgb(0xfb, 0xf3, 0xdf);
  t->sortingOrder = 20;
  actor->textName = eng::Ref<eng::TextMesh>(t);
  return actor;
}

// ---- commands

void RoleCommand::ChangeState(RolePlotComponent& role, const std::string& arg) {
  if (auto ani = ParsePlotAni(arg)) role.PlayAni(*ani);
}

void RoleCommand::Talk(RolePlotComponent& role, const std::string& arg) {
  auto* box = role.talkBox.get();
  if (!box) return;
  box->gameObject()->SetActive(true);
  eng::Ref<TalkBox> ref(box);
  [](eng::Ref<TalkBox> b, std::string line) -> eng::Task<void> {
    if (!b) co_return;
    co_await b->Say(line, false, true, true, 1);
    // Hides the bubble when the line's time is over. The test is needed because the bubble may be
    // destroyed during the wait.
    if (auto* x = b.get()) x->gameObject()->SetActive(false);
  }(ref, arg).Forget("role talk");
}

void RoleCommand::Equip(RolePlotComponent& role, const std::string& arg) {
  // Splits at the first bar: "铁盔|Helmet" gives id "铁盔" and type "Helmet". Text without a bar is
  // ignored.
  size_t bar = arg.find('|');
  if (bar == std::string::npos) return;
  if (auto* r = role.plotRole.get()) r->Equip(arg.substr(0, bar), arg.substr(bar + 1));
}

void RoleCommand::ChangeJson(RolePlotComponent& role, const std::string& arg) {
  if (auto* r = role.plotRole.get()) r->FromJson(arg);
}

void RoleCommand::ChangeName(RolePlotComponent& role, const std::string& arg) {
  // Changes the label alone. The object keeps its name, so an actor renamed to "左将军" is still
  // addressed as "左".
  if (auto* t = role.textName.get()) t->text = arg;
}

void RoleCommand::Command(const RoleCommandConfig& config) {
  using T = RoleCommandData::RoleCommandType;
  // A new command type needs an entry here; a type without one matches nothing and is skipped.
  static const std::vector<std::pair<T, void (*)(RolePlotComponent&, const std::string&)>> actions = {
      {T::ChangeState, ChangeState}, {T::Talk, Talk}, {T::Equip, Equip}, {T::ChangeJson, ChangeJson}, {T::ChangeName, ChangeName}};
  auto* r = root.get();
  if (!r) return;
  if (!config.textChange.empty())
    if (auto* text = r->FindChild("Text"))
      if (auto* t = text->GetComponent<eng::TextMesh>()) t->text = config.textChange;
  for (auto& data : config.commandDatas) {
    auto* actorGo = r->FindChild(data.roleName);
    auto* actor = actorGo ? actorGo->GetComponent<RolePlotComponent>() : nullptr;
    if (!actor) continue;
    for (auto& c : data.commands)
      for (auto& [type, f] : actions)
        if (type == c.type) f(*actor, c.arg);
  }
}

// ---- the greeter

void NearyTalker::Update() {
  // Stays 0 with neither a counter nor a collider, which closes an open bubble.
  int count = 0;
  if (countInReach) {
    count = countInReach();
  } else if (auto* c = co.get()) {
    // Kept between calls to reuse its memory; only the count is used afterwards.
    static std::vector<eng::Collider2D*> results;
    results.clear();
    count = eng::Physics2D::OverlapCollider(c, eng::ContactFilter2D::ForLayer(Layers::HIT_BOX_INT), results);
  }
  auto* actor = rolePlot.get();
  auto* box = actor ? actor->talkBox.get() : nullptr;
  if (_isShowing && count <= 0) {
    if (box) box->gameObject()->SetActive(false);
    _isShowing = false;
  } else if (!_isShowing && count != 0) {
    // Set even without a bubble or lines, so each approach is handled once. The bubble stays up
    // after its line ends, until the count falls to 0.
    _isShowing = true;
    if (box && !contents.empty()) {
      box->gameObject()->SetActive(true);
      box->Say(contents[(size_t)eng::Random::Range(0, (int)contents.size())], true, true, true, 1).Forget("greeting");
    }
  }
}

}  // namespace GameScripts::Game::Plot
