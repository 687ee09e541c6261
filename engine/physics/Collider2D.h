// Colliders: boxes and circles with an offset, a trigger flag and the component's enabled switch.
// A collider's physics layer is its object's layer (GameObject::layer); changing the layer takes effect
// at the next physics sync. Disabled colliders and colliders on inactive objects take part in nothing:
// no contacts, no callbacks, never found by queries.
// Sizes are in the object's local units and follow the object's scale and rotation.
#pragma once
#include <vector>

#include "engine/core/Object.h"

class b2Fixture;
class b2Body;

namespace eng {

class Rigidbody2D;
struct ContactFilter2D;
namespace physics_detail {
struct ParkedShape;
}

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  Vec2 offset{0, 0};
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0;
  // A query-only collider (a sight or reach area) stays out of the physics world: no contacts, no
  // callbacks, no query finds it, and it costs the broad phase nothing. Its own questions
  // (OverlapCollider, OverlapPoint, bounds) still work while it is enabled on an active object.
  // A change takes effect at the next physics sync.
  bool queryOnly() const { return queryOnly_; }
  void setQueryOnly(bool on);

  // Creation order number: every query result is sorted by it.
  long id() const { return id_; }
  Rigidbody2D* attachedRigidbody() const;
  // World bounds (axis aligned) of the collider as its transform stands now.
  Rect bounds() const;
  // Colliders overlapping this one that pass the filter, in creation order; clears `results` first.
  int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether the collider is in the physics world now (enabled, active, of non-zero size).
  bool InWorld() const { return fixture_ != nullptr || parked_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // For the physics layer only.
  enum class Shape { Box, Circle };
  virtual Shape shapeKind() const = 0;
  b2Fixture* fixture_ = nullptr;
  // A trigger in the world whose layer can meet no layer the other parked triggers are on (a unit's
  // hit box): kept out of Box2D's broad phase, which would only pair it with its own kind to have
  // the layer matrix throw every pair away. Its shape rides on the body as a fixture's would; its
  // contacts with the fixtures that can meet it are worked out at the step. Null while it has a
  // fixture or is not in the world.
  physics_detail::ParkedShape* parked_ = nullptr;
  // When its fixture (or parked shape) was made: a body's mass is summed over them in that order.
  unsigned long long fixtureSeq_ = 0;
  b2Body* ownBody_ = nullptr;      // static body when no rigidbody carries the collider
  Rigidbody2D* rb_ = nullptr;      // rigidbody the fixture rides on
  float key_[8] = {};              // shape as last built (body frame)
  int keyLayer_ = -1;
  bool keyTrigger_ = false;
  // What key_ was built from besides the layer and the trigger flag: the world shape's version and
  // the pose of the body it rides on.
  unsigned long long keyShape_ = 0;
  float keyBodyPose_[3] = {};
  // The world shape as last worked out and what it was worked out from: the world matrix, the
  // offset, the box size or the circle radius with the scale. Read many times a frame (bounds,
  // queries, the sync), worked out again only when one of those changed.
  struct WorldShapeCache {
    bool built = false;
    Transform::Affine m;
    Vec2 offset, size, scale;
    float radius = 0;
    bool valid = false, circle = false;
    Vec2 center;
    float hx = 0, hy = 0, angle = 0, worldRadius = 0;
    bool hasBounds = false;
    Rect bounds;
    unsigned long long version = 0;  // bumps whenever the shape is worked out again
  };
  mutable WorldShapeCache shape_;
  // attachedRigidbody as last worked out, with what it was worked out from: the objects from this
  // collider's own up to the body's (up to the root when there is none), their component lists'
  // versions, the count of bodies that joined or left the physics world and the count of objects
  // that changed parents. A change to any of them (or the body no longer active and enabled) works
  // it out again.
  struct BodyCache {
    static constexpr int kDepth = 8;
    int depth = -1;  // objects in the chain; -1: not worked out
    unsigned long long bodies = 0;
    unsigned long long parenting = 0;  // GameObject::ParentingVersion
    const GameObject* chain[kDepth] = {};
    unsigned long long versions[kDepth] = {};
    Rigidbody2D* rb = nullptr;
  };
  mutable BodyCache bodyCache_;

 protected:
  void CopyTo(Collider2D& c) const;

 private:
  [[gnu::noinline]] Rigidbody2D* FindRigidbody() const;  // attachedRigidbody worked out again
  long id_;
  bool queryOnly_ = false;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  Shape shapeKind() const override { return Shape::Box; }
  std::shared_ptr<Component> CloneComponent() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Shape shapeKind() const override { return Shape::Circle; }
  std::shared_ptr<Component> CloneComponent() const override;
};

}  // namespace eng
