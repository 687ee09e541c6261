/*
 * Ties the body's presence in the physics world to the component being enabled, and copies its
 * settings for clones.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

Vec2 Rigidbody2D::position() const { return gameObject()->transform().position().xy(); }

void Rigidbody2D::OnEnable() { physics_detail::AddBody(this); }
void Rigidbody2D::OnDisable() { physics_detail::RemoveBody(this); }
void Rigidbody2D::OnDestroy() { physics_detail::RemoveBody(this); }

// Only the settings are copied. body_ and the sync bookkeeping keep their defaults, so two
// components never share one Box2D body.
std::shared_ptr<Component> Rigidbody2D::CloneComponent() const {
  auto c = std::make_shared<Rigidbody2D>();
  c->bodyType = bodyType;
  c->gravityScale = gravityScale;
  c->velocity = velocity;
  c->angularVelocity = angularVelocity;
  c->freezeRotation = freezeRotation;
  c->linearDrag = linearDrag;
  c->mass = mass;
  return c;
}

}  // namespace eng
