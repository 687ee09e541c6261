// Every window a player opens from the title menu and from the camp closes both ways: with its close
// button and with Escape (the frontmost closable window goes first). Once nothing is left open,
// Escape brings up the system menu instead; an archive window opened from that menu closes first
// and leaves the menu, whose own Escape closes it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;

struct Opener {
  const char* click;   // what the player clicks to open it: a title button or a camp building
  const char* window;  // the window's name under the screen root
};

// Opens the window, closes it with Escape; opens it again, closes it with its close button.
std::string BothWays(const Opener& o) {
  const std::string w = o.window;
  const std::string open = std::string("click ") + o.click + "\nwait_until ui " + w + " 3000\nwait 5\n";
  return open + "key Escape\nwait 5\nexpect no_ui " + w + "\n" + open + "click Canvas/uiRoot/" + w +
         "/bg/btnClose\nwait 5\nexpect no_ui " + w + "\n";
}

// Escape with nothing open: the system menu; its archive window closes first, then the menu.
const char* kSystemMenu =
    "key Escape\nwait_until ui SettingUI 2000\nclick btnLoad\nwait_until ui ArchiveUI 2000\nwait 5\n"
    "key Escape\nwait 5\nexpect no_ui ArchiveUI\nexpect ui SettingUI\n"
    "key Escape\nwait 5\nexpect no_ui SettingUI\n";

std::string Script(const std::string& start, const std::vector<Opener>& openers) {
  std::string s = start;
  for (auto& o : openers) s += BothWays(o);
  return s + kSystemMenu;
}

fs::path Fixture(const std::string& name) {
  return fs::path(GAME_TEST_DATA_DIR) / ".." / "tests" / "fixtures" / "saves" / name;
}

TEST(WindowCloseTest, TitleMenuWindowsCloseByButtonAndByEscape) {
  gamerun::TempDir dir("window_close_title");
  const std::vector<Opener> openers = {
      {"btnLoadGame", "ArchiveUI"}, {"btnChapter", "ChapterUI"}, {"btnSandbox", "SandBoxUI"}};
  const std::string script = Script(std::string(gamerun::kSignIn) + "wait 5\n", openers);
  ASSERT_EQ(gamerun::RunGame(dir.path, "title", script), 0) << gamerun::Slurp(dir.path / "title.log");
}

TEST(WindowCloseTest, CampWindowsCloseByButtonAndByEscape) {
  gamerun::TempDir dir("window_close_camp");
  const std::vector<Opener> openers = {
      {"btnTrainUI", "TrainUI"}, {"btnGeneralUI", "GeneralUI"}, {"btnTalentUI", "TalentUI"},
      {"btnStorageUI", "StorageUI"}, {"btnShopUI", "ShopUI"}, {"btnTaskUI", "TaskUI"},
      {"btnTrendUI", "TrendUI"}, {"btnHistoryUI", "HistoryUI"}};
  const std::string script = Script("wait_until scene MainScene 8000\nwait 20\n", openers);
  fs::path s = dir.path / "camp.script";
  std::ofstream(s) << script;
  const std::string cmd = "cd '" + dir.path.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                          "' --headless --fixed-dt 0.016 --seed 1 --max-frames 6000 --user-dir '" +
                          dir.user().string() + "' --load-save '" + Fixture("camp_full").string() + "' --script '" +
                          s.string() + "' >camp.log 2>&1";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << gamerun::Slurp(dir.path / "camp.log");
}

}  // namespace
