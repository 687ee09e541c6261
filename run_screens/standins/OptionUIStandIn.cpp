/*
 * Shows a placeholder event text with the event id, when the first argument is a string, or a
 * default phrase otherwise.
 */
#include <any>

#include "run_screens/standins/StandInWindow.h"

namespace GameScripts::UI {

void RegisterOptionUIStandIn() {
  RegisterStandIn("OptionUI", "随机事件", [](const UIArgs& args) {
    std::string id = "（事件队列之首）";
    if (!args.empty())
      if (auto* s = std::any_cast<std::string>(&args[0])) id = *s;
    return "路上遇到了一件怪事：" + id + "\n说书先生还没编好下文，先关掉继续赶路。";
  });
}

}  // namespace GameScripts::UI
