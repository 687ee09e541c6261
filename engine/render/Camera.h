// Orthographic world camera. orthographicSize is half the view height in world units.
// Screen points are window pixels, y down.
#pragma once
#include "engine/core/Object.h"

namespace eng {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  int depth = 0;
  static Camera* main();  // the enabled camera tagged MainCamera, else the first enabled one
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  float aspect() const;
  Rect WorldViewRect() const;  // visible world rectangle
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
