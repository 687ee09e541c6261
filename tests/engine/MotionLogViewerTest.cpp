/*
 * Checks the on-screen log: a ring of recent lines, a key that shows and hides it, and a scroll
 * offset counted back from the newest line. The viewer, log and input are static, so each test
 * starts by uninstalling and clearing them.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/debug/LogViewer.h"
#include "engine/input/Input.h"

using namespace eng;

namespace {
class LogViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false);
    LogViewer::Uninstall();
    Log::ClearHistory();
    Input::Reset();
  }
  void TearDown() override { LogViewer::Uninstall(); }
};

TEST_F(LogViewerTest, ToggleScrollAndRing) {
  LogViewer::Install(Key::BackQuote, 50);
  for (int i = 0; i < 80; ++i) Log::Info("line " + std::to_string(i));
  EXPECT_EQ(LogViewer::Lines().size(), 50u);  // the oldest fell out of the ring
  EXPECT_EQ(LogViewer::Lines().front().text, "line 30");
  EXPECT_FALSE(LogViewer::Visible());
  Input::InjectKey(Key::BackQuote, true);
  LogViewer::HandleInput();
  EXPECT_TRUE(LogViewer::Visible());
  auto shown = LogViewer::VisibleLines();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "line 79");
  EXPECT_EQ((int)shown.size(), std::min(50, LogViewer::RowsShown()));

  LogViewer::Scroll(5);
  EXPECT_EQ(LogViewer::VisibleLines().back(), "line 74");
  Log::Warn("new warning");  // the view stays where the reader scrolled to
  EXPECT_EQ(LogViewer::VisibleLines().back(), "line 74");
  LogViewer::Scroll(-1000);
  EXPECT_EQ(LogViewer::VisibleLines().back(), "new warning");
  LogViewer::Scroll(1000);  // not past the oldest line
  EXPECT_EQ(LogViewer::VisibleLines().front(), LogViewer::Lines().front().text);

  // The release and the second press get frames of their own, so the key counts as newly pressed
  // again.
  Input::BeginFrame();
  Input::InjectKey(Key::BackQuote, false);
  Input::BeginFrame();
  Input::InjectKey(Key::BackQuote, true);
  LogViewer::HandleInput();
  EXPECT_FALSE(LogViewer::Visible());
  // Hiding also drops the scroll position, so the next opening starts at the newest line.
  EXPECT_EQ(LogViewer::ScrollOffset(), 0);
}
}  // namespace
