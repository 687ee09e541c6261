// Volumes set in the settings window survive a restart: one run sets both through the sliders, the
// next run of the same user folder restores them at start-up.
#include <gtest/gtest.h>

#include "tests/foundation/GameRun.h"

using gamerun::RunGame;
using gamerun::Slurp;

TEST(BootSettingsPersist, VolumesSurviveARestart) {
  gamerun::TempDir tmp("boot_volumes");
  const auto& dir = tmp.path;
  const std::string first =
      "wait_until log \"start-up to title menu\" 3000\n"
      "click btnPrivacySure\nwait 2\nclick btnLogin\nwait_until text \"进入游戏\" 3000\nclick btnEnter\nwait 2\n"
      "key Escape\nwait_until ui SettingUI 2000\nclick_at 660 313\nclick_at 660 386\nwait 2\n";
  ASSERT_EQ(RunGame(dir, "first", first), 0) << Slurp(dir / "first.log");
  const std::string second =
      "wait_until log \"start-up to title menu\" 3000\n"
      "expect log \"volumes: music 0.500000 effects 0.500000\"\n"
      // the saved sign-in: the enter button shows without any click
      "wait_until text \"进入游戏\" 3000\nexpect log \"profile: 主公\"\nclick btnEnter\nwait 2\n"
      "key Escape\nwait_until ui SettingUI 2000\nexpect text \"50 %\"\n";
  EXPECT_EQ(RunGame(dir, "second", second), 0) << Slurp(dir / "second.log");
}
