/*
 * Collects log entries through a log listener, draws them through a renderer overlay and scrolls
 * them from an input hook that runs before the update. Install sets up all three and Uninstall
 * takes them down; between the two they share one static state. The scroll position is a distance
 * from the newest line, and both the drawing and the scroll limit depend on the row count from
 * Rows.
 */
#include "engine/debug/LogViewer.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
constexpr int kFontSize = 16;
struct ViewerState {
  bool installed = false, visible = false;
  Key toggle = Key::BackQuote;
  size_t capacity = 500;
  std::deque<LogEntry> lines;
  int offset = 0;
  int listener = 0, overlay = 0, hook = 0;
};
ViewerState& V() {
  static ViewerState v;
  return v;
}

// Rows that fit in the top half after 16 pixels of margin. Without renderer and font it assumes
// 720 pixels and 20 per line: (360 - 16) / 20 gives 17.
int Rows() {
  float h = Renderer::Ready() ? Renderer::ScreenSize().y : 720;
  float lh = Fonts::Available() ? Fonts::LineHeight(kFontSize) : kFontSize + 4;
  return std::max(1, (int)((h * 0.5f - 16) / std::max(1.f, lh)));
}

void Draw(RenderContext& ctx) {
  auto& v = V();
  if (!v.visible) return;
  Vec2 sz = ctx.screenSize;
  Rect panel{0, 0, sz.x, sz.y * 0.5f};
  ctx.FillRect(panel, Color{0.05f, 0.04f, 0.03f, 0.82f});
  ctx.FillRect({0, panel.h - 2, sz.x, 2}, Color::Rgb(232, 193, 90));
  if (!Fonts::Available()) return;
  float lh = Fonts::LineHeight(kFontSize);
  auto shown = LogViewer::VisibleLines();
  // Index of the first shown line, needed to look up each entry's level. It must agree with the
  // window VisibleLines computes: 100 lines, offset 10 and 17 rows give 73 in both.
  int first = std::max(0, (int)v.lines.size() - v.offset - (int)shown.size());
  float y = 8;
  TextStyle st;
  st.size = kFontSize;
  st.maxWidth = sz.x - 16;
  for (size_t i = 0; i < shown.size(); ++i) {
    const LogEntry& e = v.lines[first + i];
    Color c = e.level == LogLevel::Error ? Color::Rgb(255, 120, 100)
              : e.level == LogLevel::Warning ? Color::Rgb(250, 210, 110)
                                              : Color::Rgb(235, 228, 210);
    st.maxWidth = 0;
    auto layout = Fonts::Layout(shown[i], st);
    Fonts::DrawLayout(ctx, layout, shown[i], {8, y, sz.x - 16, lh}, TextAlign::UpperLeft, c);
    y += lh;
  }
  if (v.offset > 0) {
    std::string more = "↑ " + std::to_string(v.offset);
    auto layout = Fonts::Layout(more, st);
    Fonts::DrawLayout(ctx, layout, more, {sz.x - 120, panel.h - lh - 6, 112, lh}, TextAlign::UpperRight,
                      Color::Rgb(232, 193, 90));
  }
}
}  // namespace

void LogViewer::Install(Key toggle, size_t capacity) {
  auto& v = V();
  if (v.installed) return;
  v.installed = true;
  v.toggle = toggle;
  v.capacity = std::max<size_t>(10, capacity);
  // Starts with what was logged before the install, trimmed from the oldest end to the capacity.
  for (auto& e : Log::Recent()) v.lines.push_back(e);
  while (v.lines.size() > v.capacity) v.lines.pop_front();
  v.listener = Log::AddListener([](const LogEntry& e) {
    auto& s = V();
    s.lines.push_back(e);
    if (s.lines.size() > s.capacity) s.lines.pop_front();
    // The offset counts from the newest line, so each arrival must raise it by one to show the
    // same text. At offset 0 it stays 0 and the view follows the log.
    if (s.offset > 0) s.offset = std::min(s.offset + 1, (int)s.lines.size() - 1);  // keep the view still
  });
  v.overlay = Renderer::AddOverlay(Draw);
  v.hook = App::AddHook(Phase::PreUpdate, [] { HandleInput(); }, -50);
}

void LogViewer::Uninstall() {
  auto& v = V();
  if (!v.installed) return;
  Log::RemoveListener(v.listener);
  Renderer::RemoveOverlay(v.overlay);
  App::RemoveHook(v.hook);
  // Forgets the three ids along with the lines, so this has to come after the removals above.
  v = ViewerState{};
}

bool LogViewer::Installed() { return V().installed; }
bool LogViewer::Visible() { return V().visible; }
void LogViewer::SetVisible(bool on) {
  V().visible = on;
  if (!on) V().offset = 0;
}
int LogViewer::ScrollOffset() { return V().offset; }
void LogViewer::Scroll(int n) {
  auto& v = V();
  // The furthest scroll still fills the panel: 100 lines with 17 rows stop at 83. When all lines
  // fit, the limit is 0.
  int maxOff = std::max(0, (int)v.lines.size() - Rows());
  v.offset = std::clamp(v.offset + n, 0, maxOff);
}
const std::deque<LogEntry>& LogViewer::Lines() { return V().lines; }
int LogViewer::RowsShown() { return Rows(); }

std::vector<std::string> LogViewer::VisibleLines() {
  auto& v = V();
  int rows = Rows();
  int end = (int)v.lines.size() - v.offset;
  int begin = std::max(0, end - rows);
  std::vector<std::string> out;
  for (int i = begin; i < end; ++i) out.push_back(v.lines[i].text);
  return out;
}

void LogViewer::HandleInput() {
  auto& v = V();
  if (Input::GetKeyDown(v.toggle)) Toggle();
  if (!v.visible) return;
  // One row less than the panel, so a line of the old page stays in sight; at least 1, so that the
  // keys still move a one-row panel.
  int page = std::max(1, Rows() - 1);
  if (Input::GetKeyDown(Key::PageUp)) Scroll(page);
  if (Input::GetKeyDown(Key::PageDown)) Scroll(-page);
  // Deliberately overshoots, since Scroll clamps to the oldest full page; End does the same
  // towards the newest line.
  if (Input::GetKeyDown(Key::Home)) Scroll((int)v.lines.size());
  if (Input::GetKeyDown(Key::End)) Scroll(-(int)v.lines.size());
  float wheel = Input::mouseScrollDelta().y;
  if (wheel != 0) Scroll(wheel > 0 ? 3 : -3);
}

// The game gets the viewer from start-up on.
void RegisterLogViewer() {
  App::OnInit([] { LogViewer::Install(); });
}

}  // namespace eng
