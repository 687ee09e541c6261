/*
 * Builds in code the animator controller that poses the layered rig: its parameters, one layer of
 * keyframed states, and the transitions between them. Each state's keys are gathered in a Pose,
 * and Make turns that into a clip, filling untouched channels with their Rest value. RigController
 * adds the states first and then wires them: any-state transitions for deaths, attacks, casting,
 * bow charging and victory, and a mesh of transitions on "State" for locomotion. The finished
 * controller is shared by all callers through a weak cache, so a change made through one holder is
 * seen by the others.
 */
#include "engine/rig/RigAnimator.h"

#include <map>
#include <string>
#include <vector>

namespace LayeredSprite {

namespace {
using eng::AnimClip;
using eng::AnimCondition;
using eng::AnimKey;
using eng::AnimProperty;

// Paths run from the rig root, which holds the Animator, down to the bones; they have to match the
// object names in the rig's tree or the tracks find no target.
const char* kPivot = "Body/Pivot";
const char* kLegL = "Body/Pivot/LegL";
const char* kLegR = "Body/Pivot/LegR";
const char* kArmL = "Body/Pivot/ArmL";
const char* kArmR = "Body/Pivot/ArmR";
const char* kHead = "Body/Pivot/Head";

// A pose channel: (path, property) -> keys. Every clip keys every channel, so no pose is left over
// from the state before.
struct Pose {
  std::map<std::pair<std::string, AnimProperty>, std::vector<AnimKey>> ch;
  // Seeds eight channels, six rotations and the pivot's two positions, with empty key lists. Empty
  // means "hold the rest value": IdleFirearm never mentions the legs, yet still brings them back
  // to 0 after Walk.
  Pose() {
    for (auto* p : {kPivot, kLegL, kLegR, kArmL, kArmR, kHead}) ch[{p, AnimProperty::Rotation}] = {};
    ch[{kPivot, AnimProperty::PosY}] = {};
    ch[{kPivot, AnimProperty::PosX}] = {};
  }
  // Replaces the channel's keys, so the last call for a channel wins. A channel the constructor
  // does not seed would exist in this clip alone and could leave its pose behind in other states;
  // seed new ones there too.
  Pose& Key(const char* path, AnimProperty p, std::vector<AnimKey> keys) {
    ch[{path, p}] = std::move(keys);
    return *this;
  }
  Pose& Rot(const char* path, std::vector<AnimKey> keys) { return Key(path, AnimProperty::Rotation, std::move(keys)); }
};

// Rest values of the channels.
float Rest(const std::string& path, AnimProperty p) {
  if (p == AnimProperty::Rotation) {
    if (path == kArmL) return 12;
    if (path == kArmR) return -8;
  }
  if (p == AnimProperty::PosY && path == kPivot) return 0;
  return 0;
}

std::shared_ptr<AnimClip> Make(const char* name, float length, bool loop, const Pose& pose) {
  auto c = std::make_shared<AnimClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  for (auto& [k, keys] : pose.ch) {
    std::vector<AnimKey> ks = keys;
    // A single key at time 0 keeps the channel constant for the whole clip.
    if (ks.empty()) ks = {{0, Rest(k.first, k.second)}};
    c->Track(k.second, ks, k.first);
  }
  return c;
}

// Goes from a to b at half time and back to a, so a looping clip closes without a jump.
// Swing(0.7f, 24, -24) gives 24 at 0, -24 at 0.35 and 24 at 0.7; len should equal the clip's
// length.
std::vector<AnimKey> Swing(float len, float a, float b) { return {{0, a}, {len / 2, b}, {len, a}}; }
}  // namespace

std::shared_ptr<eng::AnimatorController> RigController() {
  // Weak, so the cache does not keep the controller alive: once the last holder lets go, the next
  // call builds a new one.
  static std::weak_ptr<eng::AnimatorController> cache;
  if (auto c = cache.lock()) return c;
  auto c = std::make_shared<eng::AnimatorController>();
  for (auto* p : {"WeaponType", "MagazineType", "HoldType", "State", "Charge"}) c->AddParameter(p, eng::AnimParamType::Int);
  c->AddParameter("Ready", eng::AnimParamType::Bool);
  c->AddParameter("Victory", eng::AnimParamType::Bool);
  for (auto* p : {"Slash", "Jab", "Cast"}) c->AddParameter(p, eng::AnimParamType::Trigger);
  auto& L = c->AddLayer("Base");

  // Locomotion.
  L.AddState("IdleMelee", Make("IdleMelee", 1.6f, true,
                               Pose()
                                   .Key(kPivot, AnimProperty::PosY, Swing(1.6f, 0, -0.012f))
                                   .Rot(kArmL, Swing(1.6f, 12, 16))
                                   .Rot(kArmR, Swing(1.6f, -8, -12))
                                   .Rot(kHead, Swing(1.6f, 0, -2))));
  L.AddState("IdleFirearm", Make("IdleFirearm", 1.6f, true,
                                 Pose()
                                     .Key(kPivot, AnimProperty::PosY, Swing(1.6f, 0, -0.01f))
                                     .Rot(kArmR, Swing(1.6f, 88, 86))
                                     .Rot(kArmL, Swing(1.6f, 70, 68))));
  // Legs swing in opposite phase, each arm against the leg of its own side. The pivot rises twice
  // per cycle, at 0.175 and 0.525, midway between the legs' extremes, giving one bob per step.
  L.AddState("Walk", Make("Walk", 0.7f, true,
                          Pose()
                              .Key(kPivot, AnimProperty::PosY, {{0, 0}, {0.175f, 0.02f}, {0.35f, 0}, {0.525f, 0.02f}, {0.7f, 0}})
                              .Rot(kLegL, Swing(0.7f, 24, -24))
                              .Rot(kLegR, Swing(0.7f, -24, 24))
                              .Rot(kArmL, Swing(0.7f, -14, 30))
                              .Rot(kArmR, Swing(0.7f, 22, -30))));
  L.AddState("Run", Make("Run", 0.45f, true,
                         Pose()
                             .Key(kPivot, AnimProperty::PosY,
                                  {{0, 0}, {0.11f, 0.04f}, {0.225f, 0}, {0.34f, 0.04f}, {0.45f, 0}})
                             .Rot(kPivot, {{0, -8}})
                             .Rot(kLegL, Swing(0.45f, 40, -40))
                             .Rot(kLegR, Swing(0.45f, -40, 40))
                             .Rot(kArmL, Swing(0.45f, -30, 50))
                             .Rot(kArmR, Swing(0.45f, 40, -50))));
  L.AddState("Jump", Make("Jump", 0.5f, false,
                          Pose()
                              .Rot(kLegL, {{0, 0}, {0.2f, 40}})
                              .Rot(kLegR, {{0, 0}, {0.2f, -30}})
                              .Rot(kArmL, {{0, 12}, {0.2f, 140}})
                              .Rot(kArmR, {{0, -8}, {0.2f, -140}})));
  L.AddState("Crouch", Make("Crouch", 0.3f, false,
                            Pose()
                                .Key(kPivot, AnimProperty::PosY, {{0, 0}, {0.2f, -0.12f}})
                                .Rot(kLegL, {{0, 0}, {0.2f, 50}})
                                .Rot(kLegR, {{0, 0}, {0.2f, -50}})));
  // The arms reach in turn: ArmL is nearest to straight up (160) at the start, ArmR (-160) at half
  // time, with the legs alternating likewise.
  L.AddState("Climb", Make("Climb", 0.8f, true,
                           Pose()
                               .Rot(kArmL, Swing(0.8f, 160, 120))
                               .Rot(kArmR, Swing(0.8f, -120, -160))
                               .Rot(kLegL, Swing(0.8f, 20, -10))
                               .Rot(kLegR, Swing(0.8f, -10, 20))));
  // Ends still bent (pivot 4, head 6) instead of at rest, because no exit time leads out of this
  // state: it lasts until "State" changes or an any-state transition fires. A second hit while
  // "State" stays 8 does not restart it.
  L.AddState("Hit", Make("Hit", 0.3f, false,
                         Pose()
                             .Rot(kPivot, {{0, 0}, {0.08f, 10}, {0.3f, 4}})
                             .Key(kPivot, AnimProperty::PosX, {{0, 0}, {0.08f, -0.04f}, {0.3f, -0.02f}})
                             .Rot(kHead, {{0, 0}, {0.08f, 14}, {0.3f, 6}})
                             .Rot(kArmL, {{0, 12}, {0.08f, 50}})
                             .Rot(kArmR, {{0, -8}, {0.08f, 40}})));
  // DeathB and DeathF mirror each other in pivot angle and x offset (90 with -0.5, -90 with 0.5).
  // The x scale on Body flips the whole pose, so neither needs a version per facing.
  L.AddState("DeathB", Make("DeathB", 0.5f, false,
                            Pose()
                                .Rot(kPivot, {{0, 0}, {0.4f, 90}})
                                .Key(kPivot, AnimProperty::PosY, {{0, 0}, {0.4f, 0.12f}})
                                .Key(kPivot, AnimProperty::PosX, {{0, 0}, {0.4f, -0.5f}})
                                .Rot(kArmL, {{0, 12}, {0.4f, 120}})
                                .Rot(kArmR, {{0, -8}, {0.4f, 100}})));
  L.AddState("DeathF", Make("DeathF", 0.5f, false,
                            Pose()
                                .Rot(kPivot, {{0, 0}, {0.4f, -90}})
                                .Key(kPivot, AnimProperty::PosY, {{0, 0}, {0.4f, 0.12f}})
                                .Key(kPivot, AnimProperty::PosX, {{0, 0}, {0.4f, 0.5f}})
                                .Rot(kArmL, {{0, 12}, {0.4f, -100}})
                                .Rot(kArmR, {{0, -8}, {0.4f, -120}})));

  // Attacks: the blow lands at the event "Hit".
  auto attack = [&](const char* name, Pose pose, float hitAt) {
    auto clip = Make(name, 0.4f, false, pose);
    clip->AddEvent(hitAt, "Hit");
    L.AddState(name, clip);
  };
  attack("SlashMelee1H",
         Pose().Rot(kArmR, {{0, -8}, {0.12f, 200}, {0.22f, 50}, {0.4f, 10}}).Rot(kPivot, {{0, 0}, {0.12f, 4}, {0.22f, -6}, {0.4f, 0}}),
         0.2f);
  attack("JabMelee1H",
         Pose()
             .Rot(kArmR, {{0, -8}, {0.1f, -25}, {0.2f, 40}, {0.4f, 0}})
             .Key(kPivot, AnimProperty::PosX, {{0, 0}, {0.1f, -0.03f}, {0.2f, 0.06f}, {0.4f, 0}}),
         0.2f);
  // The wind-up is longer than the one-handed slash's (0.15 against 0.12), so the blow comes later
  // too: 0.24 lies near the end of the downswing from 0.15 to 0.26.
  attack("SlashMelee2H",
         Pose()
             .Rot(kArmR, {{0, -8}, {0.15f, 210}, {0.26f, 50}, {0.4f, 10}})
             .Rot(kArmL, {{0, 12}, {0.15f, 200}, {0.26f, 60}, {0.4f, 12}})
             .Rot(kPivot, {{0, 0}, {0.15f, 6}, {0.26f, -8}, {0.4f, 0}}),
         0.24f);
  attack("JabMelee2H",
         Pose()
             .Rot(kArmR, {{0, -8}, {0.12f, -20}, {0.22f, 45}, {0.4f, 0}})
             .Rot(kArmL, {{0, 12}, {0.12f, 10}, {0.22f, 60}, {0.4f, 12}})
             .Key(kPivot, AnimProperty::PosX, {{0, 0}, {0.12f, -0.04f}, {0.22f, 0.08f}, {0.4f, 0}}),
         0.22f);
  // ArmL trails ArmR, but there is one "Hit" event for both: at 0.22 ArmR has finished its
  // downswing while ArmL is still between 190 and 40.
  attack("SlashMeleePaired",
         Pose()
             .Rot(kArmR, {{0, -8}, {0.12f, 200}, {0.22f, 50}, {0.4f, 10}})
             .Rot(kArmL, {{0, 12}, {0.16f, 190}, {0.28f, 40}, {0.4f, 12}}),
         0.22f);
  attack("JabMeleePaired",
         Pose()
             .Rot(kArmR, {{0, -8}, {0.2f, 45}, {0.4f, 0}})
             .Rot(kArmL, {{0, 12}, {0.1f, 50}, {0.3f, 12}})
             .Key(kPivot, AnimProperty::PosX, {{0, 0}, {0.2f, 0.05f}, {0.4f, 0}}),
         0.2f);
  // Built with Make rather than attack, so it raises no "Hit" event.
  L.AddState("Cast", Make("Cast", 0.5f, false,
                          Pose()
                              .Rot(kArmR, {{0, -8}, {0.2f, 170}, {0.35f, 80}, {0.5f, -8}})
                              .Rot(kArmL, {{0, 12}, {0.2f, 150}, {0.35f, 70}, {0.5f, 12}})));
  L.AddState("BowCharge", Make("BowCharge", 0.5f, false,
                               Pose()
                                   .Rot(kArmR, {{0, -8}, {0.3f, 90}})
                                   .Rot(kArmL, {{0, 12}, {0.3f, 70}, {0.5f, 55}})
                                   .Rot(kHead, {{0, 0}, {0.3f, -4}})));
  // The arms start at 90 and 55, exactly where BowCharge leaves them, so the release does not
  // snap; keep the two clips in step.
  L.AddState("BowRelease", Make("BowRelease", 0.3f, false,
                                Pose().Rot(kArmR, {{0, 90}, {0.3f, 80}}).Rot(kArmL, {{0, 55}, {0.08f, 100}, {0.3f, 40}})));
  auto victory = Make("Victory", 1.0f, false,
                      Pose()
                          .Rot(kArmR, {{0, -8}, {0.2f, 165}})
                          .Rot(kArmL, {{0, 12}, {0.2f, -30}})
                          .Key(kPivot, AnimProperty::PosY, {{0, 0}, {0.2f, 0.06f}, {0.4f, 0}, {0.6f, 0.06f}, {1.0f, 0}}));
  victory->AddEvent(0.1f, "Hold");
  victory->AddEvent(0.9f, "Finished");
  L.AddState("Victory", victory);
  L.defaultState = "IdleMelee";

  // Death from anywhere (never re-entered while it holds).
  L.AddAnyStateTransition("DeathB").When("State", AnimCondition::Equals, 6);
  L.AddAnyStateTransition("DeathF").When("State", AnimCondition::Equals, 7);
  // Any-state transitions also apply in the death states, so without these two conditions a
  // trigger would pull a dead character back up. It takes and returns a reference so that further
  // conditions land on the stored transition.
  auto alive = [](eng::AnimTransition& t) -> eng::AnimTransition& {
    return t.When("State", AnimCondition::NotEqual, 6).When("State", AnimCondition::NotEqual, 7);
  };
  // Attacks by trigger and weapon type.
  const std::pair<const char*, int> melee[] = {{"Melee1H", 0}, {"Melee2H", 1}, {"MeleePaired", 2}};
  // Suffix and trigger form the state name: "Slash" + "Melee2H" with WeaponType 1 leads to
  // SlashMelee2H. Weapon types outside 0 to 2 match no row, so Slash and Jab start nothing for
  // them.
  for (auto& [suffix, wt] : melee) {
    alive(L.AddAnyStateTransition(std::string("Slash") + suffix))
        .When("Slash", AnimCondition::If)
        .When("WeaponType", AnimCondition::Equals, (float)wt);
    alive(L.AddAnyStateTransition(std::string("Jab") + suffix))
        .When("Jab", AnimCondition::If)
        .When("WeaponType", AnimCondition::Equals, (float)wt);
  }
  alive(L.AddAnyStateTransition("Cast")).When("Cast", AnimCondition::If);
  alive(L.AddAnyStateTransition("BowCharge")).When("Charge", AnimCondition::Equals, 1);
  // Release is reachable only from BowCharge, so "Charge" has to pass through 1 before 2 takes
  // effect.
  L.AddTransition("BowCharge", "BowRelease").When("Charge", AnimCondition::Equals, 2);
  alive(L.AddAnyStateTransition("Victory")).When("Victory", AnimCondition::If);
  L.AddTransition("Victory", "IdleMelee").When("Victory", AnimCondition::IfNot);
  // These states are missing from the locomotion list below, so a new "State" value waits until
  // the clip has played out. They all return to IdleMelee, whatever the weapon; from there the
  // locomotion transitions pick the pose that fits.
  for (auto* s : {"SlashMelee1H", "JabMelee1H", "SlashMelee2H", "JabMelee2H", "SlashMeleePaired", "JabMeleePaired",
                  "Cast", "BowRelease"})
    L.AddTransition(s, "IdleMelee").ExitTime(1);

  // Locomotion by "State" (and the idle pose by weapon type).
  const std::pair<const char*, int> loco[] = {{"Walk", 1}, {"Run", 2},   {"Jump", 3},
                                              {"Crouch", 4}, {"Climb", 5}, {"Hit", 8}};
  // The death states are listed as sources so that a character can get up again: "State" going
  // from 6 to 0 leads to an idle, from 6 to 1 to Walk.
  std::vector<std::string> from = {"IdleMelee", "IdleFirearm", "Walk", "Run", "Jump", "Crouch", "Climb", "Hit",
                                   "DeathB", "DeathF"};
  for (auto& f : from) {
    for (auto& [to, v] : loco)
      if (f != to) L.AddTransition(f, to).When("State", AnimCondition::Equals, (float)v);
    // Conditions on one transition must all hold, so "weapon type 4 or 5" takes two transitions,
    // while "neither 4 nor 5" fits in one. The two idles thus exclude each other and cannot flip
    // back and forth.
    if (f != "IdleFirearm") {
      L.AddTransition(f, "IdleFirearm").When("State", AnimCondition::Equals, 0).When("WeaponType", AnimCondition::Equals, 4);
      L.AddTransition(f, "IdleFirearm").When("State", AnimCondition::Equals, 0).When("WeaponType", AnimCondition::Equals, 5);
    }
    if (f != "IdleMelee")
      L.AddTransition(f, "IdleMelee")
          .When("State", AnimCondition::Equals, 0)
          .When("WeaponType", AnimCondition::NotEqual, 4)
          .When("WeaponType", AnimCondition::NotEqual, 5);
    // Relax/Ready and other values stand idle.
    if (f != "IdleMelee" && f != "IdleFirearm")
      for (int v : {-2, -1})
        L.AddTransition(f, "IdleMelee").When("State", AnimCondition::Equals, (float)v);
  }
  // Cached only once complete, so a build that throws leaves no half-wired controller for the next
  // caller.
  cache = c;
  return c;
}

}  // namespace LayeredSprite
