// The camp in the real game, over fixture saves: the entry sequence by story step (the special
// chapter's page, Campsite and Plot written), the history announced once over two visits, the
// ambience that mirrors the roster (guards, eaters, walkers, the guards' talk and its stored order),
// and the gate that starts the current target level once.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "camp/Module.h"
#include "foundation/GameConfig.h"
#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) { return fs::path(GAME_TEST_DATA_DIR) / ".." / "tests" / "fixtures" / "saves" / name; }

// Runs the game on `script` with the fixture save loaded at launch and the given seed.
int RunCamp(const fs::path& dir, const std::string& name, const std::string& fixture, const std::string& script,
            int seed = 1) {
  fs::path s = dir / (name + ".script");
  std::ofstream(s) << script;
  std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                    "' --headless --fixed-dt 0.016 --seed " + std::to_string(seed) +
                    " --max-frames 4000 --user-dir '" + (dir / "user").string() + "' --load-save '" +
                    Fixture(fixture).string() + "' --script '" + s.string() + "' >'" + name + ".log' 2>&1";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

std::string Counters(const fs::path& user) {
  for (auto& save : fs::directory_iterator(user / "StreamingFile"))
    return gamerun::Slurp(save.path() / "player" / "storage" / "NormalItem.data");
  return {};
}

int Counter(const std::string& counters, const std::string& name) {
  std::smatch m;
  if (std::regex_search(counters, m, std::regex("\"" + name + "\":\\{\"tableId\":\"[^\"]*\",\"value\":(-?\\d+)")))
    return std::stoi(m[1]);
  return -1000;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The story page's own button: shown exactly while the page is up.
const char* kPage = "下一页";

TEST(MainSceneTest, TheChapterPageOpensUntilFinishedAndTheFirstArrivalResetsTheCampsite) {
  struct Case {
    const char* fixture;
    bool page;
    int plotAfter, campsiteAfter;
    bool pressNext;
  } cases[] = {
      // The first arrival after the opening: Campsite 0, Plot 7, the page; next finishes the chapter.
      {"camp_plot6", true, 8, 0, true},
      // Left unfinished: the page comes again, and stays 7 until it is read.
      {"camp_plot7", true, 7, 1, false},
      {"camp_full", false, 8, 0, false},
  };
  for (auto& c : cases) {
    gamerun::TempDir dir(std::string("camp_entry_") + c.fixture);
    std::string script = "wait_until scene MainScene 8000\nwait 20\n";
    script += c.page ? std::string("wait_until ui PlotShowUI 2000\nexpect text \"") + kPage + "\"\n"
                     : std::string("expect no_text \"") + kPage + "\"\n";
    if (c.pressNext) script += "click btnNext\nwait 10\nexpect no_text \"" + std::string(kPage) + "\"\n";
    script += "dump_tree tree.txt\n";
    ASSERT_EQ(RunCamp(dir.path, "entry", c.fixture, script), 0) << c.fixture << gamerun::Slurp(dir.path / "entry.log");
    std::string counters = Counters(dir.user());
    EXPECT_EQ(Counter(counters, "Plot"), c.plotAfter) << c.fixture;
    EXPECT_EQ(Counter(counters, "Campsite"), c.campsiteAfter) << c.fixture;
    // Exactly the campsite of the counter is shown.
    std::string tree = gamerun::Slurp(dir.path / "tree.txt");
    for (int i = 0; i < 5; ++i) {
      bool shown = tree.find("camp" + std::to_string(i) + " pos=") != std::string::npos;
      bool hidden = tree.find("camp" + std::to_string(i) + " [inactive]") != std::string::npos;
      EXPECT_EQ(shown, i == c.campsiteAfter) << c.fixture << " camp" << i;
      EXPECT_EQ(hidden, i != c.campsiteAfter) << c.fixture << " camp" << i;
    }
  }
}

TEST(MainSceneTest, AHistoryIsAnnouncedOnceOverTwoVisits) {
  gamerun::TempDir dir("camp_history_unlock");
  fs::path save = dir.user() / "StreamingFile" / "1700000000";
  fs::create_directories(save);
  fs::copy(Fixture("camp_history_unlock"), save, fs::copy_options::recursive);
  const std::string notice = "史料《董卓进京》解锁，可以在时光机中查看并获得奖励";
  std::string script = std::string(gamerun::kSignIn) +
                       "click btnLoadGame\nwait_until ui ArchiveUI 2000\nwait 3\nclick archive_1700000000\n"
                       "wait_until scene MainScene 8000\nwait_until text \"" + notice + "\" 3000\n"
                       "click yesBtn\nwait 10\n"
                       // The second visit: the archive again, through the system menu.
                       "key Escape\nwait_until ui SettingUI 2000\nclick btnLoad\nwait_until ui ArchiveUI 2000\nwait 3\n"
                       "click archive_1700000000\nwait_until log \"enter scene InitScene\" 8000\n"
                       "wait_until scene MainScene 8000\nwait 60\nexpect no_text \"史料《董卓进京》\"\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "history", script), 0) << gamerun::Slurp(dir.path / "history.log");
  std::string log = gamerun::Slurp(dir.path / "history.log");
  EXPECT_EQ(Count(log, "camp: history 10003 unlocked"), 1) << log;
  EXPECT_EQ(Count(log, "unlocked"), 1);
}

// The lines of a dump_tree below the object `name` (whose line starts with `name` followed by a
// blank at some indentation): the direct children's names.
std::vector<std::string> Children(const std::string& tree, const std::string& name, size_t from = 0) {
  std::vector<std::string> out;
  std::istringstream in(tree);
  std::string line;
  int depth = -1;
  size_t pos = 0;
  while (std::getline(in, line)) {
    size_t start = pos;
    pos += line.size() + 1;
    if (start < from) continue;
    int indent = (int)line.find_first_not_of(' ');
    if (indent < 0) continue;
    std::string rest = line.substr((size_t)indent);
    if (depth < 0) {
      if (rest.rfind(name + " ", 0) == 0) depth = indent;
      continue;
    }
    if (indent <= depth) break;
    if (indent == depth + 2) out.push_back(rest.substr(0, rest.find(' ')));
  }
  return out;
}

TEST(MainSceneTest, TheAmbienceMirrorsTheSquadsAndTheGuardsTalkOnlyFromTheWideArea) {
  gamerun::TempDir dir("camp_ambience");
  // Squads of 12, 5, 35 and 7 soldiers; with this seed the guards' talk is the one that starts.
  std::string script =
      "wait_until scene MainScene 8000\nwait_until log \"camp talk: the guards\" 3000\nwait 5\n"
      "dump_tree tree.txt\n"
      // Into the wide area by the gate (not the near one): a guard speaks.
      "key_down D\nwait_until log \"camp talk: the player comes within hearing of armyTalks\" 6000\nkey_up D\n"
      "wait 200\ndump_tree wide.txt\n"
      // Into the near area at the gate: every bubble hides.
      "key_down D\nwait_until log \"camp talk: the player is by the speakers of armyTalks\" 4000\nkey_up D\n"
      "wait 90\ndump_tree near.txt\n";
  ASSERT_EQ(RunCamp(dir.path, "ambience", "camp_full", script, 4), 0) << gamerun::Slurp(dir.path / "ambience.log");
  std::string tree = gamerun::Slurp(dir.path / "tree.txt");
  size_t duty = tree.find("DutyGroup ");
  ASSERT_NE(duty, std::string::npos);
  EXPECT_EQ(Children(tree, "right", duty).size(), 3u) << "squad 1 of 5: three guards on the right";
  EXPECT_EQ(Children(tree, "left", duty).size(), 2u) << "and two on the left";
  EXPECT_EQ(Children(tree, "eaters").size(), 10u) << "35 eaters give 10";
  EXPECT_EQ(Children(tree, "walkers").size(), 3u) << "7 relaxing soldiers give 3 walkers";
  EXPECT_EQ(Children(tree, "layout", tree.find("TrainingGroup ")).size(), 12u) << "a drill of 12";

  auto speaking = [](const std::string& t) {
    size_t at = t.find("DutyGroup ");
    size_t end = t.find("EatingGroup ");
    std::string part = t.substr(at, end - at);
    return Count(part, "talkBox pos=");  // an active bubble has no [inactive] mark
  };
  EXPECT_EQ(speaking(tree), 0) << "nobody speaks before the player comes near";
  EXPECT_EQ(speaking(gamerun::Slurp(dir.path / "wide.txt")), 1) << "one guard speaks in the wide area";
  EXPECT_EQ(speaking(gamerun::Slurp(dir.path / "near.txt")), 0) << "no bubble in the near area";
  // The stored order lost the index of the talk as it started.
  for (auto& save : fs::directory_iterator(dir.user() / "StreamingFile")) {
    std::string order = gamerun::Slurp(save.path() / "player" / "storage" / "_dutyTalks.data");
    EXPECT_EQ(Count(order, ",") + 1, 52) << order;
  }
}

TEST(MainSceneTest, ThePlayerAtTheGateStartsTheCurrentTargetLevelOnce) {
  gamerun::TempDir dir("camp_gate");
  std::string script =
      "wait_until scene MainScene 8000\nwait 20\nkey_down D\nwait 330\nkey_up D\n"
      "wait_until scene NormalGameScene 10000\nwait 30\n";
  ASSERT_EQ(RunCamp(dir.path, "gate", "camp_full", script), 0) << gamerun::Slurp(dir.path / "gate.log");
  std::string log = gamerun::Slurp(dir.path / "gate.log");
  EXPECT_EQ(Count(log, "LevelDoor: starting the current target level"), 1) << log;
  EXPECT_EQ(Count(log, "enter scene NormalGameScene"), 1) << log;
}

}  // namespace

namespace {
// Stepping on the training ground shows its tip; releasing E opens "TrainUI", or, in a build
// without that screen, the notice.
TEST(MainSceneTest, TheTrainingSpotShowsItsTipAndTheKeyOpensItsScreenOrTheNotice) {
  gamerun::TempDir dir("camp_train_spot");
  GameModules::RegisterCamp();
  bool built = GameScripts::Config::GameConfig::Instance().HasUI("TrainUI");
  std::string script =
      "wait_until scene MainScene 8000\nwait 20\nexpect no_text \"按 E 进入\"\n"
      "key_down W\nkey_down A\nwait 50\nkey_up A\nkey_up W\nwait 5\n"
      "expect text \"按 E 进入\"\nexpect text \"校场\"\ndump_tree tree.txt\nkey E\nwait 10\n";
  script += built ? "wait_until ui TrainUI 2000\n"
                  : "wait_until log \"hot spot: no screen TrainUI in this build\" 1000\n"
                    "expect text \"此功能尚未开放，敬请期待\"\n";
  ASSERT_EQ(RunCamp(dir.path, "train", "camp_full", script), 0) << gamerun::Slurp(dir.path / "train.log");
  // Only the training ground's tip is up.
  std::string tree = gamerun::Slurp(dir.path / "tree.txt");
  EXPECT_EQ(Count(tree, "tipsNode pos="), 1) << tree.substr(0, 2000);
}
}  // namespace
