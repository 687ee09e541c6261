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
