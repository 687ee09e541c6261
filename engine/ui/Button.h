// Button: a Selectable that raises onClick when the primary button is pressed and released over it
// (and not dragged). Listeners: onClick.AddListener(f), RemoveListener(id), RemoveAllListeners().
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Raises onClick as a click would (when interactable).
  void Press();
};

}  // namespace eng::ui
