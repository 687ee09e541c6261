// Escape on the login panel asks "确定要退出游戏吗？": 取消 closes the question and the panel stays,
// 确定 quits the game at once (the script's remaining lines never run).
#include <gtest/gtest.h>

#include "tests/foundation/GameRun.h"

using gamerun::Slurp;

TEST(BootQuitQuestion, CancelStaysAndConfirmQuits) {
  gamerun::TempDir dir("boot_quit_question");
  const std::string script =
      "wait_until log \"start-up to title menu\" 3000\n"
      "click btnPrivacySure\nwait 2\n"
      "key Escape\nwait_until text \"确定要退出游戏吗？\" 2000\n"
      "click noBtn\nwait 5\n"
      "expect no_text \"确定要退出游戏吗？\"\nexpect text \"TapTap 登录\"\n"
      "key Escape\nwait_until text \"确定要退出游戏吗？\" 2000\n"
      "click yesBtn\nwait 30\n"
      "expect text \"退出之后不会再有画面\"\n";
  EXPECT_EQ(gamerun::RunGame(dir.path, "run", script), 0) << Slurp(dir.path / "run.log");
  std::string log = Slurp(dir.path / "run.log");
  EXPECT_EQ(log.find("script finished"), std::string::npos) << log;
  EXPECT_EQ(log.find("SCRIPT FAILED"), std::string::npos) << log;
}

// A new game whose save folder cannot be written says so and stays on the title menu; no save
// folder is made current (a file where the save folder belongs stops every write, root or not).
TEST(BootNewGame, UnwritableSaveFolderShowsANoticeAndStaysOnTheTitle) {
  gamerun::TempDir dir("boot_newgame_readonly");
  std::filesystem::create_directories(dir.path / "user");
  std::ofstream(dir.path / "user" / "StreamingFile") << "not a folder";
  const std::string script = std::string(gamerun::kSignIn) +
                             "click btnNewGame\nwait_until text \"提示\" 2000\n"
                             "expect text \"存档文件夹无法写入\"\nwait 30\nexpect scene MenuScene\n"
                             "expect no_text \"序章\"\n";
  EXPECT_EQ(gamerun::RunGame(dir.path, "run", script), 0) << Slurp(dir.path / "run.log");
  std::string log = Slurp(dir.path / "run.log");
  EXPECT_EQ(log.find("enter scene LoadingScene"), std::string::npos) << log;
}

// A missing or empty data folder: one message naming the folder, no title drawn from placeholders,
// and a script run ends with a non-zero status even when the script itself ran through.
TEST(BootDataFolder, MissingTablesShowOneMessageNamingTheFolderAndFailTheRun) {
  gamerun::TempDir dir("boot_data_folder");
  std::filesystem::create_directories(dir.path / "data" / "ui");
  std::ofstream(dir.path / "run.script") << "wait 5\nexpect text \"游戏无法启动\"\nexpect text \"" +
                                                (dir.path / "data" / "配置").string() +
                                                "\"\nexpect no_text \"新的游戏\"\n";
  std::string cmd = "cd '" + dir.path.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                    "' --headless --fixed-dt 0.016 --max-frames 300 --data-dir '" + (dir.path / "data").string() +
                    "' --user-dir '" + (dir.path / "user").string() + "' --script run.script >run.log 2>&1";
  int rc = WEXITSTATUS(std::system(cmd.c_str()));
  std::string log = Slurp(dir.path / "run.log");
  EXPECT_EQ(rc, 3) << log;
  EXPECT_NE(log.find("script finished: all expectations met"), std::string::npos) << log;
}
