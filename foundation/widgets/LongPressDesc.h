// LongPressDesc: opens its item's description after a press held longer than
// GameConst::LongPressTimeMs (300 ms); releasing closes the open box. The press is timed on the
// engine's real clock (the wall clock in play, the fixed step in deterministic runs).
#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace GameScripts::UI {

class DescItem;

class LongPressDesc : public eng::Component, public eng::ui::IPointerDownHandler, public eng::ui::IPointerUpHandler {
 public:
  eng::Ref<DescItem> descItem;
  int64_t _pointDownTime = 0;  // ms of the last press, 0 when not pressed

  void OnPointerDown(eng::ui::PointerEventData&) override;
  void OnPointerUp(eng::ui::PointerEventData&) override;
  void Update() override;
  static int64_t NowMs();
};

}  // namespace GameScripts::UI
