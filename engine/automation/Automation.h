// What automation scripts can see and click. Widgets and world buttons report themselves here while
// they draw (every frame), so `click_text` and `click` find what a player would see.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

struct ClickTarget {
  std::string label;         // visible caption (may be empty)
  GameObject* object = nullptr;
  Rect screenRect;           // window pixels, y down
  bool enabled = true;
};

class Automation {
 public:
  // Called by clickable widgets while drawing; later entries are on top.
  static void ReportClickTarget(const ClickTarget& t);
  static const std::vector<ClickTarget>& ClickTargets();  // last frame's
  static void EndFrame();
  // The screen manager tells scripts whether a screen is open and active.
  // Returns nullopt when no screen manager exists in the running scene.
  using UiQuery = std::function<std::optional<bool>(const std::string& name)>;
  static void SetUiQuery(UiQuery q);
  static std::optional<bool> QueryUi(const std::string& name);
  // Scripts' `expect file` looks at the disk: a game that writes files on a thread of its own
  // installs what waits for its queued writes, and the check calls it first.
  static void SetFileWait(std::function<void()> wait);
  static void WaitForFiles();

  // Leak probes: each names what outlived its scene (one entry a line), nothing when all is well.
  // Scripts check them with `expect clean [NAME]`; the scene manager logs them after every switch.
  // The engine registers "tasks", "tweens" and "streams"; the game adds its own (time scales,
  // handlers, pool, rewards).
  using Probe = std::function<std::vector<std::string>()>;
  static void RegisterProbe(const std::string& name, Probe p);
  static bool HasProbe(const std::string& name);
  // Every probe's findings by name (only `name` when given), probes with nothing left omitted.
  static std::vector<std::pair<std::string, std::vector<std::string>>> Leaks(const std::string& name = "");
  // One line: "time_scales=[SettingUI=0] tasks=[...]" or "nothing".
  static std::string LeakSummary(const std::string& name = "");
};

}  // namespace eng
