// The opening in the real game: a new user's first run from 新的游戏 to the tutorial battle (and what
// it saves), and a loaded save by its story counter (the tutorial battle again, or the camp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = GAME_TEST_FIXTURES;

// The one save folder under the user folder.
fs::path SaveFolder(const fs::path& user) {
  for (auto& save : fs::directory_iterator(user / "StreamingFile")) return save.path() / "player" / "storage";
  return {};
}

int Counter(const std::string& counters, const std::string& name) {
  std::smatch m;
  if (std::regex_search(counters, m,
                        std::regex("\"" + name + "\":\\s*\\{\"tableId\":\\s*\"[^\"]*\",\\s*\"value\":\\s*(-?\\d+)")))
    return std::stoi(m[1]);
  return -1000;
}

// Runs the game headless on `script` from the folder `dir`, with `extra` options.
int RunScript(const fs::path& dir, const fs::path& script, const std::string& extra, const std::string& log) {
  std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                    "' --headless --fixed-dt 0.016 --seed 1 --max-frames 20000 --user-dir '" +
                    (dir / "user").string() + "' " + extra + " --script '" + script.string() + "' >'" + log +
                    "' 2>&1";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

// 新的游戏 → 跳过 → an empty name refused → 张三 → the random base attribute → the first scene's
// bubble and choice → the tutorial battle. The save holds the name as name and title, Plot 1, and
// the rolled bundle: every talent at level 1 but exactly one at level 2.
TEST(OpeningRunTest, ANewUserNamesTheHeroRollsTheBundleAndReachesTheTutorialBattle) {
  gamerun::TempDir dir("opening_new_user");
  ASSERT_EQ(RunScript(dir.path, kFixtures / "opening" / "new_user.script", "", "run.log"), 0)
      << gamerun::Slurp(dir.path / "run.log");
  fs::path save = SaveFolder(dir.user());
  ASSERT_FALSE(save.empty());
  std::string player = gamerun::Slurp(save / "PlayerData.data");
  EXPECT_NE(player.find("\"title\":\"张三\""), std::string::npos) << player.substr(0, 300);
  EXPECT_NE(player.find("\"playerCharacterInfo\":{\"name\":\"张三\""), std::string::npos) << player.substr(0, 300);
  EXPECT_EQ(Counter(gamerun::Slurp(save / "NormalItem.data"), "Plot"), 1);

  // The five talents of the bundle at level 1, one of them at 2 (the new save's own talents that
  // the bundle did not grant stay at 0).
  std::string talents = gamerun::Slurp(save / "talents.data");
  std::regex level("\"level\":\\{\"Value\":(-?\\d+)");
  int ones = 0, twos = 0, others = 0;
  for (auto it = std::sregex_iterator(talents.begin(), talents.end(), level); it != std::sregex_iterator(); ++it) {
    int v = std::stoi((*it)[1]);
    if (v != 0) (v == 1 ? ones : v == 2 ? twos : others)++;
  }
  EXPECT_EQ(twos, 1) << talents;
  EXPECT_EQ(ones, 4) << talents;
  EXPECT_EQ(others, 0) << talents;
}

// A save loaded at each story counter: 1 plays the tutorial battle again, 2 to 4 tell how the camp
// was pitched and lead to the tutorial camp (Plot 5, Campsite 4). 跳过 ends each story early.
TEST(OpeningRunTest, ALoadedSaveFollowsItsStoryCounter) {
  struct Case {
    int plot;
    const char* machine;
    const char* scene;
    int plotAfter, campsiteAfter;
  } cases[] = {
      {1, "scene2", "GuideGameScene", 1, 0},
      {2, "scene4", "MainScene", 5, 4},
      {3, "scene3", "MainScene", 5, 4},
      {4, "scene4", "MainScene", 5, 4},
  };
  const std::string templ = gamerun::Slurp(kFixtures / "saves" / "tutorial_camp" / "player" / "storage" / "NormalItem.data");
  ASSERT_FALSE(templ.empty());
  for (auto& c : cases) {
    SCOPED_TRACE("Plot " + std::to_string(c.plot));
    gamerun::TempDir dir("opening_counter_" + std::to_string(c.plot));
    // The fixture save, with the counter under test and the first campsite.
    fs::path fixture = dir.path / "fixture";
    fs::create_directories(fixture / "player" / "storage");
    std::string counters = std::regex_replace(
        templ, std::regex("(\"Plot\": \\{\"tableId\": \"Plot\", \"value\": )\\d+"), "$01" + std::to_string(c.plot));
    counters = std::regex_replace(counters, std::regex("(\"Campsite\": \\{\"tableId\": \"Campsite\", \"value\": )\\d+"),
                                  "$010");
    ASSERT_EQ(Counter(counters, "Plot"), c.plot);
    std::ofstream(fixture / "player" / "storage" / "NormalItem.data") << counters;

    fs::path script = dir.path / "counter.script";
    std::ofstream(script) << "wait_until scene InitScene 8000\n"
                          << "wait_until log \"InitScene: story " << c.machine << "\" 3000\n"
                          << "wait 30\nclick btnJump\n"
                          << "wait_until scene " << c.scene << " 15000\nwait 30\n";
    ASSERT_EQ(RunScript(dir.path, script, "--load-save '" + fixture.string() + "'", "run.log"), 0)
        << gamerun::Slurp(dir.path / "run.log");
    std::string after = gamerun::Slurp(SaveFolder(dir.user()) / "NormalItem.data");
    EXPECT_EQ(Counter(after, "Plot"), c.plotAfter);
    EXPECT_EQ(Counter(after, "Campsite"), c.campsiteAfter);
  }
}

}  // namespace
