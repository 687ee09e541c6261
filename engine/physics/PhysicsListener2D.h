// Physics callbacks for components. A component that wants trigger or collision callbacks inherits
// PhysicsListener2D beside Component:
//
//   class Detector : public eng::Component, public eng::PhysicsListener2D {
//     void OnTriggerEnter2D(eng::Collider2D* other) override { ... }
//   };
//
// Callbacks reach the enabled components of the collider's object and, when the collider rides on a
// rigidbody of another object (a child hit box), of the rigidbody's object too. They run after the
// physics step of the frame, never inside it, so a callback may move, enable, disable or destroy
// anything.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;     // the other collider
  Collider2D* ownCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;   // the other collider's rigidbody, if any
  Vec2 normal;                        // from this side towards the other
  std::vector<Vec2> contacts;         // world points (empty on exit)
  Vec2 relativeVelocity;              // other minus own
};

class PhysicsListener2D {
 public:
  virtual ~PhysicsListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& c) {}
  virtual void OnCollisionStay2D(const Collision2D& c) {}
  virtual void OnCollisionExit2D(const Collision2D& c) {}
};

}  // namespace eng
