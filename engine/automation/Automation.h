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
};

}  // namespace eng
