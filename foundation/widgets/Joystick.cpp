/*
 * Turns pointer positions on a pad and held keys into one movement vector. VirtualStick stores its
 * direction as events arrive, while Joystick keeps none and combines stick and keys each time
 * dir() is called.
 */
#include "foundation/widgets/Joystick.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace GameScripts::UI {
using eng::Input;
using eng::Key;

void VirtualStick::SetDirection(eng::Vec2 d) {
  float len = d.Length();
  // Only longer vectors are shortened, so a partial push keeps its strength: (3, 4) becomes (0.6,
  // 0.8), while (0.5, 0) stays.
  if (len > 1) d = d / len;
  _dir = d;
  if (auto* h = handle.get()) eng::ui::RT(h)->SetAnchoredPosition(_dir * radius);
}

void VirtualStick::Follow(eng::ui::PointerEventData& e) {
  auto* rt = eng::ui::RT(background.get() ? background.get() : gameObject());
  // Measured from the rect's centre; with radius 110, a point 55 units to the right gives (0.5,
  // 0).
  eng::Vec2 local = rt->ScreenToLocal(e.position) - rt->rect().center();
  SetDirection(radius > 0 ? local / radius : eng::Vec2{});
}

void Joystick::Awake() {
  if (auto* s = joystick.get()) {
    if (auto* b = s->background.get()) b->SetActive(true);
    if (auto* h = s->handle.get()) h->SetActive(true);
  }
}

eng::Vec2 Joystick::dir() const {
  if (!isActiveAndEnabled()) return {0, 0};
  eng::Vec2 d;
  if (auto* s = joystick.get()) d = s->Direction();
  if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) d.x -= 1;
  if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) d.x += 1;
  if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) d.y -= 1;
  if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) d.y += 1;
  return d;
}

}  // namespace GameScripts::UI
