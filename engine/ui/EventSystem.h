// The event system: routes this frame's pointer events (eng::Input::pointerEvents) to widgets and
// keeps the keyboard focus (the selected object). It runs in a PreUpdate hook installed by the first
// canvas, right after a canvas pass, so handlers see rectangles of this frame.
//
// See PointerEvents.h for the delivery rules (capture, drag threshold, clicks).
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {

class Graphic;

class EventSystem {
 public:
  // Pixels the pointer must move from the press point before a drag begins.
  static inline float dragThreshold = 8;
  // Routes the pointer events of this frame (called by the frame hook; tests may call it).
  static void Process();
  // Routes one event (tests).
  static void Dispatch(int type, int button, Vec2 position, Vec2 delta);
  // The topmost graphic under a screen point that takes pointer hits, or null.
  static Graphic* RaycastGraphic(Vec2 screen);
  static GameObject* Raycast(Vec2 screen);
  // True while the pointer is over a widget that blocks (a raycast target under a blocking group):
  // world input (clicks on the map, world buttons) should ignore the pointer then.
  static bool IsPointerOverGameObject();
  static GameObject* hovered();
  // Keyboard focus.
  static GameObject* currentSelected();
  static void SetSelected(GameObject* go);
  // Drops all pointer state (scene switch, tests).
  static void Reset();
  // True while a press of this button is held on a widget.
  static bool IsPressed(int button = 0);

  // Finds the first object from `go` upward with an enabled component implementing I.
  template <class I>
  static GameObject* GetHandler(GameObject* go);
  template <class I, class F>
  static bool Execute(GameObject* go, F&& call);
};

bool ComponentHandles(Component* c, const std::type_info& iface);

template <class I>
GameObject* EventSystem::GetHandler(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent()) {
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (!c->IsDestroyed() && c->enabled())
        if (dynamic_cast<I*>(c.get()) && ComponentHandles(c.get(), typeid(I))) return g;
  }
  return nullptr;
}

template <class I, class F>
bool EventSystem::Execute(GameObject* go, F&& call) {
  if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
  bool any = false;
  auto comps = go->components();
  for (auto& c : comps)
    if (!c->IsDestroyed() && c->enabled())
      if (auto* h = dynamic_cast<I*>(c.get()))
        if (ComponentHandles(c.get(), typeid(I))) {
          call(*h);
          any = true;
        }
  return any;
}

}  // namespace eng::ui
