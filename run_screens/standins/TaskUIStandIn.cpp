/*
 * Registers a task window with a fixed text that ignores its arguments.
 */
#include "run_screens/standins/StandInWindow.h"

namespace GameScripts::UI {

void RegisterTaskUIStandIn() {
  RegisterStandIn("TaskUI", "任务", [](const UIArgs&) {
    return std::string("本回合的任务清单还在誊写中。\n先去棋盘上转转，关掉本窗口即开始本回合。");
  });
}

}  // namespace GameScripts::UI
