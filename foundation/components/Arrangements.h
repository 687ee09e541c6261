// Arrangements of children.
//   Layout:         a grid under `root` from a chosen corner (also at start, every frame with
//                   everyFrame); child i sits at origin + (dir.x * spacing.x * column,
//                   dir.y * spacing.y * row), column/row by `axis` and `count`.
//   Arounder:       rings of children on a circle, widening after each full turn.
//   SpriteHorLayout: a centred row of sprite renderers.
#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
}

namespace GameScripts {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class Layout : public eng::Component {
 public:
  enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int { Horizontal = 0, Vertical = 1 };
  int face = 1;  // carried for the callers
  Axis axis = Axis::Horizontal;
  Corner corner = Corner::UpperLeft;
  Padding padding;
  eng::Vec2 spacing{1, 1}, offset;
  int count = 1;
  int limitGroupCount = 1;
  eng::Ref<eng::GameObject> root;
  bool everyFrame = false;
  static constexpr eng::Vec2 _dirs[4] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

  void Start() override { Aligin(); }
  void Update() override {
    if (everyFrame) Aligin();
  }
  void Aligin();
  bool HasRest() const;
  // Makes `go` a child of root; with autoAligin aligns now and whenever `go` is disabled.
  void Add(eng::GameObject* go, bool autoAligin);
  void Clear();
  // The components of type T under root, inactive ones included (the camp's figures).
  template <class T>
  std::vector<T*> MembersOf() const {
    auto* r = root.get();
    return r ? r->GetComponentsInChildren<T>(true) : std::vector<T*>{};
  }
};

class Arounder : public eng::Component {
 public:
  enum class AroundAppearPos : int { Left = 0, Right = 1, Up = 2, Down = 3 };
  enum class AroundDir : int { ClockWise = -1, AntiClockWise = 1 };
  float radius = 1, increaseRadiusRatio = 0, increaseRotationRatio = 0, perRotation = 30;
  eng::Ref<eng::GameObject> root;
  AroundAppearPos aroundAppearPos = AroundAppearPos::Left;
  AroundDir aroundDir = AroundDir::AntiClockWise;
  float _appearRotations[4] = {0, 90, 180, 270};

  void Add(eng::GameObject* t);
  void Assign();
  void SetPos(eng::GameObject* t, int level, float rotation);
};

class SpriteHorLayout : public eng::Component {
 public:
  Padding padding;
  float cellSize = 1, spacing = 0;
  void AddSpriteRender(eng::SpriteRenderer* ren);
  void Clear();
  void Align();
};

}  // namespace GameScripts
