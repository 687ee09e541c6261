// Collider2dButton: a world object that answers clicks and taps on its 2D collider. On release of
// the left mouse button a point ray at the mouse's world point (through `cam`) against the layer
// "ColliderButton" only, and for each touch ending this frame the same at the touch against the
// default raycast layers; when the hit is this object, onClick is raised (once a frame: the mouse
// also reports itself as the first touch). Nothing while the scene's screen manager has a window
// or front layer open.
#pragma once
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class Camera;
}

namespace GameScripts {

class Collider2dButton : public eng::Component {
 public:
  eng::Ref<eng::Camera> cam;  // the main camera when empty
  eng::ui::UiEvent<> onClick;
  void Update() override;
  // Whether a point ray at the world point against the mask hits this object first.
  bool HitsMe(eng::Vec2 world, uint32_t mask) const;

 private:
  void ReportToAutomation(eng::Camera& c);
};

// Data only: a hot spot's button and the key that also triggers it.
class SceneTrigger : public eng::Component {
 public:
  eng::Ref<Collider2dButton> collider2dButton;
  eng::Key triggerKey = eng::Key::None;
};

}  // namespace GameScripts
