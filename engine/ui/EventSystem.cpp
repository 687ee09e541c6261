/*
 * Turns pointer events into handler calls on widgets. Process feeds Dispatch, which raycasts the
 * point, and GetHandler climbs from the hit object to the nearest ancestor that takes the event.
 * Hover, focus and one record per button live in a single static state. A press fills its button's
 * record, moves update it and may turn it into a drag, and the release reads it to choose between
 * click and drop before clearing it, so events must arrive in order.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {
namespace {
// Lives from press to release. clickTarget is kept apart from data.pointerPress because the two
// can be different objects, and a starting drag may clear pointerPress.
struct ButtonState {
  bool down = false;
  PointerEventData data;
  Ref<GameObject> clickTarget;
};
struct EsState {
  ButtonState buttons[3];
  Vec2 position;
  bool hasPosition = false;
  std::vector<Ref<GameObject>> hoverChain;  // hit object and its ancestors
  Ref<GameObject> hovered;
  Ref<GameObject> selected;
};
EsState& S() {
  static EsState s;
  return s;
}

// Innermost object first, root last; empty for null, which makes UpdateHover exit everything.
std::vector<GameObject*> ChainOf(GameObject* go) {
  std::vector<GameObject*> v;
  for (GameObject* g = go; g; g = g->parent()) v.push_back(g);
  return v;
}

// Compares the old and new ancestor chains, so shared ancestors hear nothing. Moving from button A
// to button B in the same panel exits A and enters B, while the panel stays entered. Objects
// destroyed since the last update drop out of the old chain and get no exit call.
void UpdateHover(GameObject* hit, PointerEventData& e) {
  auto& s = S();
  std::vector<GameObject*> now = ChainOf(hit);
  std::vector<GameObject*> before;
  for (auto& r : s.hoverChain)
    if (GameObject* g = r.get()) before.push_back(g);
  e.pointerEnter = Ref<GameObject>(hit);
  // Exit the objects that are no longer under the pointer (innermost first).
  for (GameObject* g : before)
    if (std::find(now.begin(), now.end(), g) == now.end())
      EventSystem::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  // Enter the new ones (outermost first).
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (std::find(before.begin(), before.end(), *it) == before.end())
      EventSystem::Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  s.hoverChain.clear();
  for (GameObject* g : now) s.hoverChain.push_back(Ref<GameObject>(g));
  s.hovered = Ref<GameObject>(hit);
}
}  // namespace

// For a PointerListener the interface cast alone does not tell which callbacks are set. Without
// this check an empty listener would take events that should climb on to an ancestor.
bool ComponentHandles(Component* c, const std::type_info& iface) {
  if (auto* pl = dynamic_cast<PointerListener*>(c)) return pl->Handles(iface);
  return true;
}

bool PointerListener::Handles(const std::type_info& t) const {
  if (t == typeid(IPointerDownHandler)) return (bool)onDown;
  if (t == typeid(IPointerUpHandler)) return (bool)onUp;
  if (t == typeid(IPointerEnterHandler)) return (bool)onEnter;
  if (t == typeid(IPointerExitHandler)) return (bool)onExit;
  if (t == typeid(IPointerClickHandler)) return (bool)onClick;
  // The three drag callbacks count as one: Dispatch picks the drag target by IDragHandler alone,
  // so a listener with just onEndDrag must answer yes there too.
  if (t == typeid(IBeginDragHandler) || t == typeid(IDragHandler) || t == typeid(IEndDragHandler))
    return onBeginDrag || onDrag || onEndDrag;
  if (t == typeid(IDropHandler)) return (bool)onDrop;
  if (t == typeid(IScrollHandler)) return (bool)onScroll;
  return false;
}

Vec2 PointerEventData::WorldPosition() const { return Canvas::ScreenToWorld(position); }
Vec2 PointerEventData::PressWorldPosition() const { return Canvas::ScreenToWorld(pressPosition); }

Graphic* EventSystem::RaycastGraphic(Vec2 screen) {
  for (Graphic* g : Canvas::GraphicsTopmostFirst()) {
    // The order and blocks_ date from the last canvas pass, but the active state is asked now, so
    // a widget disabled since then is passed over.
    if (!g->raycastTarget || !g->blocks_ || !g->isActiveAndEnabled()) continue;
    if (g->HitTest(screen)) return g;
  }
  return nullptr;
}
GameObject* EventSystem::Raycast(Vec2 screen) {
  Graphic* g = RaycastGraphic(screen);
  return g ? g->gameObject() : nullptr;
}
bool EventSystem::IsPointerOverGameObject() { return Raycast(Input::mousePosition()) != nullptr; }
GameObject* EventSystem::hovered() { return S().hovered.get(); }
GameObject* EventSystem::currentSelected() { return S().selected.get(); }
bool EventSystem::IsPressed(int b) { return b >= 0 && b < 3 && S().buttons[b].down; }

void EventSystem::SetSelected(GameObject* go) {
  auto& s = S();
  GameObject* old = s.selected.get();
  if (old == go) return;
  // Stored before the callbacks, so a handler that asks currentSelected() already gets the new
  // object.
  s.selected = Ref<GameObject>(go);
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Reset() {
  auto& s = S();
  // Fetched before the state is wiped, since the deselect call comes afterwards. Hovered, pressed
  // and dragged objects get no closing call.
  GameObject* sel = s.selected.get();
  s = EsState{};
  if (sel) Execute<IDeselectHandler>(sel, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::Process() {
  auto events = Input::pointerEvents();
  for (auto& e : events) Dispatch((int)e.type, e.button, e.position, e.delta);
}

void EventSystem::Dispatch(int type, int button, Vec2 pos, Vec2 delta) {
  auto& s = S();
  button = std::clamp(button, 0, 2);
  if (type == PointerEvent::Wheel) {
    // Wheel events use the last known pointer position and leave it unchanged; their own position
    // serves only until another event has set one.
    GameObject* hit = Raycast(s.hasPosition ? s.position : pos);
    if (GameObject* h = GetHandler<IScrollHandler>(hit)) {
      PointerEventData e;
      e.position = s.position;
      e.scrollDelta = delta;
      e.pointerEnter = Ref<GameObject>(hit);
      Execute<IScrollHandler>(h, [&](IScrollHandler& x) { x.OnScroll(e); });
    }
    return;
  }
  Vec2 moveDelta = s.hasPosition ? pos - s.position : Vec2{};
  s.position = pos;
  s.hasPosition = true;
  GameObject* hit = Raycast(pos);

  if (type == PointerEvent::Move) {
    PointerEventData he;
    he.position = pos;
    he.delta = moveDelta;
    UpdateHover(hit, he);
    for (int b = 0; b < 3; ++b) {
      ButtonState& bs = s.buttons[b];
      if (!bs.down) continue;
      PointerEventData& e = bs.data;
      // Taken before position is overwritten, so each held button measures its step from its own
      // last position.
      e.delta = pos - e.position;
      e.position = pos;
      e.pointerCurrentRaycast = Ref<GameObject>(hit);
      e.pointerEnter = Ref<GameObject>(hit);
      GameObject* drag = e.pointerDrag.get();
      if (!drag) continue;
      // With a threshold of 8 and a press at (100, 100), a move to (105, 100) does nothing; a
      // further move to (109, 100) begins the drag with a first delta of 9, not 4. From here on
      // the press can no longer become a click.
      if (!e.dragging && Vec2::Distance(pos, e.pressPosition) >= dragThreshold) {
        e.dragging = true;
        e.eligibleForClick = false;
        // The press is handed over to the drag: the pressed widget lets go.
        GameObject* press = e.pointerPress.get();
        // A widget that is both pressed and dragged keeps its press and gets OnPointerUp at
        // release. Another pressed widget gets it now, and clearing pointerPress prevents a second
        // one.
        if (press && press != drag) {
          Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
          e.pointerPress = nullptr;
        }
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // Moving from the press point counts as the first drag step.
        e.delta = pos - e.pressPosition;
      }
      // pointerDrag is read again because OnBeginDrag may have cleared it or destroyed the object.
      if (e.dragging && (drag = e.pointerDrag.get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
    }
    return;
  }

  ButtonState& bs = s.buttons[button];
  if (type == PointerEvent::Down) {
    if (bs.down) return;  // already held
    PointerEventData he;
    he.position = pos;
    // Refreshes hover first, so a press with no move before it still sends enter before down.
    UpdateHover(hit, he);
    bs = ButtonState{};
    bs.down = true;
    PointerEventData& e = bs.data;
    e.button = button;
    e.position = pos;
    e.pressPosition = pos;
    e.pointerEnter = Ref<GameObject>(hit);
    e.pointerCurrentRaycast = Ref<GameObject>(hit);
    e.eligibleForClick = true;
    // Keyboard focus follows the press (a press elsewhere drops it).
    if (button == 0) SetSelected(GetHandler<ISelectHandler>(hit));
    GameObject* press = GetHandler<IPointerDownHandler>(hit);
    GameObject* click = GetHandler<IPointerClickHandler>(hit);
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Press and drag targets are filled in after OnPointerDown, so that handler cannot read them
    // yet, and values it writes there are replaced.
    e.pointerPress = Ref<GameObject>(press ? press : click);
    bs.clickTarget = Ref<GameObject>(click);
    e.pointerDrag = Ref<GameObject>(GetHandler<IDragHandler>(hit));
    return;
  }

  if (type == PointerEvent::Up) {
    if (!bs.down) return;
    // Works on a copy, so the event stays intact if a handler resets the shared state. down is
    // cleared first, so IsPressed is already false inside the release handlers.
    PointerEventData e = bs.data;
    bs.down = false;
    e.position = pos;
    e.pointerCurrentRaycast = Ref<GameObject>(hit);
    e.pointerEnter = Ref<GameObject>(hit);
    if (GameObject* press = e.pointerPress.get())
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* click = bs.clickTarget.get();
    // Compares click handlers, not hit objects: pressing a button's label and releasing on its
    // icon still clicks, releasing on another button does not.
    if (e.eligibleForClick && !e.dragging && click && GetHandler<IPointerClickHandler>(hit) == click) {
      e.clickCount = 1;
      Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // The drop target is told before the drag source, so OnEndDrag can see what the drop did.
    if (e.dragging) {
      if (GameObject* drop = GetHandler<IDropHandler>(hit))
        Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(e); });
      if (GameObject* drag = e.pointerDrag.get())
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    bs = ButtonState{};
    return;
  }
}

}  // namespace eng::ui
