// Slider: a value between minValue and maxValue picked by pressing or dragging along the slider.
// fillRect stretches from the start to the value; handleRect sits at the value. onValueChanged fires
// on every change (player or code); SetValueWithoutNotify changes silently.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect, handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override {}
  void OnDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void FromPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace eng::ui
