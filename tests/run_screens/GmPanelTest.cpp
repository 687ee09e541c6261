// The developer panel in the real game, from a new camp-chapter run: Tab order, the grant at the
// slider's truncated level, and the campsite dropdown that shows and stores the campsite. The run
// itself shows the camp chapter's preset start.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;

TEST(GmPanelTest, GrantsAtTheTruncatedLevelAndSwitchesTheCampsite) {
  gamerun::TempDir dir("gm_panel");
  std::string script = std::string(gamerun::kSignIn) +
                       "click btnChapter\nwait_until ui ChapterUI 2000\nclick chapterCamp\nwait 2\n"
                       "click btnSure\nwait_until scene MainScene 8000\nwait 5\n"
                       "key_down LeftShift\nkey G\nkey_up LeftShift\nwait_until ui GmUI 2000\n"
                       // The first Tab goes to the type field, the second back to the id field.
                       "click equipId\nwait 2\nkey Tab\nwait 2\ntype \"Firearms2H\"\nwait 2\n"
                       "key Tab\nwait 2\ntype \"AK-47 [Golden]\"\nwait 2\n"
                       // About 2.9 of 0 … 4 on the slider: the quality of level 2.
                       "click_at 509 263\nwait 2\nexpect text \"卓越\"\n"
                       "click addEquipBtn\nwait 2\nexpect log \"GmUI: added AK-47 [Golden] Firearms2H level 2\"\n"
                       "click campsite\nwait 3\nclick_text \"营地 2 · 县城营地\"\nwait 3\n"
                       "click btnClose\nwait 3\nkey_down LeftShift\nkey G\nkey_up LeftShift\nwait_until ui GmUI 2000\n"
                       "wait 2\nexpect text \"营地 2 · 县城营地\"\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "gm", script), 0) << gamerun::Slurp(dir.path / "gm.log");
  fs::path saves = dir.user() / "StreamingFile";
  ASSERT_FALSE(fs::is_empty(saves));
  fs::path save = fs::directory_iterator(saves)->path();
  std::string equips = gamerun::Slurp(save / "player" / "storage" / "EquipItem.data");
  // The chapter's own piece at level 0 and the granted one at level 2.
  std::regex counts(R"("AK-47 \[Golden\]".*"levelCounts":\[\{"Value":1[^\]]*\},\{"Value":0[^\]]*\},\{"Value":1)");
  EXPECT_TRUE(std::regex_search(equips, counts)) << equips;
  fs::path storage = save / "player" / "storage";
  std::string counters = gamerun::Slurp(storage / "NormalItem.data");
  EXPECT_NE(counters.find("\"Campsite\":{\"tableId\":\"Campsite\",\"value\":2"), std::string::npos) << counters;
  // The preset start: story progress 6, which the camp's first arrival turns into 7 (the special
  // chapter's page is up), no gold and no recruits, the two preset generals, squads with no soldiers
  // in the preset look, history "10011" open, the signed-in name.
  EXPECT_NE(counters.find("\"Plot\":{\"tableId\":\"value\",\"value\":7"), std::string::npos);
  EXPECT_NE(counters.find("\"Gold\":{\"tableId\":\"Gold\",\"value\":0"), std::string::npos);
  EXPECT_NE(counters.find("\"Human\":{\"tableId\":\"Human\",\"value\":0"), std::string::npos);
  std::string generals = gamerun::Slurp(storage / "GeneralData.data");
  EXPECT_NE(generals.find("\"path\":\"zhaoyun\""), std::string::npos);
  EXPECT_NE(generals.find("\"path\":\"lvbu\""), std::string::npos);
  std::string squads = gamerun::Slurp(storage / "ArmysData.data");
  std::regex count("\"ArmyCount\":(\\d+)");
  int n = 0;
  for (std::sregex_iterator it(squads.begin(), squads.end(), count), end; it != end; ++it, ++n)
    EXPECT_EQ((*it)[1], "0");
  EXPECT_EQ(n, 4);
  EXPECT_NE(squads.find("短发#1A1A1AFF"), std::string::npos) << "the preset look";
  EXPECT_NE(gamerun::Slurp(storage / "History.data").find("\"10011\":{\"isRead\":false,\"isReaped\":false,\"isActive\":{\"Value\":1"),
            std::string::npos);
  EXPECT_NE(gamerun::Slurp(storage / "PlayerData.data").find("\"title\":\"主公\",\"playerCharacterInfo\":{\"name\":\"主公\""),
            std::string::npos);
}

}  // namespace
