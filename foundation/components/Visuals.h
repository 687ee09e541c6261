// Material-driven and screen visuals.
//   CircleProgressRender: a radial ring; RadialProgress(p) hides 360 - 360p degrees ("_Arc2").
//   LoadStartScene:       wipes its renderer in: "_Cutoff" from 0 by frame delta / timeToComplete.
//   FlashWhite:           a grey-to-colour value on the camera: grayScaleAmount climbs back to 1 at
//                         0.5 a second. Our renderer has no full-screen image effects, so the value
//                         is kept for its readers and nothing is drawn through it.
//   HorScrollBg/ScrollBg: endless backgrounds: a piece past `border` re-enters one size behind the
//                         rear-most piece.
//   Adapter:              blends scale and position between two designs by the screen size.
#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
namespace ui {
class Canvas;
}
}  // namespace eng

namespace GameScripts {

class CircleProgressRender : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> ren;
  void RadialProgress(float p);
  float Progress() const;
};

class LoadStartScene : public eng::Component {
 public:
  int timeToComplete = 3;
  void Start() override;
};

class FlashWhite : public eng::Component {
 public:
  float grayScaleAmount = 1;
  void Update() override {
    if (grayScaleAmount < 1) grayScaleAmount += DeltaTime() * 0.5f;
  }

 private:
  static float DeltaTime();
};

class HorScrollBg : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SpriteRenderer>> bgs;
  float speed = -1, border = -20;
  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::SpriteRenderer> _last;
};

class ScrollBg : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SpriteRenderer>> bgs;
  eng::Vec3 speed{-1, 0, 0}, border{-20, -20, 0};
  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::SpriteRenderer> _last;
};

class Adapter : public eng::Component {
 public:
  eng::Ref<eng::ui::Canvas> canvas;
  eng::Vec2 screenOrigin, screenTarget, originScale{1, 1}, targetScale{1, 1}, originPos, targetPos;
  void Start() override;
  // The blend factor for a canvas of that pixel size.
  float Factor(eng::Vec2 canvasPixels) const;
};

}  // namespace GameScripts
