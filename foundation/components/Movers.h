// Movers.
//   Follower:       every frame adds (target - own world position) x speed to its local position
//                   (a fixed share per frame, not scaled by time).
//   AreaRandomMover: wanders inside a box collider's rectangle at `speed`, choosing a new random
//                   target whenever the next step would end within 1 unit of the current one.
//   Rotate:         spins around the vertical axis, 100 degrees a second (drawn as the x scale
//                   shrinking and growing, since our sprites are flat).
#pragma once
#include "engine/core/Object.h"

namespace eng {
class BoxCollider2D;
}

namespace GameScripts {

class Follower : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;
  float speed = 0.1f;
  void Update() override;
};

class AreaRandomMover : public eng::Component {
 public:
  eng::Ref<eng::GameObject> trans;  // the walker (its own object when empty)
  eng::Ref<eng::BoxCollider2D> area;
  float speed = 1;
  eng::Vec3 _target;

  void Open(eng::BoxCollider2D* box);
  void Start() override;
  void Update() override;
  eng::Vec3 RandomPoint() const;

 private:
  eng::GameObject* Walker() { return trans ? trans.get() : gameObject(); }
};

class Rotate : public eng::Component {
 public:
  eng::Vec3 angle;
  void Start() override;
  void Update() override;

 private:
  float baseScaleX_ = 1;
};

}  // namespace GameScripts
