// Custom characters of the character editor: which typed names may become files, what the list
// shows (subfolders yes, links and other files no), which files read as a look, the equipment
// names of the editor's items; and, in the real game's look panel, saving twice (the overwrite
// question, declining keeps the first file), a path refused with nothing written, and a broken
// file that gives a notice and changes no look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/config/TableAsset.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "story/characters/CustomCharacters.h"
#include "tests/foundation/GameRun.h"

namespace {
namespace fs = std::filesystem;
using namespace GameScripts::UI;

// Goes through char8_t so the bytes are taken as UTF-8 whatever the platform's narrow encoding is;
// Str is the way back.
fs::path U8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }
std::string Str(const fs::path& p) {
  auto u = p.u8string();
  return std::string(u.begin(), u.end());
}
fs::path FixtureFolder() { return fs::path(GAME_TEST_FIXTURES) / "custom_characters"; }

// The fixture folder copied into a fresh place, with two links added: one to a look outside the
// folder, one to a folder outside it.
struct CopiedFolder {
  // tmp must stand before dir: members are initialised in this order, and dir is built from
  // tmp.path.
  gamerun::TempDir tmp{"custom_characters"};
  fs::path dir = tmp.path / "角色" / "自定义";
  CopiedFolder() {
    // fs::copy creates the target folder but not its parents.
    fs::create_directories(dir.parent_path());
    fs::copy(FixtureFolder(), dir, fs::copy_options::recursive);
    fs::create_directories(tmp.path / "outside");
    // The file outside is a good look, so leaving the link out or refusing to read it is due to
    // the link and not to the content.
    fs::copy_file(FixtureFolder() / U8("张飞.json"), tmp.path / "outside" / U8("外人.json"));
    fs::create_symlink(tmp.path / "outside" / U8("外人.json"), dir / U8("链接.json"));
    fs::create_directory_symlink(tmp.path / "outside", dir / U8("外链"));
  }
};

TEST(CustomCharacterTest, OnlyABareNameBecomesAFile) {
  // Refused are an empty name, a slash or backslash, two dots in a row, a leading dot, and control
  // characters such as tab and 0x7f. A single dot inside and plain spaces pass, so "a.b" becomes
  // "/f/a.b.json".
  struct Case {
    const char* name;
    bool bare;
  } cases[] = {
      {"关二爷", true},     {"Zhang Fei 2", true}, {"  ", true},         {"a.b", true},
      {"", false},          {"../x", false},       {"..", false},        {"x..y", false},
      {"a/b", false},       {"/etc/passwd", false}, {"a\\b", false},     {".hidden", false},
      {"a\tb", false},      {"a\nb", false},       {"a\x7f", false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(CustomCharacters::IsBareFileName(c.name), c.bare) << "'" << c.name << "'";
    // For a refused name the path is empty, so a caller can tell the refusal from the path alone.
    std::string path = CustomCharacters::PathFor("/f", c.name);
    if (c.bare) EXPECT_EQ(path, std::string("/f/") + c.name + ".json");
    else EXPECT_EQ(path, "") << c.name;
  }
  EXPECT_EQ(CustomCharacters::PreviewPathOf("/f/蜀汉/黄忠.json"), "/f/蜀汉/黄忠.png");
  EXPECT_EQ(CustomCharacters::NameOf("/f/蜀汉/黄忠.json"), "黄忠");
}

TEST(CustomCharacterTest, TheListTakesLookFilesOfSubfoldersAndNoLinks) {
  CopiedFolder f;
  std::vector<std::string> names;
  // The paths are made relative because the folder lies in a temporary place. The expected order
  // is by code point, and the two files that are no looks are listed too: List does not judge
  // content.
  for (auto& p : CustomCharacters::List(Str(f.dir))) names.push_back(Str(U8(p).lexically_relative(f.dir)));
  EXPECT_EQ(names, (std::vector<std::string>{"坏档.json", "张飞.json", "数组.json", "蜀汉/黄忠.json"}));
  EXPECT_TRUE(CustomCharacters::List(Str(f.tmp.path / "none")).empty());
}

TEST(CustomCharacterTest, OnlyAReadableLookObjectIsALook) {
  CopiedFolder f;
  auto at = [&](const char* n) { return Str(f.dir / U8(n)); };
  auto good = CustomCharacters::ReadLook(at("张飞.json"));
  ASSERT_TRUE(good);
  EXPECT_NE(good->find("\"Head\""), std::string::npos);
  EXPECT_TRUE(CustomCharacters::ReadLook(at("蜀汉/黄忠.json")));
  EXPECT_FALSE(CustomCharacters::ReadLook(at("坏档.json"))) << "cut short";
  EXPECT_FALSE(CustomCharacters::ReadLook(at("数组.json"))) << "JSON, but not a look";
  EXPECT_FALSE(CustomCharacters::ReadLook(at("说明.txt")));
  EXPECT_FALSE(CustomCharacters::ReadLook(at("没有.json"))) << "missing";
  EXPECT_FALSE(CustomCharacters::ReadLook(at("链接.json"))) << "a link is not read";
  EXPECT_FALSE(CustomCharacters::ReadLook(at("蜀汉"))) << "a folder";
  // A look's values must be strings: the number 1 for Head is refused, the empty string is
  // accepted.
  EXPECT_FALSE(CustomCharacters::IsLookJson("{\"Head\":1,\"Body\":\"Basic/Human\"}"));
  EXPECT_TRUE(CustomCharacters::IsLookJson("{\"Head\":\"\",\"Body\":\"Basic/Human\"}"));
}

TEST(CustomCharacterTest, ItemNamesComeFromTheEquipmentTable) {
  eng::App::InitForTests(false, 0.02f);
  eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
  // The table is loaded after the data folder is set, so that it comes from the test data, and is
  // installed as the shared instance for the name lookup.
  GameScripts::GameData::TableAsset::SetInstance(GameScripts::GameData::TableAsset::Load());
  // An id found in the tab's table shows the table's name: the rifle turns into 黄金AK-47. Otherwise
  // the part after the slash is shown, or the whole id if it has none. An empty id and Empty both
  // give 空.
  struct Case {
    const char *id, *tab, *shown;
  } cases[] = {
      {"", "Helmet", "空"},
      {"Empty", "Armor", "空"},
      {"Common/AK-47 [Golden]", "Firearms2H", "黄金AK-47"},
      {"Common/铁盔", "Helmet", "铁盔"},
      {"Common/铁盔", "Armor", "铁盔"},  // no such armour row: the bare name
      {"Basic/长发", "Hair", "长发"},
      {"无斜杠", "Helmet", "无斜杠"},
  };
  for (auto& c : cases) EXPECT_EQ(CustomCharacters::ItemDisplayName(c.id, c.tab), c.shown) << c.id << " " << c.tab;
}

// Up to the look panel of a new run.
const char* kToLookPanel =
    "click btnNewGame\n"
    "wait_until scene InitScene 5000\n"
    "wait_until log \"InitScene: story initPlotFsm\" 2000\n"
    "wait 10\n"
    "click btnJump\n"
    "wait_until text \"形象与姓名\" 3000\n"
    "wait 5\n";

TEST(CustomCharacterTest, TheLookPanelSavesAsksBeforeOverwritingAndRefusesPaths) {
  gamerun::TempDir dir("custom_character_save");
  fs::path folder = dir.user() / "角色" / "自定义";
  // The script signs in, walks to the look panel and then saves twice under one name. The waits in
  // between give the panel frames to take in the last input.
  std::string script = std::string(gamerun::kSignIn) + kToLookPanel +
                       "click characterName\nwait 3\ntype \"关二爷\"\nwait 3\n"
                       "click saveBtn\nwait_until text \"保存成功！\" 2000\nclick yesBtn\nwait 3\n"
                       // A different look, saved again under the same name: asked, declined.
                       "click look1\nwait 3\n"
                       "click saveBtn\nwait_until text \"角色已存在，确认覆盖？\" 2000\nclick noBtn\nwait 3\n"
                       "expect no_text \"保存成功！\"\n"
                       "quit\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "save", script), 0) << gamerun::Slurp(dir.path / "save.log");
  std::string first = gamerun::Slurp(folder / U8("关二爷.json"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(CustomCharacters::IsLookJson(first));
  EXPECT_NE(first.find("Common/环首刀"), std::string::npos) << "declining kept the first look (the sword)";
  EXPECT_EQ(first.find("Common/长枪"), std::string::npos);
  EXPECT_GT(fs::file_size(folder / U8("关二爷.png")), 1000u) << "the preview is a picture";

  // The same again on a new launch, confirmed this time; then a name that is a path.
  gamerun::TempDir dir2("custom_character_save2");
  fs::path folder2 = dir2.user() / "角色" / "自定义";
  fs::create_directories(folder2);
  // The files of the first run are put in place beforehand, so the question in the second launch
  // has to come from what is on disk.
  fs::copy(folder, folder2, fs::copy_options::recursive);
  script = std::string(gamerun::kSignIn) + kToLookPanel +
           "click look1\nwait 3\n"
           "click characterName\nwait 3\ntype \"关二爷\"\nwait 3\n"
           "click saveBtn\nwait_until text \"角色已存在，确认覆盖？\" 2000\nclick yesBtn\n"
           "wait_until text \"保存成功！\" 2000\nclick yesBtn\nwait 3\n"
           "click characterName\nwait 3\nkey End\n";
  // The field still holds 关二爷: End puts the cursor behind it and three Backspaces remove its three
  // characters before the path is typed.
  for (int i = 0; i < 3; ++i) script += "key Backspace\n";
  script += "wait 2\ntype \"../x\"\nwait 3\nclick saveBtn\nwait_until text \"提示\" 2000\n"
            "expect no_text \"保存成功！\"\nquit\n";
  ASSERT_EQ(gamerun::RunGame(dir2.path, "again", script), 0) << gamerun::Slurp(dir2.path / "again.log");
  std::string second = gamerun::Slurp(folder2 / U8("关二爷.json"));
  EXPECT_NE(second.find("Common/长枪"), std::string::npos) << "confirmed: the spear replaced the sword";
  // From the 自定义 folder ../x would land here, one level up.
  EXPECT_FALSE(fs::exists(dir2.user() / "角色" / "x.json"));
  std::vector<std::string> files;
  // The walk also yields the folder itself, hence 自定义 in the list. Its order is unspecified, so
  // the names are sorted. The complete list shows that no extra file appeared under another name.
  for (auto& e : fs::recursive_directory_iterator(dir2.user() / U8("角色"))) files.push_back(Str(e.path().filename()));
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"关二爷.json", "关二爷.png", "自定义"}));
  EXPECT_NE(gamerun::Slurp(dir2.path / "again.log").find("角色名称不能含有"), std::string::npos);
}

TEST(CustomCharacterTest, ALoadedCharacterDressesTheLookAndABrokenOneOnlyGivesANotice) {
  gamerun::TempDir dir("custom_character_load");
  fs::path folder = dir.user() / "角色" / "自定义";
  fs::create_directories(folder.parent_path());
  fs::copy(FixtureFolder(), folder, fs::copy_options::recursive);
  // The starting look 持刀游侠 is the measure: it must still be shown after closing the list and after
  // the broken file, and 自定义角色 takes its place after a good one.
  std::string script = std::string(gamerun::kSignIn) + kToLookPanel +
                       "click loadBtn\nwait 5\n"
                       "expect text \"黄忠\"\nexpect text \"张飞\"\nexpect no_text \"说明\"\n"
                       // Closing the list raises nothing.
                       "click btnClose\nwait 3\nexpect text \"形象：持刀游侠\"\n"
                       "click loadBtn\nwait 5\nclick character_坏档\n"
                       "wait_until text \"角色文件已损坏，无法读取：坏档\" 2000\nclick yesBtn\nwait 3\n"
                       "expect text \"形象：持刀游侠\"\n"
                       "click loadBtn\nwait 5\nclick character_黄忠\nwait 5\n"
                       "expect text \"形象：自定义角色\"\n"
                       "click inputName\nwait 3\ntype \"黄汉升\"\nwait 3\nclick_text \"确定\"\n"
                       "wait_until text \"基础天赋:随机\" 3000\nquit\n";
  ASSERT_EQ(gamerun::RunGame(dir.path, "load", script), 0) << gamerun::Slurp(dir.path / "load.log");
  // The chosen look became the leading character's: 黄忠's red helmet, and the typed name.
  std::string saved;
  // The regular files of the save folder are joined, so the checks do not depend on which of them
  // holds the character.
  for (auto& e : fs::recursive_directory_iterator(dir.user() / "StreamingFile"))
    if (e.is_regular_file()) saved += gamerun::Slurp(e.path());
  EXPECT_NE(saved.find("黄汉升"), std::string::npos);
  // The helmet is searched together with the part after #, so its colour has to survive the way
  // from the look file into the save.
  EXPECT_NE(saved.find("Common/虎头盔#C0392BFF"), std::string::npos);
}

}  // namespace
