// Selectable: the base of interactive widgets (Button, Toggle, Slider, Dropdown, InputField).
//
// It tracks hover and press from the pointer events and shows the state on its target graphic:
// a colour tint (ColorTint) or a sprite per state (SpriteSwap, for the house-look buttons), or
// nothing. `interactable` false (or a CanvasGroup above with interactable false) shows the disabled
// look and makes the widget ignore input. While drawing, the target graphic reports the widget to
// automation (label = AutomationLabel()), so scripts can `click_text` and `click NAME` it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{1.06f, 1.04f, 1.0f, 1};
  Color pressed{0.82f, 0.78f, 0.72f, 1};
  Color disabled{0.62f, 0.60f, 0.58f, 0.75f};
};

struct SpriteState {
  std::shared_ptr<Sprite> highlighted, pressed, disabled;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: the Graphic on the same object
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;  // SpriteSwap: the normal sprite is the image's own sprite

  // interactable and every CanvasGroup above allows interaction.
  bool IsInteractable() const;
  State CurrentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // The caption used by automation: the first Text below the widget.
  virtual std::string AutomationLabel() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override { ApplyTransition(); }

  // Canvas pass: links the target graphic (default, automation reporter) and applies the look.
  void LinkGraphic();
  void ApplyTransition();

 protected:
  bool pointerInside_ = false, pointerDown_ = false;
};

}  // namespace eng::ui
