// Volumes set in the settings window survive a restart: one run sets both through the sliders, the
// next run of the same user folder restores them at start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
int RunGame(const fs::path& dir, const std::string& name, const std::string& script) {
  fs::path s = dir / (name + ".script");
  std::ofstream(s) << script;
  std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                    "' --headless --fixed-dt 0.016 --seed 3 --max-frames 3000 --user-dir '" +
                    (dir / "user").string() + "' --script '" + s.string() + "' >'" + name + ".log' 2>&1";
  return WEXITSTATUS(std::system(cmd.c_str()));
}
std::string Slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
}  // namespace

TEST(BootSettingsPersist, VolumesSurviveARestart) {
  fs::path dir = fs::temp_directory_path() / ("boot_volumes_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string first =
      "wait_until log \"start-up to title menu\" 3000\n"
      "click btnPrivacySure\nwait 2\nclick btnLogin\nwait_until text \"进入游戏\" 3000\nclick btnEnter\nwait 2\n"
      "key Escape\nwait_until ui SettingUI 2000\nclick musicSlider\nclick audioSlider\nwait 2\n";
  ASSERT_EQ(RunGame(dir, "first", first), 0) << Slurp(dir / "first.log");
  const std::string second =
      "wait_until log \"start-up to title menu\" 3000\n"
      "expect log \"volumes: music 0.500000 effects 0.500000\"\n"
      // the saved sign-in: the enter button shows without any click
      "wait_until text \"进入游戏\" 3000\nexpect log \"profile: 主公\"\nclick btnEnter\nwait 2\n"
      "key Escape\nwait_until ui SettingUI 2000\nexpect text \"50 %\"\n";
  EXPECT_EQ(RunGame(dir, "second", second), 0) << Slurp(dir / "second.log");
  fs::remove_all(dir);
}
