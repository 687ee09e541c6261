// Movement input: the on-screen stick (VirtualStick) joined with the keyboard.
//
// VirtualStick: a round pad; pressing or dragging on it moves the handle up to `radius` canvas
// units from the centre and gives a direction of length at most 1; releasing recentres it.
// Joystick.dir: zero while the component is disabled; otherwise the stick's direction plus one
// unit per axis for A/D (x -1/+1), S/W (y -1/+1) and the arrow keys. The sum is neither
// normalised nor clamped: the stick at (0.5, 0) with D and W held gives (1.5, 1).
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace GameScripts::UI {

class VirtualStick : public eng::Component,
                     public eng::ui::IPointerDownHandler,
                     public eng::ui::IPointerUpHandler,
                     public eng::ui::IBeginDragHandler,
                     public eng::ui::IDragHandler,
                     public eng::ui::IEndDragHandler {
 public:
  eng::Ref<eng::GameObject> background, handle;
  float radius = 110;
  eng::Vec2 Direction() const { return _dir; }
  // Sets the direction by hand (tests, demo); clamped to length 1.
  void SetDirection(eng::Vec2 d);

  void OnPointerDown(eng::ui::PointerEventData& e) override { Follow(e); }
  void OnPointerUp(eng::ui::PointerEventData&) override { SetDirection({0, 0}); }
  void OnBeginDrag(eng::ui::PointerEventData& e) override { Follow(e); }
  void OnDrag(eng::ui::PointerEventData& e) override { Follow(e); }
  void OnEndDrag(eng::ui::PointerEventData&) override { SetDirection({0, 0}); }
  void OnDisable() override { SetDirection({0, 0}); }

 private:
  void Follow(eng::ui::PointerEventData& e);
  eng::Vec2 _dir;
};

class Joystick : public eng::Component {
 public:
  eng::Ref<VirtualStick> joystick;
  eng::Vec2 dir() const;
  void Awake() override;
};

}  // namespace GameScripts::UI
