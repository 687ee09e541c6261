// The camp chapter's item tried as a player tries it: the real game, 章节 → the camp chapter → the
// name (confirmed twice in a row) → the camp and its special-chapter page; then the files of the new
// save are read back: the name and title, the preset look, story progress 8, one "AK-47 [Golden]" at level 0, the two preset
// generals, four empty squads in the preset look, no gold, no recruits, history "10011" unlocked.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

json Record(const fs::path& save, const std::string& name) {
  auto text = gamerun::Slurp(save / "player" / "storage" / (name + ".data"));
  auto j = json::parse(text, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << name << ": " << text.substr(0, 200);
  return j;
}

TEST(ItemChapterTest, TheCampChapterStartsANewGameWithThePresetStartSaved) {
  gamerun::TempDir dir{"chapter_item"};
  std::string script = std::string(gamerun::kSignIn) +
                       "click btnChapter\nwait_until ui ChapterUI 2000\nclick chapterCamp\nwait 2\n"
                       "click inputField\nwait 2\nkey End\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                       "type \"赵大胆\"\nwait 2\n"
                       // the second press comes while the first new game is being made: ignored
                       "click btnSure\nclick btnSure\n"
                       "wait_until scene MainScene 8000\n"
                       // the camp opens the special chapter's page; leaving it finishes the chapter
                       "wait_until text \"我好像迷路了\" 3000\nclick btnNext\nwait 10\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "chapter", script), 0) << gamerun::Slurp(dir.path / "chapter.log");
  const fs::path saves = dir.user() / "StreamingFile";
  std::vector<fs::path> folders;
  for (auto& e : fs::directory_iterator(saves))
    if (e.is_directory()) folders.push_back(e.path());
  ASSERT_EQ(folders.size(), 1u) << "one new game for two presses\n" << gamerun::Slurp(dir.path / "chapter.log");
  const fs::path save = folders[0];

  auto player = Record(save, "PlayerData");
  EXPECT_EQ(player["title"], "赵大胆");
  EXPECT_EQ(player["playerCharacterInfo"]["name"], "赵大胆");
  auto preset = gamerun::Slurp(fs::path(GAME_TEST_DATA_DIR) / "looks" / "tarvin_player.json");
  ASSERT_FALSE(preset.empty());
  EXPECT_EQ(json::parse(player["playerCharacterInfo"]["path"].get<std::string>()), json::parse(preset))
      << "the preset look";

  auto counters = Record(save, "NormalItem");
  EXPECT_EQ(counters["Plot"]["value"], 8) << "6 from the preset start, 8 once the special chapter's page is left";
  EXPECT_EQ(counters["Gold"]["value"], 0);
  EXPECT_EQ(counters["Human"]["value"], 0);

  auto equips = Record(save, "EquipItem");
  ASSERT_TRUE(equips.contains("AK-47 [Golden]"));
  EXPECT_EQ(equips["AK-47 [Golden]"]["type"], "Firearms2H");
  EXPECT_EQ(equips["AK-47 [Golden]"]["levelCounts"][0]["Value"], 1) << "one piece at level 0";

  auto generals = Record(save, "GeneralData");
  std::vector<std::string> paths;
  for (auto& g : generals["generalCharacterInfos"]) paths.push_back(g["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"zhaoyun", "lvbu"}));

  auto armys = Record(save, "ArmysData");
  ASSERT_EQ(armys["armyInfos"].size(), 4u);
  for (auto& squad : armys["armyInfos"]) {
    EXPECT_EQ(squad["ArmyCount"], 0);
    EXPECT_EQ(json::parse(squad["path"].get<std::string>()), json::parse(preset));
  }

  auto history = Record(save, "History");
  ASSERT_TRUE(history.contains("10011"));
  EXPECT_EQ(history["10011"]["isActive"]["Value"], 1);
}

}  // namespace
