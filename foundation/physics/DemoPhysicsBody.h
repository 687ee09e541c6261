// DemoPhysicsBody: a scene body of the quadtree demonstration. Its box (not TwoD) is centred on the
// object and follows it every frame; it turns red while it touches something and green on Exit.
#pragma once
#include "engine/core/Object.h"
#include "foundation/physics/BoxShape.h"
#include "foundation/physics/CollisionTypes.h"

namespace Bulwark::Physics {

class DemoPhysicsBody : public eng::Component, public ICollisionBody, public IQuadTreeBody {
 public:
  eng::Vec3 size{1.25f, 1.25f, 1.25f};  // the box collider's size
  eng::Color color{0, 1, 0, 1};

  void Awake() override {
    shape_ = BoxShape(Bounds{transform().position(), {size.x / 2, size.y / 2, size.z / 2}}, false);
  }
  void Update() override { shape_.SetCenter(transform().position()); }

  int RefId() const override { return refId_; }
  void SetRefId(int id) override { refId_ = id; }
  bool Sleeping() const override { return false; }
  ICollisionShape& CollisionShape() override { return shape_; }
  void OnCollision(const CollisionResult& result, ICollisionBody*) override {
    color = result.Type == CollisionType::Exit ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1};
  }
  eng::Vec2 Position() const override {
    eng::Vec3 p = transform().position();
    return {p.x, p.z};
  }
  ICollisionBody* AsCollisionBody() override { return this; }
  BoxShape& shape() { return shape_; }

 private:
  BoxShape shape_;
  int refId_ = -1;
};

}  // namespace Bulwark::Physics
