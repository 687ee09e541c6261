/*
 * Turns fire-button flags and bow attacks into timed shots, pooled projectiles and their sounds.
 * FirearmFire::Update runs the cooldown and the reload and calls Fire, which spawns through
 * CreateBullet and then spends a round; BowExample::Attack starts a charge that Step later
 * releases through CreateArrow. Both place a projectile before calling Setup, because Setup
 * records the x from which the range is measured. A hit ends the flight in HitObject, is passed on
 * to the shooter's own onHitTarget, and a serial number keeps the delayed return to the pool from
 * touching a later flight.
 */
#include "battle/rig/Firearm.h"

#include <algorithm>
#include <cmath>

#include "battle/rig/Character.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GlobalScript.h"
#include "foundation/ObjectPool.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"

namespace LayeredSprite {

using GameScripts::ObjectPool;

// An empty name is ignored, so callers can pass an optional sound without checking it.
void RigSeams::PlaySound(const std::string& name, bool limit, float volume) {
  if (name.empty()) return;
  if (auto* g = GameScripts::GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->PlayAudio(name, limit, volume);
}

bool RigSeams::InCampScene() {
  auto* s = GameScripts::Managers::SceneMgr::CurrentScene();
  return s && s->sceneName == "MainScene";
}

// Writes `out` only when it returns true, so the result must be tested before the position is
// used.
bool RigSeams::PlayerPosition(eng::Vec2& out) {
  auto* s = GameScripts::Managers::SceneMgr::CurrentScene();
  if (!s) return false;
  auto* p = s->player.get();
  if (!p || !p->gameObject()) return false;
  auto pos = p->gameObject()->transform().position();
  out = eng::Vec2(pos.x, pos.y);
  return true;
}

// ---------------------------------------------------------------- projectile

void Projectile::Setup(eng::GameObject* releaser) {
  // The start is taken in local space, as is the range check in Update, so the object needs its
  // final parent and position before Setup runs.
  startPosX = transform().localPosition.x;
  camp = -1;
  // Without a releaser or a campOf hook the camp stays -1, which turns off the same-camp test in
  // HitObject.
  if (releaser && RigSeams::campOf) camp = RigSeams::campOf(releaser);
  if (Collider) Collider->setEnabled(true);
  _releaser = releaser ? releaser->ref() : eng::Ref<eng::GameObject>();
  impacted_ = false;
  // A new serial cancels the return timer of an earlier flight. For a fresh object, Setup gives 1,
  // a hit 2, Recycle 3 and the next Setup 4, so a timer still holding 2 does nothing.
  ++recycleSerial_;
  if (Renderer) Renderer->setEnabled(true);
  if (auto* i = Impact.get()) i->SetActive(false);
}

// The serial moves on before the object is pooled, so a hit timer still running cannot recycle it
// a second time.
void Projectile::Recycle() {
  ++recycleSerial_;
  ObjectPool::Recycle(gameObject());
}

void Projectile::Update() {
  float dt = eng::Time::deltaTime();
  if (impacted_) return;
  auto& t = transform();
  // Moved by hand only without a physics body; with one, the body's own velocity carries it, and
  // adding this step would move it twice.
  if (!Rigidbody || !Rigidbody->body_) t.localPosition = t.localPosition + eng::Vec3{velocity.x * dt, velocity.y * dt, 0};
  // Only horizontal travel counts, in either direction: from x 3 with a range of 12 it is recycled
  // beyond 15 or below -9.
  if (std::fabs(t.localPosition.x - startPosX) > bulletDistance) {
    Recycle();
    return;
  }
  // Radians to degrees, so the sprite points along its flight: a velocity of (-5, 0) gives 180. At
  // zero velocity the last angle is kept.
  if (velocity.x != 0 || velocity.y != 0) t.localRotation = std::atan2(velocity.y, velocity.x) * 57.29578f;
}

void Projectile::OnTriggerEnter2D(eng::Collider2D* other) {
  if (other) HitObject(other->gameObject());
}

void Projectile::HitObject(eng::GameObject* other) {
  if (!other || impacted_) return;
  // Projectiles pass through each other.
  if (other->GetComponent<Projectile>()) return;
  // Never the releaser itself (nor a part of it).
  if (auto* rel = _releaser.get())
    for (auto* g = other; g; g = g->parent())
      if (g == rel) return;
  // An object without a camp reports -1, which never equals a camp of 0 or more, so it still
  // counts as a hit.
  if (camp >= 0 && RigSeams::campOf && RigSeams::campOf(other) == camp) return;
  // Set before anything else happens, so further contacts are ignored and one flight raises one
  // hit.
  impacted_ = true;
  if (auto* i = Impact.get()) i->SetActive(true);
  if (Renderer) Renderer->setEnabled(false);
  if (Collider) Collider->setEnabled(false);
  if (Rigidbody) Rigidbody->velocity = {0, 0};
  velocity = {0, 0};
  long serial = ++recycleSerial_;
  auto self = eng::Ref<Projectile>(this);
  // Back to the pool 1 s after the impact (unless it was recycled or set up again since).
  struct Later : eng::Component {
    eng::Ref<Projectile> p;
    long serial = 0;
    float left = 1;
    void Update() override {
      left -= eng::Time::deltaTime();
      if (left > 0) return;
      auto* pr = p.get();
      auto* me = gameObject();
      if (pr && pr->recycleSerialFor(serial)) pr->Recycle();
      // Removes just this timer component, not the projectile, so a pooled object does not gather
      // old timers.
      eng::GameObject::Destroy(this);
      (void)me;
    }
  };
  auto* later = gameObject()->AddComponent<Later>();
  later->p = self;
  later->serial = serial;
  // Raised last: a listener that recycles the projectile itself changes the serial, and the timer
  // then leaves it alone.
  onHitTarget.Invoke(other);
}

// ---------------------------------------------------------------- firearm

void Firearm::Awake() {
  Relay = gameObject()->GetOrAddComponent<AnimationEvents>();
  Relay->Add([this](const std::string& n) { OnRelayEvent(n); });
}

void Firearm::SetParams(const FirearmParams* p) {
  if (p) Params = *p;
  else Params.reset();
}

void Firearm::OnRelayEvent(const std::string& name) {
  if (!Params) return;
  // Stays null for any other event name, which then plays nothing.
  const std::string* s = nullptr;
  if (name == "ClipOut") s = &Params->soundClipOut;
  else if (name == "ClipIn") s = &Params->soundClipIn;
  else if (name == "Load") s = &Params->soundLoad;
  else if (name == "Pump") s = &Params->soundPump;
  if (s) RigSeams::PlaySound(*s, true, 0.5f);
}

// The volume never exceeds 0.1, reached in battle at d2 of 2 or less. At d2 = 4 it is 0.2 × 0.25 =
// 0.05 in battle and 0.2 × 0.0125 = 0.0025 elsewhere. A d2 of 0 takes the cap instead of dividing
// by zero.
float FirearmFire::FireVolume(float d2, bool battle) {
  float k = battle ? 1.f : 0.05f;
  float r = d2 > 0 ? k / d2 : 0.5f;
  return 0.2f * std::min(r, 0.5f);
}

void FirearmFire::Update() {
  float dt = eng::Time::deltaTime();
  if (!character || !firearm) return;
  auto wt = character->WeaponType;
  // Recoil falls from 1 to 0 in a sixth of a second, swinging the firearm from -72 back to -90
  // degrees. This comes before the weapon checks so that it also settles after the weapon changes.
  if (recoil_ > 0) recoil_ = std::max(0.f, recoil_ - dt * 6);
  if (auto* t = firearm->gameObject()) t->transform().localRotation = -90 + recoil_ * 18;
  if (wt != WeaponType::Firearms1H && wt != WeaponType::Firearms2H) return;
  if (!firearm->Params) return;
  auto& p = *firearm->Params;
  // -1 means not loaded yet. A magazine of 0 or less counts as 1, since a count that starts at 0
  // would never reach the reload in Fire.
  if (inMagazine_ < 0) inMagazine_ = std::max(1, p.magazine);
  if (reloadLeft_ > 0) {
    float before = reloadLeft_;
    reloadLeft_ -= dt;
    // The reload's relay events: clip out at the start, clip in half way, load / pump at the end.
    const float total = 0.9f;
    // True only in the frame that crosses the mark, so each event is raised once: going from 0.46
    // to 0.44 left passes 0.45. `total` must equal the reload time set in Fire.
    auto passed = [&](float at) { return before > total - at && reloadLeft_ <= total - at; };
    if (passed(0.45f) && firearm->Relay) firearm->Relay->Raise("ClipIn");
    if (reloadLeft_ <= 0) {
      if (firearm->Relay) firearm->Relay->Raise(p.magazineType == 2 ? "Pump" : "Load");
      inMagazine_ = std::max(1, p.magazine);
    }
    // Buttons are not read while reloading; a release flagged meanwhile is handled in the first
    // frame after it.
    return;
  }
  cooldown_ -= dt;
  // Handled before the held test, so a release and a new press within one frame still allow
  // another shot.
  if (FireButtonUp) {
    firedThisPress_ = false;
    FireButtonUp = false;
  }
  bool held = FireButtonDown || FireButtonPressed;
  if (!held) {
    firedThisPress_ = false;
    return;
  }
  if (cooldown_ > 0) return;
  if (!p.automatic && firedThisPress_) return;
  Fire();
  firedThisPress_ = true;
  // The rate is in shots per second: 4 gives 0.25 s between shots. The floor of 0.1 limits the
  // wait to 10 s and avoids dividing by zero.
  cooldown_ = 1.f / std::max(0.1f, p.fireRate);
}

// Checks neither cooldown, buttons nor reload; Update does that before calling it.
void FirearmFire::Fire() {
  if (!firearm || !firearm->Params) return;
  auto& p = *firearm->Params;
  ++shots;
  recoil_ = 1;
  if (GameScripts::GlobalScript::Instance()) {
    eng::Vec2 player;
    if (RigSeams::PlayerPosition(player)) {
      auto pos = firearm->gameObject()->transform().position();
      float dx = pos.x - player.x, dy = pos.y - player.y;
      bool battle = RigSeams::inBattle && RigSeams::inBattle();
      RigSeams::PlaySound(p.soundFire, battle, FireVolume(dx * dx + dy * dy, battle));
    }
  }
  CreateBullet();
  // A round is spent even when CreateBullet made nothing, as in the camp scene. The shot that
  // empties the magazine starts the reload.
  if (inMagazine_ > 0 && --inMagazine_ == 0) {
    reloadLeft_ = 0.9f;
    if (firearm->Relay) firearm->Relay->Raise("ClipOut");
  }
}

int FirearmFire::CreateBullet() {
  if (!CreateBullets || RigSeams::InCampScene()) return 0;
  if (!firearm || !firearm->Params || !character) return 0;
  auto& p = *firearm->Params;
  int count = 1;
  int spread = 0;
  if (p.MetaInt("Spread", spread)) {
    count = spread;
  } else if (p.magazineType == 2) {
    eng::Log::Warn(eng::Format("Please add meta to SpriteCollection for {0}: 'Spread=N', where N is bullet fraction.",
                               {p.name}));
  }
  if (count < 1) return 0;
  auto* fire = firearm->FireTransform.get();
  auto pos = fire ? fire->transform().position() : firearm->gameObject()->transform().position();
  // A mirrored body has a negative x scale, which sends the bullets left.
  float sign = character->body() && character->body()->lossyScale().x < 0 ? -1.f : 1.f;
  std::shared_ptr<eng::Sprite> bulletSprite;
  for (auto& s : character->Firearms)
    if (s && s->name == "Bullet") bulletSprite = s;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    auto* go = ObjectPool::Spawn(p.projectile.empty() ? "rigBullet" : p.projectile);
    if (!go) continue;
    go->transform().localScale = {1, 1, 1};
    go->transform().setPosition(pos);
    go->transform().localRotation = 0;
    auto* pr = go->GetComponent<Projectile>();
    if (!pr) continue;
    if (pr->Renderer && bulletSprite) pr->Renderer->sprite = bulletSprite;
    // A shotgun's pellets share the velocity and fan out a little in height.
    float dy = count > 1 ? (i - (count - 1) * 0.5f) * 0.06f : 0;
    // Three pellets get offsets of -0.06, 0 and 0.06, centred on the muzzle.
    go->transform().setPosition(pos + eng::Vec3{0, dy, 0});
    pr->velocity = {p.muzzleVelocity * sign, 0};
    if (pr->Rigidbody) pr->Rigidbody->velocity = pr->velocity;
    pr->Setup(character->gameObject());
    auto self = eng::Ref<FirearmFire>(this);
    // The bullet may outlive the shooter, so the reference is checked at the moment of the hit.
    pr->onHitTarget.Set([self](eng::GameObject* target) {
      if (auto* f = self.get()) f->onHitTarget.Invoke(target);
    });
    ++made;
  }
  return made;
}

// ---------------------------------------------------------------- bow

void BowExample::Attack() {
  // A second call during a charge is ignored; Step clears _pending in the frame after the release
  // timer runs out.
  if (_pending || !character) return;
  // Back on the frame list: the charge and the release are timed there.
  setEnabled(true);
  ChargeButtonDown = true;
  character->GetReady();
  _pending = true;
  releaseAt_ = ClipCharge;
}

void BowExample::Update() {
  Step();
  // Between shots there is nothing to time: the bow leaves the frame list until the next Attack.
  if (releaseAt_ < 0 && !disposeNextFrame_ && !ChargeButtonDown && !ChargeButtonUp) setEnabled(false);
}

void BowExample::Step() {
  float dt = eng::Time::deltaTime();
  if (disposeNextFrame_) {
    disposeNextFrame_ = false;
    _pending = false;
  }
  if (releaseAt_ >= 0) {
    releaseAt_ -= dt;
    if (releaseAt_ < 0) {
      ChargeButtonUp = true;
      disposeNextFrame_ = true;
    }
  }
  if (!character) return;
  if (ChargeButtonDown) {
    ChargeButtonDown = false;
    _chargeTime = eng::Time::time();
    if (auto* a = character->Animator()) a->SetInt("Charge", 1);
  }
  // The timer also counts the frame that starts the charge, so the flag can come early and then
  // waits here. With 0.2 s frames and a 0.5 s clip it is set after 0.4 s, and the arrow leaves at
  // 0.6 s.
  if (ChargeButtonUp && eng::Time::time() - _chargeTime > ClipCharge) {
    ChargeButtonUp = false;
    RigSeams::PlaySound(sound, false, 1.f);
    if (auto* a = character->Animator()) a->SetInt("Charge", 2);
    if (CreateArrows) CreateArrow();
    character->Relax();
  }
}

eng::GameObject* BowExample::CreateArrow() {
  if (!character) return nullptr;
  auto* parent = FireTransform.get();
  auto* go = ObjectPool::Spawn(arrowTemplate, parent, {0, 0, 0});
  if (!go) return nullptr;
  auto world = go->transform().position();
  // Spawning under the fire transform gives the muzzle position; detaching keeps the arrow from
  // following the rig, and the resets below drop any inherited mirroring or tilt.
  go->SetParent(nullptr, true);
  go->transform().setPosition(world);
  go->transform().localScale = {1, 1, 1};
  go->transform().localRotation = 0;
  auto* pr = go->GetComponent<Projectile>();
  if (!pr) return go;
  pr->Setup(character->gameObject());
  std::shared_ptr<eng::Sprite> arrow;
  for (auto& s : character->Bow)
    if (s && s->name == "Arrow") arrow = s;
  int face = character->face() < 0 ? -1 : 1;
  if (pr->Renderer) {
    if (arrow) pr->Renderer->sprite = arrow;
    // No flip is needed for a shot to the left, because Projectile::Update turns the sprite by 180
    // degrees.
    pr->Renderer->flipX = false;
  }
  float u = random01 ? random01() : eng::Random::Value();
  // With the default speed of 14 the arrow flies at 11.9 to 16.1.
  float factor = 0.85f + 0.3f * u;
  pr->velocity = {speed * (float)face * factor, 0};
  if (pr->Rigidbody) pr->Rigidbody->velocity = pr->velocity;
  auto self = eng::Ref<BowExample>(this);
  pr->onHitTarget.Set([self](eng::GameObject* target) {
    if (auto* b = self.get()) b->onHitTarget.Invoke(target);
  });
  return go;
}

// ---------------------------------------------------------------- templates

namespace {
eng::GameObject* BuildProjectile(eng::GameObject* parent, const char* name, const char* image, eng::Vec2 size) {
  auto* go = eng::GameObject::Create(name, parent);
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->sortingLayerName = "Unit";
  sr->sortingOrder = 50;
  sr->sprite = eng::Assets::LoadSprite(image, 200);
  auto* rb = go->AddComponent<eng::Rigidbody2D>();
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  auto* col = go->AddComponent<eng::BoxCollider2D>();
  // As a trigger the collider reports contacts to OnTriggerEnter2D without pushing what it
  // touches.
  col->isTrigger = true;
  col->size = size;
  auto* impact = eng::GameObject::Create("Impact", go);
  auto* isr = impact->AddComponent<eng::SpriteRenderer>();
  isr->sprite = eng::Assets::LoadSprite("rig/fx/impact.svg", 200);
  isr->sortingLayerName = "Unit";
  isr->sortingOrder = 51;
  impact->SetActive(false);
  auto* pr = go->AddComponent<Projectile>();
  pr->Renderer = sr;
  pr->Rigidbody = rb;
  pr->Collider = col;
  pr->Impact = impact->ref();
  return go;
}
}  // namespace

// These names must match BowExample's default arrowTemplate and the fallback in CreateBullet,
// which spawn by name.
void RegisterRigProjectiles() {
  eng::Templates::Register("rigArrow", [](eng::GameObject* parent) {
    auto* go = BuildProjectile(parent, "rigArrow", "rig/fx/arrow.svg", {0.5f, 0.06f});
    go->GetComponent<Projectile>()->bulletDistance = 14;
    return go;
  });
  eng::Templates::Register("rigBullet", [](eng::GameObject* parent) {
    auto* go = BuildProjectile(parent, "rigBullet", "rig/fx/bullet.svg", {0.14f, 0.06f});
    go->GetComponent<Projectile>()->bulletDistance = 12;
    return go;
  });
}

}  // namespace LayeredSprite
