// Depth order of battle sprites: lower on screen is drawn in front.
//
// AutoOrder: every frame sets order -floor(target world y x 100) on its renderer and sorting group
// (a static one once, at start, then switches itself off). A dying unit is set to -10000.
// ScrollLayer: after every frame's updates each layer's local x = relateTrans local x x ratio
// - 0.5 x the layer sprite's width x ratio (parallax backgrounds).
// ObjectSpawner: every `interval` seconds (first after one interval) scatters
// U[x, y) copies of `spawnTemplate` over shuffled areas, never more copies than areas.
// SceneController: the two deployment areas of the level battle.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class SortingGroup;
class SpriteRenderer;
class BoxCollider2D;
}  // namespace eng

namespace GameScripts::Game {

class AutoOrder : public eng::Component {
 public:
  bool isStatic = false;
  eng::Ref<eng::SortingGroup> group;
  eng::Ref<eng::SpriteRenderer> ren;
  eng::Ref<eng::GameObject> target;

  static int OrderFor(float worldY);
  void ReOrder();
  void SetOrder(int order);
  void Start() override;
  void Update() override;
};

class ScrollLayer : public eng::Component {
 public:
  struct BgLayer {
    eng::Ref<eng::SpriteRenderer> render;
    float ratio = 0;
  };
  std::vector<BgLayer> layers;
  eng::Ref<eng::GameObject> relateTrans;
  void LateUpdate() override;
};

class ObjectSpawner : public eng::Component {
 public:
  std::string spawnTemplate;  // engine template name
  float interval = 5;
  std::vector<eng::Rect> areas;  // local to the spawner
  eng::Vec2Int generateRangePerCount{1, 2};
  int Generate();  // the number of copies made
  void Start() override;
  void Update() override;

 private:
  float _next = 0;
};

// Scenery that drifts across the sky and goes after a while (the spawner's birds and leaves).
class SceneryDrift : public eng::Component {
 public:
  eng::Vec2 velocity{1.2f, 0};
  float life = 20;
  void Update() override;

 private:
  float _age = 0;
};

class SceneController : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider2D> playerArea, enemyArea;
};

}  // namespace GameScripts::Game
