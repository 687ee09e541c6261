// Runs the game binary headless: the same script with the same seed twice must give the same tree,
// and a malformed script must exit with 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
int RunGame(const fs::path& dir, const std::string& script, const std::string& extra = "") {
  fs::create_directories(dir);
  fs::path s = dir / "run.script";
  std::ofstream(s) << script;
  std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                    "' --headless --fixed-dt 0.016 --seed 7 --max-frames 2000 --scene sandbox --user-dir '" +
                    (dir / "user").string() + "' --script run.script " + extra + " >run.log 2>&1";
  int rc = std::system(cmd.c_str());
  return WEXITSTATUS(rc);
}
}  // namespace

TEST(HeadlessRun, SameSeedSameTreeAndMalformedScriptExitsTwo) {
  fs::path base = fs::temp_directory_path() / ("headless_run_" + std::to_string(::getpid()));
  const std::string script = "wait 5\nkey_down Right\nwait 20\nkey_up Right\nkey Space\nwait 3\ndump_tree tree.txt\n";
  ASSERT_EQ(RunGame(base / "a", script), 0);
  ASSERT_EQ(RunGame(base / "b", script), 0);
  std::string a = Slurp(base / "a" / "tree.txt"), b = Slurp(base / "b" / "tree.txt");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_EQ(RunGame(base / "c", "wait_until nowhere 10\n"), 2);
  EXPECT_EQ(RunGame(base / "d", "expect text \"绝不会出现的字\"\n"), 1);
  fs::remove_all(base);
}

// Blocks let a script react to what the screen shows: the branch that runs, how often a loop runs,
// and the malformed blocks that are refused at load (exit 2).
TEST(HeadlessRun, ScriptBlocksBranchLoopAndRefuseBadNesting) {
  fs::path base = fs::temp_directory_path() / ("headless_blocks_" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    std::string script;
    std::string extra;
    int rc;
  };
  const Case cases[] = {
      {"if taken", "if scene sandbox\nexpect scene sandbox\nelse\nexpect scene nowhere\nend\n", "", 0},
      {"else taken", "if scene nowhere\nwait 1\nelse\nexpect scene nowhere\nend\n", "", 1},
      {"if without else skipped", "if no_text \"沙盒\"\nif text \"沙盒\"\nexpect scene nowhere\nend\nend\n", "", 0},
      {"while false never runs", "while scene nowhere\nexpect scene nowhere\nend\n", "", 0},
      // 3 x 2 waits of 10 frames: 60 frames, so 55 frames are too few and 80 enough.
      {"nested repeat too short", "repeat 3\nrepeat 2\nwait 10\nend\nend\n", "--max-frames 55", 1},
      {"nested repeat runs 6 times", "repeat 3\nrepeat 2\nwait 10\nend\nend\n", "--max-frames 80", 0},
      {"repeat 0 skips", "repeat 0\nexpect scene nowhere\nend\n", "", 0},
      {"else alone", "else\n", "", 2},
      {"end alone", "wait 1\nend\n", "", 2},
      {"two elses", "if scene sandbox\nelse\nelse\nend\n", "", 2},
      {"unclosed", "repeat 2\nwait 1\n", "", 2},
      {"bad condition", "if weather rain\nend\n", "", 2},
      {"repeat needs a number", "repeat many\nend\n", "", 2},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunGame(base / std::to_string(i++), c.script, c.extra), c.rc);
  }
  fs::remove_all(base);
}
