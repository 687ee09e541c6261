// The game's own story-machine actions used by the opening: UpdatePlotSign, ChangeScene,
// SetupJumpBtn, ShowMessages, ScreenPlotText, Select, DelayTime and TitleChoose.
//
// Every action here that finishes later does its waiting in the frame step of its own state, so a
// state that was left (a skip) can no longer send anything into the state that follows: the
// completion of an action whose state has been left is dropped.
#pragma once

namespace GameScripts::StateMachine::Actions {

// Registers the actions under their names ("UpdatePlotSign", "ChangeScene", ...).
void RegisterOpeningActions();

// The story progress values that UpdatePlotSign writes: sets Plot, and Campsite 4 with 5.
void SetPlotSign(int plot);

}  // namespace GameScripts::StateMachine::Actions
