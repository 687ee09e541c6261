// The round screen and what opens over it close both ways, as a player closes them: with Escape and
// with the close (or back) button. Each closes by itself: the round screen under the introduction,
// the level map and the battle preparation stays open; the level map, a full screen, goes back to
// the round screen on Escape instead of closing the round screen hidden behind it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;

struct Case {
  const char* open;    // the player's steps that open it
  const char* window;  // the screen's name under the screen root
  const char* close;   // what the player clicks to close it
  const char* under;   // the screen that stays open under it, or null
};

std::string BothWays(const Case& c) {
  const std::string w = c.window;
  std::string s;
  for (bool escape : {true, false}) {
    s += std::string(c.open) + "wait_until ui " + w + " 3000\nwait 10\n";
    s += escape ? std::string("key Escape\n") : std::string("click ") + c.close + "\n";
    s += "wait 10\nexpect no_ui " + w + "\nexpect no_ui SettingUI\n";
    if (c.under) s += std::string("expect ui ") + c.under + "\n";
  }
  return s;
}

TEST(RoundWindowCloseTest, RoundScreensCloseByButtonAndByEscape) {
  // The round screen itself, then (with it open) what opens over it.
  const Case round = {"click btnRoundUI\n", "RoundUI", "Canvas/uiRoot/RoundUI/bg/btnClose", nullptr};
  const std::vector<Case> over = {
      {"click roundItem0_1\n", "RoundIntroUI", "Canvas/uiRoot/RoundIntroUI/bg/btnClose", "RoundUI"},
      {"click btnSelectLevelUI\n", "SelectLevelUI", "backBtn", "RoundUI"},
      {"click roundItem0_1\nwait_until ui RoundIntroUI 3000\nwait 5\nclick btnSure\n", "LevelUI",
       "Canvas/uiRoot/LevelUI/bg/btnClose", "RoundUI"},
  };
  gamerun::TempDir dir("round_window_close");
  std::string script = "wait_until scene MainScene 8000\nwait 20\n" + BothWays(round);
  script += "click btnRoundUI\nwait_until ui RoundUI 3000\nwait 10\n";
  for (auto& c : over) script += BothWays(c);
  fs::path s = dir.path / "round.script";
  std::ofstream(s) << script;
  const fs::path save = fs::path(GAME_TEST_DATA_DIR) / ".." / "tests" / "fixtures" / "saves" / "round_normal";
  const std::string cmd = "cd '" + dir.path.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                          "' --headless --fixed-dt 0.016 --seed 1 --max-frames 8000 --user-dir '" +
                          dir.user().string() + "' --load-save '" + save.string() + "' --script '" + s.string() +
                          "' >round.log 2>&1";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << gamerun::Slurp(dir.path / "round.log");
}

}  // namespace
