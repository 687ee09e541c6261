#include "battle/unit/UnitTemplates.h"

#include <cmath>

#include "battle/ai/Offense.h"
#include "battle/character/BaseCharacter.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/Camp.h"
#include "battle/unit/HitText.h"
#include "battle/unit/HpBar.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/StandInLook.h"
#include "battle/unit/UnitSeams.h"
#include "engine/core/Assets.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Layers.h"
#include "foundation/ObjectPool.h"
#include "foundation/components/FramePlayers.h"
#include "foundation/components/Visuals.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace GameScripts::Game::GameUnit {

namespace {

// Over a look about 1.6 units high: the hit-point bar just above the head, the name over the bar
// (both scale with the unit, so a general at 1.5 keeps them as close to its head).
constexpr float kHpBarY = 1.9f, kNameY = 2.14f;

eng::SpriteRenderer* AddSprite(eng::GameObject* go, const std::string& path, float ppu, const std::string& layer,
                               int order, float pivotY = 0.5f) {
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::Assets::LoadSprite(path, ppu, 0.5f, pivotY);
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

eng::BoxCollider2D* AddBox(eng::GameObject* parent, const std::string& name, int layer, eng::Vec2 size,
                           eng::Vec2 offset, bool queryOnly = false) {
  auto* go = eng::GameObject::Create(name, parent);
  go->layer = layer;
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->size = size;
  box->offset = offset;
  box->isTrigger = true;
  box->setQueryOnly(queryOnly);
  return box;
}

}  // namespace

Character::BaseCharacter* MakeStandInLook(eng::GameObject* parent, bool skeletal) {
  auto* go = eng::GameObject::Create("character", parent);
  auto* look = go->AddComponent<StandInLook>();
  auto* bodyGo = eng::GameObject::Create("body", go);
  look->body = AddSprite(bodyGo, "sandbox/soldier.svg", 70.f, "Default", 0, 0.06f);
  look->skeletal = skeletal;
  return look;
}

const char* UnitTemplateName(UnitKind kind) {
  switch (kind) {
    case UnitKind::Leader: return "playerTemplate";
    case UnitKind::LayeredGeneral: return "layeredGeneralTemplate";
    case UnitKind::SkeletalGeneral: return "generalTemplate";
    case UnitKind::LayeredSoldier: return "armyTemplate";
    case UnitKind::SkeletalSoldier: return "skeletalArmyUnitTemplate";
  }
  return "";
}

Role* BuildUnit(eng::GameObject* parent, UnitKind kind, const LookMaker& makeLook) {
  bool skeletal = kind == UnitKind::SkeletalGeneral || kind == UnitKind::SkeletalSoldier;
  bool leader = kind == UnitKind::Leader;
  bool named = kind != UnitKind::LayeredSoldier && kind != UnitKind::SkeletalSoldier;
  auto* go = eng::GameObject::Create(UnitTemplateName(kind), parent);

  auto* rb = go->AddComponent<eng::Rigidbody2D>();
  rb->gravityScale = 0;
  rb->freezeRotation = true;

  // the look
  Character::BaseCharacter* look = makeLook ? makeLook(go, skeletal) : UnitLooks::Create(go, skeletal);
  if (!look) look = MakeStandInLook(go, skeletal);
  eng::GameObject* lookGo = look->gameObject();

  // shadow and camp ring under the feet
  auto* shadow = eng::GameObject::Create("shadow", go);
  AddSprite(shadow, "battle/unit/shadow.svg", 100.f, "Background", 10);
  // the hit box carries the camp marker, so a collider found by the capture detector tells its side
  auto* hitBox = AddBox(go, "hitBox", Layers::HIT_BOX_INT, {0.9f, 1.7f}, {0, 0.85f});
  auto* campGo = eng::GameObject::Create("camp", hitBox->gameObject());
  auto* campRing = AddSprite(campGo, "battle/unit/camp_ring.svg", 100.f, "Background", 11);
  auto* camp = campGo->AddComponent<Camp>();

  // the hit-point bar over the head (hidden at full health)
  auto* barGo = eng::GameObject::Create("hpbar", go);
  barGo->transform().localPosition = {0, kHpBarY, 0};
  auto* bg = AddSprite(barGo, "battle/unit/hpbar_bg.svg", 100.f, "Front", 20);
  bg->size = {0.96f, 0.16f};
  auto* fillGo = eng::GameObject::Create("bar", barGo);
  auto* fill = AddSprite(fillGo, "battle/unit/hpbar_fill.svg", 100.f, "Front", 21);
  fill->size = {0.88f, 0.09f};
  auto* hpbar = barGo->AddComponent<HpBar>();
  hpbar->bar = fill;
  hpbar->origin = 0.88f;
  barGo->SetActive(false);

  // combat body
  auto* bc = go->AddComponent<BattleComp>();
  bc->campComp = camp;
  bc->hpbar = hpbar;
  bc->rig2D = rb;
  camp->ring = campRing;

  // Sight, reach and the attack box only ever ask (the AI's and the strike's queries): they stay out
  // of the physics world, so a crowd of wide sight areas costs the broad phase nothing.
  // hit areas: the hit box on the unit, the attack box on the look's mirrored part (it turns with the face)
  auto* judgment = go->AddComponent<AttackJudgment>();
  judgment->hitBox = hitBox;
  judgment->attackBox = AddBox(look->EffectMount(), "attackBox", Layers::ATTACK_BOX_INT, {1.5f, 1.4f}, {0.85f, 0.2f}, true);

  // the unit
  auto* role = go->AddComponent<Role>();
  role->battleComp = bc;
  role->attackJudgment = judgment;
  role->character = look;
  role->shadow = shadow;
  role->isPlayer = leader;
  role->visualDetectBox = AddBox(go, "visualDetectBox", Layers::DETECT_BOX_INT, {18.f, 9.f}, {0, 0.85f}, true);
  role->highPriorityVisualDetectBox =
      AddBox(go, "highPriorityVisualDetectBox", Layers::DETECT_BOX_INT, {9.f, 3.f}, {0, 0.85f}, true);
  role->meleeDetectBox = AddBox(go, "meleeDetectBox", Layers::DETECT_BOX_INT, {2.4f, 1.0f}, {0, 0}, true);
  role->gunDetectBox = AddBox(go, "gunDetectBox", Layers::DETECT_BOX_INT, {11.f, 1.2f}, {0, 0}, true);
  role->attackDetectBox = role->meleeDetectBox;

  if (named) {
    auto* nameGo = eng::GameObject::Create("textRoleName", go);
    nameGo->transform().localPosition = {0, kNameY, 0};
    auto* t = nameGo->AddComponent<eng::TextMesh>();
    t->fontSize = 22;
    t->color = eng::Color::Rgb(0xFF, 0xF4, 0xD6);
    t->sortingLayerName = "Front";
    t->sortingOrder = 22;
    role->textRoleName = t;
  }

  // the floating-text template (copied by TalkFlutter)
  auto* flutterGo = eng::GameObject::Create("flutterText", go);
  auto* flutter = flutterGo->AddComponent<eng::TextMesh>();
  flutter->fontSize = 26;
  flutter->color = eng::Color::Rgb(0xFF, 0xE0, 0x8A);
  flutter->sortingLayerName = "Front";
  flutter->sortingOrder = 30;
  flutterGo->SetActive(false);
  role->flutterText = flutter;
  role->flutterInitPos = {0, 2.4f, 0};

  // the speech bubble over the head, above the name and the signs
  if (UnitTalk::makeTalkBox) role->talkBox = UnitTalk::makeTalkBox(go, skeletal ? 3.6f : 3.3f);

  // the controller, its signs, ring and capture detector
  auto* ctrl = go->AddComponent<RoleController>();
  ctrl->role = role;
  // The march on the enemy's side; it switches itself off until a battle gives it an enemy area.
  auto* offense = go->AddComponent<RoleBehaviour::Offense>();
  offense->roleController = eng::Ref<RoleController>(ctrl);
  ctrl->offense = offense;
  auto* signGo = eng::GameObject::Create("alterSign", go);
  signGo->transform().localPosition = {0, 3.0f, 0};
  auto* sign = signGo->AddComponent<UI::AlterGameObject>();
  auto* slaveSign = eng::GameObject::Create("slaveSign", signGo);
  AddSprite(slaveSign, "battle/unit/sign_capture.svg", 110.f, "Front", 25);
  auto* downSign = eng::GameObject::Create("hitDownSign", signGo);
  downSign->transform().localPosition = {0, -0.2f, 0};
  AddSprite(downSign, "battle/unit/sign_down.svg", 100.f, "Front", 25);
  sign->gameObjects = {slaveSign->ref(), downSign->ref()};
  sign->Index(-1);
  ctrl->alterSign = sign;

  auto* ringGo = eng::GameObject::Create("roleProgress", go);
  ringGo->transform().localPosition = {0, 0.9f, 0};
  auto* ringRen = ringGo->AddComponent<eng::SpriteRenderer>();
  ringRen->sortingLayerName = "Front";
  auto* circle = ringGo->AddComponent<CircleProgressRender>();
  circle->ren = eng::Ref<eng::SpriteRenderer>(ringRen);
  auto* progress = ringGo->AddComponent<RoleProgress>();
  progress->progress = circle;
  constexpr int kDots = 20;
  for (int i = 0; i < kDots; ++i) {
    float a = 3.14159265f * 0.5f - 2.f * 3.14159265f * (float)i / kDots;
    auto* dot = eng::GameObject::Create("dot", ringGo);
    dot->transform().localPosition = {std::cos(a) * 1.05f, std::sin(a) * 1.05f, 0};
    progress->dots.push_back(AddSprite(dot, "battle/unit/ring_dot.svg", 160.f, "Front", 24));
  }
  ringGo->SetActive(false);
  ctrl->roleProgress = progress;

  auto* detectGo = eng::GameObject::Create("slaveDetect", go);
  detectGo->layer = Layers::DETECT_BOX_INT;
  auto* slaveBox = detectGo->AddComponent<eng::BoxCollider2D>();
  slaveBox->size = {1.2f, 1.0f};
  slaveBox->offset = {0, 0.4f};
  slaveBox->isTrigger = true;
  slaveBox->setQueryOnly(true);  // the capture detector asks by overlap queries
  auto* detect = detectGo->AddComponent<SlaveDetect>();
  detect->slaveBox = slaveBox;
  detect->camp = camp;
  detect->enterDuration = 0.25f;
  detect->setEnabled(false);
  ctrl->slaveDetect = detect;
  if (auto rig = MakeWeaponRig(look)) {
    auto* wc = go->AddComponent<WeaponController>();
    wc->ownedRig = std::move(rig);
    wc->character = wc->ownedRig.get();
    ctrl->weaponController = wc;
  }

  // skills, skill items and buffs come from their own module
  UnitSkills::BuildParts(ctrl, skeletal, leader);

  // the machines
  auto* body = go->AddComponent<eng::Fsm>();
  body->fsmName = "mainFsm";
  body->Load(kBodyGraph);
  auto* ai = go->AddComponent<eng::Fsm>();
  ai->fsmName = "aiFsm";
  if (eng::Assets::Exists(kAiGraph)) ai->Load(kAiGraph);
  role->mainFsm = body;
  role->aiFsm = ai;
  role->pauseComponets = {ai, ctrl, detect};
  // The look goes last among the children, so the parts that listen to it go before it.
  lookGo->SetSiblingIndex((int)go->children().size() - 1);
  return role;
}

namespace {

eng::GameObject* BuildEffect(eng::GameObject* parent, const std::string& name, const std::vector<std::string>& frames,
                             float ppu, float life) {
  auto* go = eng::GameObject::Create(name, parent);
  auto* sr = AddSprite(go, frames.front(), ppu, "Front", 40);
  if (frames.size() > 1) {
    auto* fp = go->AddComponent<SpriteFramePlayer>();
    fp->sp = eng::Ref<eng::SpriteRenderer>(sr);
    FramePlayData d;
    for (auto& f : frames) d.frames.push_back(eng::Assets::LoadSprite(f, ppu));
    d.interval = life / (float)frames.size();
    d.recycleOnFinished = true;
    fp->Restart(d);
  }
  auto* ar = go->AddComponent<AutoRecycle>();
  ar->delay = life;
  return go;
}

}  // namespace

void RegisterUnitTemplates() {
  // Hit boxes never need to meet each other (units pass through one another; strikes, shots and
  // pickups find them), and a crowd of touching hit boxes would be most of the physics step.
  eng::Physics2D::IgnoreLayerCollision(Layers::HIT_BOX_INT, Layers::HIT_BOX_INT);
  // A stunned unit's hit box moves to "SlaveBox"; the capture detector finds it by queries, and
  // nothing listens to its contacts with other hit boxes, so they are left out as well.
  eng::Physics2D::IgnoreLayerCollision(Layers::SLAVE_BOX_INT, Layers::HIT_BOX_INT);
  eng::Physics2D::IgnoreLayerCollision(Layers::SLAVE_BOX_INT, Layers::SLAVE_BOX_INT);
  for (auto kind : {UnitKind::Leader, UnitKind::LayeredGeneral, UnitKind::SkeletalGeneral, UnitKind::LayeredSoldier,
                    UnitKind::SkeletalSoldier})
    eng::Templates::Register(UnitTemplateName(kind),
                             [kind](eng::GameObject* parent) { return BuildUnit(parent, kind)->gameObject(); });

  eng::Templates::Register("hitEffect", [](eng::GameObject* parent) {
    return BuildEffect(parent, "hitEffect", {"battle/unit/hit_spark.svg"}, 130.f, 0.18f);
  });
  eng::Templates::Register("crit", [](eng::GameObject* parent) {
    return BuildEffect(parent, "crit", {"battle/unit/crit.svg"}, 90.f, 0.35f);
  });
  eng::Templates::Register("slaveEffect", [](eng::GameObject* parent) {
    return BuildEffect(parent, "slaveEffect",
                       {"battle/unit/slave_effect_1.svg", "battle/unit/slave_effect_2.svg",
                        "battle/unit/slave_effect_3.svg"},
                       60.f, 0.6f);
  });
  eng::Templates::Register("hitText", [](eng::GameObject* parent) {
    auto* go = eng::GameObject::Create("hitText", parent);
    auto* t = go->AddComponent<eng::TextMesh>();
    t->fontSize = 34;
    t->bold = true;
    t->sortingLayerName = "Front";
    t->sortingOrder = 45;
    auto* ht = go->AddComponent<HitText>();
    ht->textMesh = t;
    ht->duration = 0.8f;
    go->AddComponent<AutoRecycle>()->delay = 0.9f;
    return go;
  });
}

}  // namespace GameScripts::Game::GameUnit
