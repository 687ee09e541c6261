// The rig's firearm and bow parts and its projectiles.
//
// Firearm: the parameters worn (a set of the firearm collection), the fire transform at the muzzle,
// its FirearmFire, and an animation-event relay: "ClipOut", "ClipIn", "Load" and "Pump" play the
// parameters' sounds at volume 0.5 with the count limit on.
// FirearmFire: the firing cycle for Firearms1H / Firearms2H rigs. It reads FireButtonDown /
// FireButtonPressed / FireButtonUp each frame: automatic weapons fire at their rate while the
// button is held, others once per press; after `magazine` shots it reloads (clip out, clip in,
// load or pump, raised on the firearm's relay). A shot plays the fire sound (0.2 × min(k/d², 0.5),
// k 1 in battle, 0.05 elsewhere) and creates bullets from the pool (none in the camp scene; a
// shotgun's "Spread=N" gives N bullets).
// BowExample: Attack() charges for the charge clip's length, then releases: the bow sound, an
// arrow flying at speed × face × U(0.85, 1.15).
// Projectile: flies until it passes its range or hits a collider that is neither its releaser nor
// a unit of the releaser's camp; then shows its impact, raises onHitTarget and goes back to the
// pool 1 s later.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/rig/Event.h"
#include "engine/rig/FirearmCollection.h"

namespace eng {
class SpriteRenderer;
class Rigidbody2D;
class Collider2D;
}  // namespace eng

namespace LayeredSprite {

class Character;
class AnimationEvents;

// What the rig needs of the game around it, filled by the battle layers that know it.
struct RigSeams {
  // The camp of the combat unit owning an object (its releaser); -1 when none.
  static inline std::function<int(eng::GameObject*)> campOf;
  // A battle context exists (a battle scene is running).
  static inline std::function<bool()> inBattle;
  // Plays a sound effect by name through the game's sound manager.
  static void PlaySound(const std::string& name, bool limit, float volume);
  // The current scene is the camp scene ("MainScene").
  static bool InCampScene();
  // The position of the current scene's player controller; false when there is none.
  static bool PlayerPosition(eng::Vec2& out);
};

class Projectile : public eng::Component, public eng::PhysicsListener2D {
 public:
  eng::SpriteRenderer* Renderer = nullptr;
  eng::Ref<eng::GameObject> Impact;
  eng::Rigidbody2D* Rigidbody = nullptr;
  eng::Collider2D* Collider = nullptr;
  int camp = -1;
  eng::Ref<eng::GameObject> _releaser;
  Event<eng::GameObject*> onHitTarget;
  float bulletDistance = 12;
  float startPosX = 0;
  eng::Vec2 velocity{0, 0};

  void Setup(eng::GameObject* releaser);
  void Recycle();
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  // The contact step itself (tests call it with the other object).
  void HitObject(eng::GameObject* other);
  bool impacted() const { return impacted_; }
  bool recycleSerialFor(long serial) const { return serial == recycleSerial_; }

 private:
  bool impacted_ = false;
  long recycleSerial_ = 0;
};

class Firearm;

class FirearmFire : public eng::Component {
 public:
  Character* character = nullptr;
  Firearm* firearm = nullptr;
  bool FireButtonDown = false, FireButtonPressed = false, FireButtonUp = false;
  bool CreateBullets = true;
  Event<eng::GameObject*> onHitTarget;
  int shots = 0;  // shots fired (all time)

  void Update() override;
  // One shot: sound, bullets, recoil, magazine count.
  void Fire();
  // Creates the bullets of one shot; returns how many.
  int CreateBullet();
  // The fire sound's volume at a squared distance d2 (k 1 in battle, 0.05 elsewhere).
  static float FireVolume(float d2, bool battle);

 private:
  float cooldown_ = 0;
  bool firedThisPress_ = false;
  int inMagazine_ = -1;
  float reloadLeft_ = 0;
  float recoil_ = 0;
};

class Firearm : public eng::Component {
 public:
  std::optional<FirearmParams> Params;
  eng::Ref<eng::GameObject> FireTransform;
  FirearmFire* Fire = nullptr;
  AnimationEvents* Relay = nullptr;

  // Copies the parameters (null: none).
  void SetParams(const FirearmParams* p);
  void Awake() override;
  // Plays the relay sound of "ClipOut", "ClipIn", "Load" or "Pump".
  void OnRelayEvent(const std::string& name);
};

class BowExample : public eng::Component {
 public:
  Character* character = nullptr;
  float ClipCharge = 0.5f;  // the charge clip's length
  eng::Ref<eng::GameObject> FireTransform;
  std::string arrowTemplate = "rigArrow";
  bool CreateArrows = true;
  std::string sound = "弓弦";
  Event<eng::GameObject*> onHitTarget;
  float speed = 14;
  bool ChargeButtonDown = false, ChargeButtonUp = false;
  float _chargeTime = 0;
  bool _pending = false;  // a release is pending (the timer of the kit)
  std::function<float()> random01;  // U(0, 1); tests inject it

  // Charges and then releases; the bow is on the frame list only from here to the release.
  void Attack();
  void UnAttack() {}
  void Update() override;
  // Creates one arrow; returns it (null when the pool gives none).
  eng::GameObject* CreateArrow();

 private:
  void Step();
  float releaseAt_ = -1;
  bool disposeNextFrame_ = false;
};

// Registers the projectile templates "rigArrow" and "rigBullet" (and the shotgun pellet).
void RegisterRigProjectiles();

}  // namespace LayeredSprite
