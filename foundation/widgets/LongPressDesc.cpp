/*
 * Opens an item's description once a press outlasts GameConst::LongPressTimeMs and closes it on
 * release. The pointer events record the start time, which Update polls.
 */
#include "foundation/widgets/LongPressDesc.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "foundation/GameConst.h"
#include "foundation/widgets/DescItem.h"

namespace GameScripts::UI {

// Kept at 1 or more because a _pointDownTime of 0 means that nothing is pressed.
int64_t LongPressDesc::NowMs() { return std::max<int64_t>(1, (int64_t)(eng::Time::realtimeSinceStartup() * 1000.0)); }

void LongPressDesc::OnPointerDown(eng::ui::PointerEventData&) { _pointDownTime = NowMs(); }

void LongPressDesc::OnPointerUp(eng::ui::PointerEventData&) {
  _pointDownTime = 0;
  if (DescItem::IsShowing()) DescItem::DestroyBox();
}

void LongPressDesc::Update() {
  if (_pointDownTime == 0 || DescItem::IsShowing()) return;
  if (NowMs() - _pointDownTime > GameConst::LongPressTimeMs)
    if (auto* d = descItem.get()) d->Show();
}

}  // namespace GameScripts::UI
