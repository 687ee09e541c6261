// The in-game log viewer: an overlay over the top half of the window showing the game's recent log
// lines (a ring of the last `capacity` lines, warnings and errors coloured). The back-quote key (`)
// toggles it; while open, the mouse wheel, Page Up/Down and Home/End scroll. Installed by the game
// at start-up; tests install it by hand.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {

class LogViewer {
 public:
  static void Install(Key toggle = Key::BackQuote, size_t capacity = 500);
  static void Uninstall();
  static bool Installed();
  static bool Visible();
  static void SetVisible(bool v);
  static void Toggle() { SetVisible(!Visible()); }
  // Lines scrolled up from the newest (0 = following the log).
  static int ScrollOffset();
  static void Scroll(int lines);  // positive = older
  static const std::deque<LogEntry>& Lines();
  // The lines the panel shows now, oldest first.
  static std::vector<std::string> VisibleLines();
  static int RowsShown();
  // Key and wheel handling (a hook does this every frame).
  static void HandleInput();
};

}  // namespace eng
