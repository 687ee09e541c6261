// Internal to the physics layer: the Box2D world and the registry of live colliders and bodies.
#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

namespace physics_detail {

// A parked trigger's shape (see Collider2D::parked_): built in its body's frame exactly as its
// fixture's would be, with its box in that frame.
struct ParkedShape {
  b2Body* body = nullptr;
  bool isCircle = false;
  b2PolygonShape poly;
  b2CircleShape circle;
  b2AABB local;
  // For a box, its aligned box in that frame as the queries' box test takes it (worked out when
  // first asked after it was shaped).
  bool alignedKnown = false, aligned = false;
  b2Vec2 alignedLo, alignedHi;
  float alignedSlack = 0;
  const b2Shape& shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : poly; }
};

b2World& World();
// Bumps whenever a rigidbody joins or leaves the world (Collider2D::attachedRigidbody's cache).
inline unsigned long long gBodiesVersion = 1;
void AddCollider(Collider2D* c);
void RemoveCollider(Collider2D* c);  // destroys its fixture and own body
// The collider's query-only flag changed: it leaves or joins the world at the next sync.
void QueryOnlyChanged(Collider2D* c);
void AddBody(Rigidbody2D* rb);
void RemoveBody(Rigidbody2D* rb);    // detaches riding colliders and destroys the body
void MarkDirty();
void EnsureSynced();
void DestroyFixture(Collider2D* c);
Collider2D* FromFixture(const b2Fixture* f);
// The collider's shape in world space as its transform stands now (for bounds and fresh queries).
void WorldShape(const Collider2D* c, b2PolygonShape& poly, b2CircleShape& circle, bool& isCircle, bool& valid);
// Its world bounds, kept with the cached shape.
Rect Bounds(const Collider2D* c);

}  // namespace physics_detail
}  // namespace eng
