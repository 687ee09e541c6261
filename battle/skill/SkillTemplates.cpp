/*
 * Assembles in code the objects that skills run on. RegisterSkillTemplates stores builders under
 * names; running one creates an object tree below the given parent and wires its components
 * together by refs. BuildSkillSlots and BuildPropController instead add their children straight to
 * a unit. The release objects come from one table, which also feeds the list of names and the
 * config's template list, so a new row reaches those three places at once.
 */
#include "battle/skill/SkillTemplates.h"

#include "battle/skill/Attack.h"
#include "battle/skill/CustomSkill.h"
#include "battle/skill/LocationProjectile.h"
#include "battle/skill/LocationSkill.h"
#include "battle/skill/MutiAttackSkill.h"
#include "battle/skill/PropController.h"
#include "battle/skill/ReleaseObj.h"
#include "battle/scene/BattleStage.h"
#include "battle/skill/SkillController.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/HitText.h"
#include "engine/core/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameConfig.h"
#include "foundation/Layers.h"
#include "foundation/ObjectPool.h"
#include "foundation/components/FramePlayers.h"

namespace GameScripts::Game::RoleSkills {

namespace {

// Skill effects draw over the units and under their labels.
eng::SpriteRenderer* EffectRenderer(eng::GameObject* go, int below = 0) {
  auto* ren = go->AddComponent<eng::SpriteRenderer>();
  ren->sortingLayerName = kOverUnitsLayer;
  // A larger `below` draws further back: BuildEffect passes 1 and so lies behind the release
  // objects, strikes and lobbed pots, which pass 0.
  ren->sortingOrder = kSkillEffectOrder - below;
  return ren;
}

std::shared_ptr<eng::Sprite> Frame(const std::string& file, int px, float ppu = 100.f) {
  // At the default 100 pixels per unit, a 200 px frame measures 2 units before the object's own
  // scale.
  return eng::Assets::LoadSprite(file, ppu, 0.5f, 0.5f, px, px);
}

// How one release object looks and hits.
struct RoSpec {
  // Serves both as the template name and as the stem of the frame files, so renaming a row means
  // renaming its art.
  const char* name;
  float scale;       // world size of the 200 px frames = 2 x scale units
  eng::Vec2 box;     // hit area
  int attackLoops;   // extra passes of the attack sequence
  int hitsPerPass;   // timed Attack events in one attack pass
  float lift = 0;    // the art raised by this much (units): flames stand on the ground line they are put on
};
const RoSpec kRoSpecs[] = {
    {"RO_刀气", 1.0f, {1.6f, 1.8f}, 3, 1},   {"RO_冲击波", 1.1f, {1.8f, 2.0f}, 3, 1},
    {"RO_青龙", 1.6f, {3.2f, 2.4f}, 2, 2},   {"RO_吼声", 1.5f, {3.0f, 2.6f}, 1, 1},
    {"RO_八阵", 1.8f, {3.6f, 2.0f}, 3, 1},   {"RO_火墙", 1.3f, {2.4f, 2.4f}, 5, 1, 1.0f},
    {"RO_火海", 3.0f, {6.0f, 3.0f}, 3, 1},   {"RO_火龙", 2.2f, {4.0f, 2.4f}, 4, 1},
    {"RO_雷击", 1.6f, {2.0f, 3.0f}, 1, 2},   {"RO_治疗光环", 1.6f, {3.2f, 2.2f}, 2, 1},
    {"RO_乱舞", 1.4f, {2.6f, 2.6f}, 4, 2},   {"RO_突刺", 1.0f, {2.0f, 1.2f}, 3, 1},
    {"RO_箭雨", 2.0f, {3.6f, 3.2f}, 3, 2},   {"RO_花瓣", 1.3f, {2.4f, 2.4f}, 3, 1},
};

eng::GameObject* BuildReleaseObj(const RoSpec& spec, eng::GameObject* parent) {
  auto* root = eng::GameObject::Create(spec.name, parent);
  auto* rb = root->AddComponent<eng::Rigidbody2D>();
  // Kinematic and weightless, so neither gravity nor a collision pushes the object off its course.
  rb->bodyType = eng::BodyType::Kinematic;
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  auto* rel = root->AddComponent<ReleaseObj>();
  rel->rig2d = eng::Ref<eng::Rigidbody2D>(rb);

  auto* art = eng::GameObject::Create("sprite", root);
  // Scale and lift touch only the art child. The hit area hangs on the unscaled root, so `box` is
  // not multiplied by `scale` and does not rise with `lift`.
  art->transform().localScale = {spec.scale, spec.scale, 1};
  art->transform().localPosition = {0, spec.lift, 0};
  auto* ren = EffectRenderer(art);
  // The player sits on the root, not on the art: SkillFrameData::Setup switches the player's
  // object on and off, and that has to show and hide the hit area together with the picture.
  auto* player = root->AddComponent<SpriteFramePlayer>();
  player->sp = eng::Ref<eng::SpriteRenderer>(ren);

  auto* judge = MakeHitArea(eng::GameObject::Create("attackJudgment", root), spec.box);
  rel->attackJudgment = eng::Ref<GameUnit::AttackJudgment>(judge);

  // Both ends are included: frames(2, 3) loads the files ending in _2 and _3. Files 0 to 5 thus
  // split into a pair each for start, attack and end.
  auto frames = [&](int a, int b) {
    std::vector<std::shared_ptr<eng::Sprite>> v;
    for (int k = a; k <= b; ++k) v.push_back(Frame(std::string("battle/skill/ro/") + spec.name + "_" + std::to_string(k) + ".svg", 200));
    return v;
  };
  auto& fd = rel->skillFrameData;
  fd.spriteFramePlayer = eng::Ref<SpriteFramePlayer>(player);
  fd.startData.frames = frames(0, 1);
  fd.startData.interval = 0.06f;
  fd.attackData.frames = frames(2, 3);
  fd.attackData.interval = 0.08f;
  // These passes come on top of the first one: with 5 the attack plays 6 x 2 frames x 0.08 s =
  // 0.96 s.
  fd.attackData.loopCount = spec.attackLoops;
  eng::Ref<eng::Component> self(rel);
  // Hits are one frame interval apart, just after a frame begins: two per pass fall at 0.02 s and
  // 0.10 s. A third would fall at 0.18 s, past the 0.16 s that two frames last.
  for (int h = 0; h < spec.hitsPerPass; ++h)
    fd.attackData.eventDatas.push_back({[self] {
                                          if (auto* r = dynamic_cast<ReleaseObj*>(self.get())) r->Attack();
                                        },
                                        0.02f + 0.08f * (float)h});
  fd.endData.frames = frames(4, 5);
  fd.endData.interval = 0.07f;
  // Set on the end sequence alone; recycling after start or attack would cut the chain before its
  // later stages.
  fd.endData.recycleOnFinished = true;
  return root;
}

eng::GameObject* BuildProjectile(eng::GameObject* parent) {
  auto* root = eng::GameObject::Create("locationProjectile", parent);
  auto* p = root->AddComponent<LocationProjectile>();
  p->shotSpeed = 7;
  // Mover, shadow and sign are siblings under the root, so moving one does not drag the others
  // along.
  auto* mover = eng::GameObject::Create("mover", root);
  auto* mr = EffectRenderer(mover);
  mr->sprite = Frame("battle/skill/lob_pot.svg", 64);
  p->mover = mover->ref();
  auto* shadow = eng::GameObject::Create("shadow", root);
  auto* sr = shadow->AddComponent<eng::SpriteRenderer>();
  sr->sprite = Frame("battle/skill/lob_shadow.svg", 60);
  // Order 5 against the marker's 4 draws the shadow over the marker. Neither is put on the mover's
  // sorting layer.
  sr->sortingOrder = 5;
  p->shadow = shadow->ref();
  auto* sign = eng::GameObject::Create("locationSign", root);
  p->locationSign = sign->ref();
  auto* sg = sign->AddComponent<eng::SpriteRenderer>();
  sg->sprite = Frame("battle/skill/lob_marker.svg", 140);
  sg->sortingOrder = 4;
  // The hit area belongs to the landing sign, not to the flying pot, so it stays with the marker
  // while the mover travels.
  auto* judge = MakeHitArea(sign, {2.0f, 1.2f});
  p->attackJudgement = eng::Ref<GameUnit::AttackJudgment>(judge);
  // The same config name under which RegisterSkillTemplates registers the dashHit effect; it is
  // read each time a projectile is built.
  p->completeObject = Config::GameConfig::Instance().dashHit;
  return root;
}

// A looping or one-shot effect of SVG frames.
eng::GameObject* BuildEffect(const std::string& name, const std::vector<std::string>& files, int px, bool loop,
                             float recycleAfter, eng::GameObject* parent) {
  auto* root = eng::GameObject::Create(name, parent);
  auto* ren = EffectRenderer(root, 1);
  auto* player = root->AddComponent<SpriteFramePlayer>();
  player->sp = eng::Ref<eng::SpriteRenderer>(ren);
  FramePlayData d;
  for (auto& f : files) d.frames.push_back(Frame(f, px));
  d.interval = 0.12f;
  // So many extra passes amount to endless: three frames of 0.12 s would run for about twelve
  // years.
  d.loopCount = loop ? 1 << 30 : 0;
  player->data = d;
  if (!d.frames.empty()) ren->sprite = d.frames[0];
  // With 0 no AutoRecycle is added, so the looping heal and posion effects stay until something
  // else removes them.
  if (recycleAfter > 0) root->AddComponent<AutoRecycle>()->delay = recycleAfter;
  return root;
}

// One normal-attack slot. The player's attack is a three-step combo; the others strike plainly.
Attack* BuildAttack(eng::GameObject* parent, const std::string& name, bool combo) {
  auto* go = eng::GameObject::Create(name, parent);
  auto* a = go->AddComponent<Attack>();
  a->id = name;
  a->type = OperateButtonType::Attack;
  // CanCastSkill asks for strictly more than `cd` seconds, so 0 bars only a second cast at the
  // same clock reading.
  a->cd = 0;
  // A key of its own, apart from the SkillIncrease of the custom skills: the controller removes a
  // slowdown by this key, so the end of an attack leaves a special skill's slowdown in place.
  a->propertyChangeType = PropertyChangeType::Attack;
  // The share of the origin speed that is taken away. At speed 4 the combo loses 3 (2.4 rounded
  // up) and the plain attack 4 (3.2 rounded up).
  a->moveSpeedRatio = combo ? 0.6f : 0.8f;
  int n = combo ? 3 : 1;
  for (int i = 0; i < n; ++i) {
    auto* fx = eng::GameObject::Create("strike" + std::to_string(i), go);
    fx->transform().localPosition = {0.7f, 0.9f, 0};
    auto* ren = EffectRenderer(fx);
    auto* fp = fx->AddComponent<SpriteFramePlayer>();
    fp->sp = eng::Ref<eng::SpriteRenderer>(ren);
    fp->data.frames = {Frame("battle/fx/slash_" + std::to_string(i) + ".svg", 90)};
    fp->data.interval = 0.12f;
    fp->data.hideWhenFinished = true;
    auto* e = fx->AddComponent<GameUnit::AttackEffect>();
    e->frameplayer = fp;
    // Strikes start hidden, and hideWhenFinished hides them again once their single frame has
    // played.
    fx->SetActive(false);
    Segment s;
    s.animator = "attack" + std::to_string(i);
    s.effect = eng::Ref<GameUnit::AttackEffect>(e);
    s.canBreak = i < n - 1;  // the last blow of the combo plays out, and so does the plain one
    a->segments.push_back(s);
  }
  return a;
}

CustomSkill* BuildCustom(eng::GameObject* parent, const std::string& name, OperateButtonType type, float pause) {
  auto* go = eng::GameObject::Create(name, parent);
  auto* c = go->AddComponent<CustomSkill>();
  c->id = "custom";
  c->type = type;
  c->cd = 8;
  c->propertyChangeType = PropertyChangeType::SkillIncrease;
  c->moveSpeedRatio = 1.f;  // the caster stands still while it throws
  c->pauseTime = pause;
  return c;
}

}  // namespace

// Turns an object into a hit area: a trigger box on the attack layer, which reports overlaps
// without pushing bodies, and the judgment that reads it. It adds components, so call it once per
// object.
GameUnit::AttackJudgment* MakeHitArea(eng::GameObject* area, eng::Vec2 size) {
  area->layer = Layers::ATTACK_BOX_INT;
  auto* box = area->AddComponent<eng::BoxCollider2D>();
  box->isTrigger = true;
  box->size = size;
  auto* judge = area->AddComponent<GameUnit::AttackJudgment>();
  judge->attackBox = box;
  return judge;
}

const std::vector<std::string>& ReleaseObjTemplateNames() {
  // Built on the first call, in table order; the returned reference stays valid from then on.
  static std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (auto& s : kRoSpecs) v.push_back(s.name);
    return v;
  }();
  return names;
}

const std::vector<std::string>& DefaultDropPropTemplates() {
  // Has to match the name that RegisterSkillTemplates registers for the item.
  static std::vector<std::string> v{"PropSkill_Custom"};
  return v;
}

// The order of the add calls is a contract: SkillController::Setup addresses slots 0 to 3 by
// index, taking the first two as attacks and the next two as custom skills. New slots therefore go
// at the end.
SkillController* BuildSkillSlots(eng::GameObject* unit, bool skeletal) {
  auto* root = eng::GameObject::Create("SkillController", unit);
  auto* sc = root->AddComponent<SkillController>();
  auto add = [&](RoleSkillBase* s) { sc->skills.push_back(eng::Ref<RoleSkillBase>(s)); };
  add(BuildAttack(root, "PlayerAttack", true));
  add(BuildAttack(root, "Attack", false));
  add(BuildCustom(root, "Skill1", OperateButtonType::Skill1, 0.5f));
  add(BuildCustom(root, "Skill2", OperateButtonType::Skill2, 0.5f));
  if (skeletal) {
    // Skill3 first whirls the blades (the slot the AI reads), then, with the button still held and
    // the whirl cooling down, lobs a pot at the next side.
    add(BuildMutiAttackSkill(root));
    // Added after the whirl because WalkRelease stops at the first castable slot; placed before
    // it, the lob would win whenever both were ready.
    auto* go = eng::GameObject::Create("Skill3", root);
    auto* l = go->AddComponent<LocationSkill>();
    l->id = "lob";
    l->type = OperateButtonType::Skill3;
    l->cd = 10;
    l->moveSpeedRatio = 1.f;
    l->attachBuffId = "poison";
    add(l);
  }
  // Only one attack slot is active (Setup picks it); until then both are off.
  sc->skills[0]->gameObject()->SetActive(false);
  sc->skills[1]->gameObject()->SetActive(false);
  return sc;
}

PropController* BuildPropController(eng::GameObject* unit) {
  auto* go = eng::GameObject::Create("PropController", unit);
  return go->AddComponent<PropController>();
}

// Reads the effect names from the config at this moment, so the config needs its final names
// before this runs.
void RegisterSkillTemplates() {
  auto& cfg = Config::GameConfig::Instance();
  for (auto& spec : kRoSpecs) {
    eng::Templates::Register(spec.name, [spec](eng::GameObject* parent) { return BuildReleaseObj(spec, parent); });
    bool listed = false;
    // A name the config already lists keeps its place and is not added twice, which also makes a
    // repeated call harmless to the list.
    for (auto& n : cfg.releaseObjTemplates) listed = listed || n == spec.name;
    if (!listed) cfg.releaseObjTemplates.push_back(spec.name);
  }
  eng::Templates::Register("locationProjectile", [](eng::GameObject* parent) { return BuildProjectile(parent); });
  eng::Templates::Register("PropSkill_Custom", [](eng::GameObject* parent) {
    auto* c = BuildCustom(parent, "PropSkill_Custom", OperateButtonType::None, 0.5f);
    // Replaces the id "custom" that BuildCustom has just set.
    c->id = "prop";
    return c->gameObject();
  });
  eng::Templates::Register(cfg.dashLight, [](eng::GameObject* p) {
    return BuildEffect("dashLight", {"battle/fx/dashLight.svg"}, 120, false, 0.3f, p);
  });
  eng::Templates::Register(cfg.dashHit, [](eng::GameObject* p) {
    return BuildEffect("dashHit", {"battle/fx/dashHit.svg"}, 110, false, 0.3f, p);
  });
  eng::Templates::Register(cfg.heal, [](eng::GameObject* p) {
    return BuildEffect("heal", {"battle/fx/heal_0.svg", "battle/fx/heal_1.svg", "battle/fx/heal_2.svg"}, 170, true, 0, p);
  });
  eng::Templates::Register(cfg.posion, [](eng::GameObject* p) {
    return BuildEffect("posion", {"battle/fx/posion_0.svg", "battle/fx/posion_1.svg", "battle/fx/posion_2.svg"}, 170,
                       true, 0, p);
  });
}

}  // namespace GameScripts::Game::RoleSkills
