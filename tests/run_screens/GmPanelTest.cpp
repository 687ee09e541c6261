// The developer panel in the real game, from a new camp-chapter run: Tab order, the grant at the
// slider's truncated level, and the campsite dropdown that shows and stores the campsite.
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
  std::string counters = gamerun::Slurp(save / "player" / "storage" / "NormalItem.data");
  EXPECT_NE(counters.find("\"Campsite\":{\"tableId\":\"Campsite\",\"value\":2"), std::string::npos) << counters;
}

}  // namespace
