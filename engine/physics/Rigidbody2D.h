// A physics body. Colliders on its object and on its descendants ride on it (unless a nearer
// descendant has its own rigidbody). Dynamic bodies are moved by velocity and gravity (units use
// gravity scale 0), kinematic bodies by velocity alone, static bodies not at all.
// Moving the transform by hand teleports the body at the next physics sync.
#pragma once
#include "engine/core/Object.h"

class b2Body;

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1;
  Vec2 velocity{0, 0};
  float angularVelocity = 0;  // degrees per second
  bool freezeRotation = false;
  float linearDrag = 0;
  float mass = 1;  // total mass of a dynamic body

  // World position of the body (the transform's, x/y).
  Vec2 position() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::shared_ptr<Component> CloneComponent() const override;

  // For the physics layer only.
  b2Body* body_ = nullptr;
  Vec2 writtenPos_{1e30f, 1e30f};
  float writtenRot_ = 1e30f;
  float syncedZ_ = 0;  // the transform's world z as the last sync read it
  float appliedMass_ = -1;  // the mass last given to the Box2D body
  // Whether the last step left the body where it was (a still step: nothing moves it, nothing
  // about it changed), and whether anything about it changed since that step.
  bool settled_ = false;
  bool changed_ = true;
  int parkedRiders_ = 0;  // parked trigger shapes riding on the body (they count in its mass)
};

}  // namespace eng
