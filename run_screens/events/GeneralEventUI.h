// "GeneralEventUI": the general events of a round's settlement. Opened by the strategy board at
// the round's end with [LiquidateData].
//
// Entering resets the four event fields of every character (saved), hides the close button and
// clears the cards, then draws one event per general (at most four, never row "19") and plays them
// strictly one after another: a card is made (the leading character's card for his events), set up
// (it ends after its character's line), then the event's effects are applied to the general paired
// with it. Then the halo talents add their shares, and 1.5 s later the close button shows. The close
// button shows at the end whatever happened on the way (a card that faults is logged and skipped).
//
// Closing (close button or Escape) leads to the settlement summary "GeneralEventSummaryUI" with the
// record, or straight to the camp when there is nothing to settle.
#pragma once
#include "engine/async/Task.h"
#include "foundation/ui/UIBase.h"
#include "run_screens/LiquidateData.h"

namespace GameScripts::UI {

class GeneralEventItem;

class GeneralEventUI : public UIWindow {
 public:
  eng::Ref<eng::GameObject> root;
  LiquidateData _data;
  // How long the close button waits after the last event.
  static constexpr int kCloseDelayMs = 1500;

  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;

  // The entry's sequence (exposed for tests): cards, effects, halos, the close button.
  eng::Task<void> Play();
  bool playing() const { return _playing; }

 private:
  bool _playing = false;
  int _entry = 0;
};

void RegisterGeneralEventUI();

}  // namespace GameScripts::UI
