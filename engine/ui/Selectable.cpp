/*
 * Shows a widget's state on its graphic. The pointer handlers set two flags, and ApplyTransition
 * derives the state from them and from IsInteractable, so the look is recomputed rather than
 * stored. LateUpdate calls it as well, which picks up a change to interactable or to a group above
 * without a pointer event.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng::ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

Selectable::State Selectable::CurrentState() const {
  // Order matters: disabled wins over the pointer flags. Pressed needs both flags, so holding the
  // button and sliding off shows Normal, and coming back shows Pressed again.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

std::string Selectable::AutomationLabel() const {
  if (auto* t = gameObject()->GetComponentInChildren<Text>()) return t->text;
  return "";
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::Primary) return;
  pointerDown_ = true;
  ApplyTransition();
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::Primary) return;
  pointerDown_ = false;
  ApplyTransition();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}
void Selectable::OnDisable() {
  // Cleared so that a widget enabled again does not start out hovered or pressed.
  pointerInside_ = pointerDown_ = false;
  ApplyTransition();
}

void Selectable::LinkGraphic() {
  // A graphic set beforehand is kept; the search just fills an empty reference.
  if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject()->GetComponent<Graphic>());
  if (Graphic* g = targetGraphic.get()) g->reporter_ = Ref<Selectable>(this);
  ApplyTransition();
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  State s = CurrentState();
  if (transition == Transition::ColorTint) {
    g->tint = s == State::Normal ? colors.normal
              : s == State::Highlighted ? colors.highlighted
              : s == State::Pressed ? colors.pressed
                                    : colors.disabled;
  } else {
    g->tint = Color::White();
  }
  if (auto* img = dynamic_cast<Image*>(g)) {
    if (transition == Transition::SpriteSwap) {
      // Null, as for Normal, leaves the image's own sprite showing.
      std::shared_ptr<Sprite> sp = s == State::Highlighted ? spriteState.highlighted
                                   : s == State::Pressed   ? spriteState.pressed
                                   : s == State::Disabled  ? spriteState.disabled
                                                           : nullptr;
      img->overrideSprite = sp;
      // No sprite for the disabled state: grey the normal one.
      img->stateMaterial = (s == State::Disabled && !sp) ? DrawEffect::Grey : DrawEffect::Default;
    } else {
      // Clears what SpriteSwap may have left behind after a change of transition.
      img->overrideSprite = nullptr;
      img->stateMaterial = DrawEffect::Default;
    }
  }
}

}  // namespace eng::ui
