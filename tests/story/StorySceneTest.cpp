// The story scene in the real game, from a new game: Left Shift + T, plot 5 cast on its set, the
// chronicle and the bubbles in order, the choice (a double tap grants once), and the outcome text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;

std::string Script() {
  return std::string(gamerun::kSignIn) +
         "click btnNewGame\nwait_until scene InitScene 8000\nwait 5\n"
         "key_down LeftShift\nkey T\nkey_up LeftShift\nwait_until scene PlotScene 5000\n"
         "wait_until text \"桃园之中，桃花正艳。\" 3000\n"
         "wait_until text \"今日我等在此结为兄弟，可好？\" 3000\n"
         "dump_tree cast.txt\n"
         "wait_until text \"好！\" 4000\n"
         "wait_until text \"你……负责烧烤。\" 8000\n"
         "wait_until text \"最终成功率\" 6000\nwait 3\n"
         // Two taps on the first option: the second lands where the button was.
         "click Canvas/content/plotChoice/options/optionA/optionBtn\nclick_at 380 256\nwait 2\n";
}

int Gold(const fs::path& user) {
  for (auto& save : fs::directory_iterator(user / "StreamingFile")) {
    std::string s = gamerun::Slurp(save.path() / "player" / "storage" / "NormalItem.data");
    std::smatch m;
    if (std::regex_search(s, m, std::regex(R"("Gold":\{"tableId":"Gold","value":(-?\d+))"))) return std::stoi(m[1]);
  }
  return -1;
}

int RunWithSeed(const fs::path& dir, const std::string& name, const std::string& script, int seed) {
  fs::path s = dir / (name + ".script");
  std::ofstream(s) << script;
  std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                    "' --headless --fixed-dt 0.016 --seed " + std::to_string(seed) +
                    " --max-frames 6000 --user-dir '" + (dir / "user").string() + "' --script '" + s.string() +
                    "' >'" + name + ".log' 2>&1";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

TEST(StorySceneTest, ASuccessCongratulatesOnceGrantsOnceThenPlaysTheSuccessText) {
  gamerun::TempDir dir("story_success");
  std::string script = Script() +
                       "wait_until text \"恭喜您！\" 2000\nexpect text \"金 +200\"\n"
                       // The success text waits for the congratulation page to close (1.5 s).
                       "wait 60\nexpect no_text \"这位兄弟烤的肉真香，认了！\"\n"
                       "wait_until text \"这位兄弟烤的肉真香，认了！\" 5000\n"
                       "wait_until text \"从此桃园多了一位烧烤大哥。\" 8000\n";
  ASSERT_EQ(RunWithSeed(dir.path, "ok", script, 2), 0) << gamerun::Slurp(dir.path / "ok.log");
  std::string log = gamerun::Slurp(dir.path / "ok.log");
  std::regex once("plot choice: success");
  EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), once), std::sregex_iterator()), 1);
  EXPECT_EQ(log.find("plot choice: failed"), std::string::npos);
  EXPECT_EQ(Gold(dir.user()), 200) << "a new game has no gold; one grant of 200";
  // Four actors on the first four stand positions, in reading order.
  std::string cast = gamerun::Slurp(dir.path / "cast.txt");
  const char* actors[] = {"actor_liubei pos=(-6.40,-3.60)", "actor_guanyu pos=(-3.20,-3.60)",
                          "actor_zhangfei pos=(0.00,-3.60)", "actor_主角 pos=(3.20,-3.60)"};
  for (const char* a : actors) EXPECT_NE(cast.find(a), std::string::npos) << a;
}

TEST(StorySceneTest, AFailurePlaysTheFailureTextAndGrantsNothing) {
  gamerun::TempDir dir("story_failure");
  std::string script = Script() + "wait_until text \"大哥之位岂能儿戏？\" 3000\nexpect no_text \"恭喜您！\"\n"
                                     "wait_until text \"烧烤很好吃，但大哥不是你。\" 8000\n";
  ASSERT_EQ(RunWithSeed(dir.path, "fail", script, 1), 0) << gamerun::Slurp(dir.path / "fail.log");
  EXPECT_NE(gamerun::Slurp(dir.path / "fail.log").find("plot choice: failed"), std::string::npos);
  EXPECT_LE(Gold(dir.user()), 0) << "no gold stored (or no counters written at all)";
}

}  // namespace
