/*
 * Raises onClick for primary-button clicks or direct Press calls, only while interactable.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::Primary) return;
  Press();
}
void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng::ui
