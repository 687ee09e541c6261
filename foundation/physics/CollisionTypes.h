// Bulwark::Physics: a small self-contained collision library of axis-aligned boxes.
//
// Bodies register with a collision system; each Step finds the overlapping pairs and tells both
// bodies of a pair whether their contact began (Enter), goes on (Stay) or ended (Exit). The library
// works in the ground plane of world x and z (y is height); quadtree coordinates (x, y) are world
// (x, z).
#pragma once
#include "engine/core/Math.h"

namespace Bulwark::Physics {

enum class CollisionType { Enter = 0, Stay = 1, Exit = 2 };

struct CollisionResult {
  bool Collides = false;
  eng::Vec3 Normal{0, 0, 0};
  float Penetration = 0;
  CollisionType Type = CollisionType::Enter;
  bool First = false;  // set on the report to the first body of the pair
};

class BoxShape;

class ICollisionShape {
 public:
  virtual ~ICollisionShape() = default;
  virtual eng::Vec3 Center() const = 0;
  virtual void SetCenter(eng::Vec3 c) = 0;
  virtual eng::Vec3 Extents() const = 0;  // half sizes
  virtual eng::Vec3 Min() const = 0;
  virtual eng::Vec3 Max() const = 0;
  virtual CollisionResult TestCollision(const ICollisionShape& other) const = 0;
  // Fast kind test for the hot loops (no RTTI per pair).
  virtual const BoxShape* AsBox() const { return nullptr; }
};

class ICollisionBody {
 public:
  virtual ~ICollisionBody() = default;
  virtual int RefId() const = 0;  // given by the system
  virtual void SetRefId(int id) = 0;
  virtual bool Sleeping() const = 0;  // a sleeping body is skipped by the detection
  virtual ICollisionShape& CollisionShape() = 0;
  virtual void OnCollision(const CollisionResult& result, ICollisionBody* other) = 0;
};

class IQuadTreeBody {
 public:
  virtual ~IQuadTreeBody() = default;
  // Point in the tree's plane: world (x, z). Keep it at the shape's centre for the quadtree system.
  virtual eng::Vec2 Position() const = 0;
  virtual bool QuadTreeIgnore() const { return false; }  // not consulted by the library
  // The collision body behind this tree body, if any.
  virtual ICollisionBody* AsCollisionBody() { return dynamic_cast<ICollisionBody*>(this); }
};

}  // namespace Bulwark::Physics
