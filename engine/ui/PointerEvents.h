// Pointer events delivered to widget components.
//
// A component receives an event by deriving from the handler interface (IPointerClickHandler...).
// The event system finds the target by hitting the topmost graphic under the pointer and walking up
// from its object to the first object with an enabled component that handles the event; every such
// component on that object is called.
//
// Rules: the object that took the press captures the pointer: it gets the up event wherever the
// pointer is released, and the drag target gets drag and end-drag even outside its rectangle. A drag
// starts once the pointer moved EventSystem::dragThreshold pixels from the press point; a release that
// ended a drag is never a click. Click = press and release over the same click handler.
//
// PointerListener is a ready-made component with std::function slots for code that does not want
// to subclass (cards, drop targets in screens).
#pragma once
#include <functional>

#include "engine/core/Object.h"

namespace eng::ui {

struct PointerEventData {
  enum Button { Primary = 0, Secondary = 1, Middle = 2 };
  int button = Primary;
  Vec2 position;       // screen pixels, y down
  Vec2 delta;          // movement since the last event of this pointer
  Vec2 pressPosition;  // where the press began
  Vec2 scrollDelta;    // wheel (y > 0: away from the player)
  Ref<GameObject> pointerEnter;     // object under the pointer (first hit)
  Ref<GameObject> pointerPress;     // object that took the press
  Ref<GameObject> pointerDrag;      // object being dragged
  Ref<GameObject> pointerCurrentRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  // The pointer position in world units (through the canvas camera).
  Vec2 WorldPosition() const;
  Vec2 PressWorldPosition() const;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
// Called on the object under the pointer when a drag ends there (before end-drag).
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
// Keyboard focus (input fields): the selected object changes on a press.
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

// Callbacks for every pointer event; empty slots are skipped. A PointerListener makes its object a
// drag target only when onBeginDrag, onDrag or onEndDrag is set.
class PointerListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler,
                        public IScrollHandler {
 public:
  using Fn = std::function<void(PointerEventData&)>;
  Fn onDown, onUp, onEnter, onExit, onClick, onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;
  void OnPointerDown(PointerEventData& e) override { if (onDown) onDown(e); }
  void OnPointerUp(PointerEventData& e) override { if (onUp) onUp(e); }
  void OnPointerEnter(PointerEventData& e) override { if (onEnter) onEnter(e); }
  void OnPointerExit(PointerEventData& e) override { if (onExit) onExit(e); }
  void OnPointerClick(PointerEventData& e) override { if (onClick) onClick(e); }
  void OnBeginDrag(PointerEventData& e) override { if (onBeginDrag) onBeginDrag(e); }
  void OnDrag(PointerEventData& e) override { if (onDrag) onDrag(e); }
  void OnEndDrag(PointerEventData& e) override { if (onEndDrag) onEndDrag(e); }
  void OnDrop(PointerEventData& e) override { if (onDrop) onDrop(e); }
  void OnScroll(PointerEventData& e) override { if (onScroll) onScroll(e); }
  // Which events this listener takes part in (an empty slot does not catch the event, so it
  // bubbles on to a parent: a card with only onClick does not steal a scroll view's drag).
  bool Handles(const std::type_info& iface) const;
};

}  // namespace eng::ui
