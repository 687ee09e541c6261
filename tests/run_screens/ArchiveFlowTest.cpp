// The archive window tried as a player tries it: the real game on prepared user folders. Listing
// order and numbering, the staged load (a good archive reaches the game and heads the next listing;
// a damaged one shows "提示", the title menu stays and nothing is written), and saving from the camp
// (overwrite with its question, the current save refused, a new archive).
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "data/managers/PlayerData.h"
#include "data/managers/StorageDataManager.h"
#include "data/records/RecordJson.h"
#include "engine/core/Assets.h"
#include "foundation/save/SaveMgr.h"
#include "run_screens/ArchiveUI.h"
#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;
using namespace GameScripts;
using GameData::PlayerData;
using GameData::StorageDataManager;

// Local wall-clock time of 2026-12-20 at the hour.
std::chrono::system_clock::time_point At(int hour) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 20;
  tm.tm_hour = hour;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class ArchiveFlowTest : public ::testing::Test {
 protected:
  gamerun::TempDir dir{"archive_flow"};
  fs::path saves() const { return dir.user() / "StreamingFile"; }

  // A save folder with a named leading character and a gold count.
  void MakeSave(const std::string& name, const std::string& player, int gold) {
    eng::Assets::SetUserDir(dir.user().string());
    PlayerData pd;
    pd.title = player;
    pd.playerCharacterInfo = std::make_shared<UI::Components::PlayerCharacterInfo>();
    pd.playerCharacterInfo->name = player;
    StorageDataManager keys("player");
    ASSERT_TRUE(SaveMgr::Save<PlayerData>(name, keys.Key("PlayerData"), pd));
    auto counters = StorageDataManager::CreateNormalItem();
    (*counters.find(GameData::NormalItem::Type::Gold))->value(gold);
    ASSERT_TRUE(SaveMgr::Save<StorageDataManager::Counters>(name, keys.Key("NormalItem"), counters));
  }
  void SetTime(const std::string& name, int hour) {
    fs::last_write_time(saves() / name, std::chrono::file_clock::from_sys(At(hour)));
  }
  // The archive rows of a dumped tree, top to bottom.
  static std::vector<std::string> Rows(const fs::path& dump) {
    std::vector<std::string> out;
    std::ifstream in(dump);
    std::string line;
    std::regex row(R"(^\s*archive_(\d+) )");
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, row)) out.push_back(m[1]);
    return out;
  }
  std::string Log(const std::string& name) const { return gamerun::Slurp(dir.path / (name + ".log")); }
};

TEST_F(ArchiveFlowTest, ListsNewestFirstAndALoadedArchiveHeadsTheNextListing) {
  MakeSave("1700000000", "张三", 1234);
  MakeSave("1700000100", "李四", 5);
  MakeSave("1700000200", "王五", 1000000);
  SetTime("1700000000", 10);
  SetTime("1700000100", 11);
  SetTime("1700000200", 12);
  std::string script = std::string(gamerun::kSignIn) +
                       "click btnLoadGame\nwait_until ui ArchiveUI 2000\nwait 3\n"
                       "expect text \"档案3\"\nexpect text \"档案1\"\nexpect text \"王五\"\nexpect text \"1,000,000\"\n"
                       "expect text \"1,234\"\n"
                       "expect text \"" + UI::ArchiveUI::FormatTime(At(12)) + "\"\n"
                       "expect text \"" + UI::ArchiveUI::FormatTime(At(10)) + "\"\n"
                       "dump_tree first.txt\n"
                       "click archive_1700000000\n"
                       "wait_until log \"archive loaded: 1700000000\" 3000\n"
                       "wait_until scene InitScene 5000\nwait 5\n"
                       "key Escape\nwait_until ui SettingUI 2000\nclick btnLoad\nwait_until ui ArchiveUI 2000\nwait 3\n"
                       "dump_tree second.txt\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "list", script), 0) << Log("list");
  EXPECT_EQ(Rows(dir.path / "first.txt"), (std::vector<std::string>{"1700000200", "1700000100", "1700000000"}));
  auto second = Rows(dir.path / "second.txt");
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front(), "1700000000");
}

TEST_F(ArchiveFlowTest, ADamagedArchiveShowsDefaultsAndLoadingItChangesNothing) {
  MakeSave("1700000000", "好档", 10);
  MakeSave("1700000300", "坏档", 10);
  fs::path bad = saves() / "1700000300" / "player" / "storage" / "NormalItem.data";
  std::ofstream(bad, std::ios::trunc) << "{\"0\": {\"count\": 12, ";  // cut off mid-write
  std::string before = gamerun::Slurp(bad);
  // Not a save folder of ours: never listed.
  fs::create_directories(saves() / "notes");
  SetTime("1700000000", 10);
  SetTime("1700000300", 11);
  std::string script = std::string(gamerun::kSignIn) +
                       "click btnLoadGame\nwait_until ui ArchiveUI 2000\nwait 3\n"
                       "expect text \"坏档\"\nexpect text \"好档\"\ndump_tree rows.txt\n"
                       "click archive_1700000300\nwait 5\n"
                       "expect text \"提示\"\nexpect scene MenuScene\nexpect ui ArchiveUI\n"
                       "expect log \"读取档案失败: 1700000300\"\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "damaged", script), 0) << Log("damaged");
  EXPECT_EQ(Rows(dir.path / "rows.txt"), (std::vector<std::string>{"1700000300", "1700000000"}));
  EXPECT_EQ(gamerun::Slurp(bad), before);
  std::string log = Log("damaged");
  EXPECT_NE(log.find("跳过无效的存档文件夹 notes"), std::string::npos);
  EXPECT_EQ(log.find("archive loaded"), std::string::npos);
  EXPECT_EQ(log.find("enter scene InitScene"), std::string::npos);
}

TEST_F(ArchiveFlowTest, SavingFromTheCampOverwritesAfterTheQuestionAndAddsArchives) {
  MakeSave("1700000000", "旧档", 1);
  SetTime("1700000000", 10);
  std::string script = std::string(gamerun::kSignIn) +
                       "click btnChapter\nwait_until ui ChapterUI 2000\nclick chapterCamp\nwait 2\n"
                       "click btnSure\nwait_until scene MainScene 8000\nwait 5\n"
                       "key Escape\nwait_until ui SettingUI 2000\nclick btnSave\nwait_until ui ArchiveUI 2000\nwait 3\n"
                       "expect text \"保\"\n"
                       "click archive_1700000000\nwait_until text \"即将覆盖原有存档，是否确认？\" 2000\n"
                       "expect text \"注意\"\nclick_text \"确定\"\nwait_until text \"保存成功\" 2000\n"
                       "click_text \"确定\"\nwait 5\nexpect no_text \"保存成功\"\n"
                       "key Escape\nwait 3\nkey Escape\nwait_until ui SettingUI 2000\nclick btnSave\n"
                       "wait_until ui ArchiveUI 2000\nwait 3\ndump_tree save.txt\n"
                       "click btnAdd\nwait_until text \"保存成功\" 2000\nwait_until log \"archive added\" 1000\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "save", script), 0) << Log("save");
  // The camp chapter's own save is the current one; the fixture folder now holds a copy of it.
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(saves())) names.insert(e.path().filename().string());
  ASSERT_EQ(names.size(), 3u) << "the chapter's save, the overwritten one and the added one";
  std::string current;
  std::smatch m;
  std::string log = Log("save");
  // The current save is the one the chapter made: the only name listed that is neither the
  // fixture nor the added archive.
  std::regex added("archive added: (\\d+)");
  ASSERT_TRUE(std::regex_search(log, m, added));
  std::string addedName = m[1];
  for (auto& n : names)
    if (n != "1700000000" && n != addedName) current = n;
  ASSERT_FALSE(current.empty());
  for (auto& e : fs::recursive_directory_iterator(saves() / current)) {
    if (!e.is_regular_file()) continue;
    auto rel = fs::relative(e.path(), saves() / current);
    EXPECT_EQ(gamerun::Slurp(saves() / "1700000000" / rel), gamerun::Slurp(e.path())) << rel;
    EXPECT_TRUE(fs::exists(saves() / addedName / rel)) << rel;
  }
  EXPECT_FALSE(fs::exists(saves() / "1700000000" / "player" / "storage" / "PlayerData.data") &&
               gamerun::Slurp(saves() / "1700000000" / "player" / "storage" / "PlayerData.data").find("旧档") !=
                   std::string::npos);
  // The current save's row carries the sign; the others do not.
  std::ifstream in(dir.path / "save.txt");
  std::string line, row;
  std::map<std::string, bool> signShown;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, std::regex(R"(^\s*archive_(\d+) )"))) row = m[1];
    else if (!row.empty() && line.find("currentSign") != std::string::npos)
      signShown[row] = line.find("[inactive]") == std::string::npos;
  }
  EXPECT_TRUE(signShown[current]);
  EXPECT_FALSE(signShown["1700000000"]);
}

}  // namespace
