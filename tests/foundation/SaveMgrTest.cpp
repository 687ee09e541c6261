/*
 * Checks the save manager against real files under the fixture's root_: records stored as JSON
 * below a folder per save, and small settings kept apart from them. Tests write through SaveMgr
 * and inspect the disk, or plant files, folders and links by hand and see how SaveMgr treats them.
 * Much of it concerns what must be refused or left untouched: bad names and keys, unreadable
 * records, links, and the target of a failed copy. The current save is shared static state, so
 * calls that change it affect later calls that name no save.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "SaveTestSupport.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/save/Json.h"
#include "foundation/save/SaveMgr.h"
#include "engine/platform/Settings.h"

using GameScripts::AtomicFile;
using GameScripts::SaveMgr;
namespace fs = std::filesystem;

namespace {

struct Item {
  std::string id;
  int count = 0;
  template <class V>
  void Describe(V& v) {
    v.Field("id", id);
    v.Field("count", count);
  }
};

// The marker tells a missing file from an empty one.
std::string ReadFile(const fs::path& p) { return AtomicFile::Read(p.string()).value_or("<missing>"); }

// Writes past SaveMgr, to plant content it would not produce itself.
void WriteFile(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << s;
}

// Relative paths of every file and folder below root.
std::set<std::string> Tree(const fs::path& root) {
  // The iterator does not descend into linked folders; a link appears as a single entry.
  std::set<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
  return out;
}

template <class T>
T Await(eng::Task<T> t) {
  // Does not wait: the loads are expected to be finished on return. Result rethrows the failure of
  // a faulted task.
  EXPECT_TRUE(t.IsDone());
  return t.Result();
}

class SaveMgrTest : public SaveDirTest {};

}  // namespace

TEST_F(SaveMgrTest, KeyWithSlashesBecomesFoldersAndOneLineOfJson) {
  ASSERT_TRUE(SaveMgr::Save("a/b/c", Item{"刀", 2}));
  fs::path file = fs::path(root_) / "StreamingFile" / "0" / "a" / "b" / "c.data";
  ASSERT_TRUE(fs::is_regular_file(file));
  std::string text = ReadFile(file);
  EXPECT_EQ(text, R"({"id":"刀","count":2})");
  EXPECT_NE((unsigned char)text[0], 0xEF);  // no byte-order mark
  Item back = Await(SaveMgr::Load<Item>("a/b/c"));
  EXPECT_EQ(back.id, "刀");
  EXPECT_EQ(back.count, 2);
  // The exact listing also shows that no temporary file stays behind after a save.
  EXPECT_EQ(Tree(fs::path(root_) / "StreamingFile" / "0"), (std::set<std::string>{"a", "a/b", "a/b/c.data"}));
}

TEST_F(SaveMgrTest, AbsentRecordGivesTheFactoryOrTheEmptyValue) {
  using List = std::shared_ptr<std::vector<int>>;
  // Without a factory, an absent record gives the type's empty value: a null pointer here, 0 for
  // the int below.
  EXPECT_EQ(Await(SaveMgr::Load<List>("player/storage/_titleIds")), nullptr);
  List made = Await(SaveMgr::Load<List>("player/storage/_titleIds", [] { return std::make_shared<std::vector<int>>(3, 1); }));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->size(), 3u);
  EXPECT_EQ(Await(SaveMgr::Load<int>("x")), 0);
  EXPECT_FALSE(fs::exists(fs::path(root_) / "StreamingFile" / "0"));  // nothing written
}

TEST_F(SaveMgrTest, MalformedRecordFailsTheLoadTask) {
  // Cut off after the colon, as a half-written file would be.
  WriteFile(fs::path(root_) / "StreamingFile" / "0" / "bad.data", "{\"id\":");
  auto t = SaveMgr::Load<Item>("bad");
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.IsFaulted());
  // Load itself does not throw; the error stays in the task until Result is called.
  EXPECT_THROW(t.Result(), GameScripts::Json::JsonError);
}

TEST_F(SaveMgrTest, UnreadableRecordFailsTheLoadInsteadOfLookingAbsent) {
  // Something is in the record's place but cannot be read: the load must fail, so that nobody
  // writes a new-game default over it.
  fs::create_directories(fs::path(root_) / "StreamingFile" / "0" / "player" / "storage" / "NormalItem.data");
  // A folder stands where the file should be. The factory must not run, as its item would look
  // like a valid new record.
  auto t = SaveMgr::Load<Item>("player/storage/NormalItem", [] { return Item{"默认", 1}; });
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), GameScripts::AtomicFile::ReadError);
}

TEST_F(SaveMgrTest, RecordsOfOtherSavesAndRefusedNames) {
  ASSERT_TRUE(SaveMgr::Save<int>("1700000000", "levelData", 12));
  EXPECT_EQ(Await(SaveMgr::LoadFromDir<int>("1700000000", "levelData")), 12);
  // A save name is a plain decimal number without sign or leading zero, so "01" is refused while
  // "0" is the default save.
  for (std::string bad : {"", "..", "../x", "abc", "01", "-5", "1/2", "12a"}) {
    EXPECT_FALSE(SaveMgr::Save<int>(bad, "levelData", 1)) << bad;
    EXPECT_FALSE(SaveMgr::ChangeCurrentSave(bad)) << bad;
    // Loading from a refused name counts as absent and gives the factory's value, without a fault.
    EXPECT_EQ(Await(SaveMgr::Load<int>(bad, "levelData", [] { return -1; })), -1) << bad;
  }
  // Empty, "." and ".." parts are refused, and so is an absolute path.
  for (std::string badKey : {"../escape", "a/../../b", "/abs", "a//b", "a/", "."}) EXPECT_FALSE(SaveMgr::Save<int>(badKey, 1)) << badKey;
  EXPECT_EQ(SaveMgr::CurrentSaveName(), "0");
  EXPECT_TRUE(Tree(fs::path(root_)).count("StreamingFile/1700000000/levelData.data"));
  // The three entries are StreamingFile, the save's folder and its one record.
  EXPECT_EQ(Tree(fs::path(root_)).size(), 3u);  // nothing escaped the saves root
}

TEST_F(SaveMgrTest, SettingsBooleansAreStoredInverted) {
  SaveMgr::Save(SaveMgr::keyPrivacyRead, true);
  // True is stored as 0 and false as 1; the -1 default would show that nothing was stored.
  EXPECT_EQ(eng::Settings::GetInt("keyPrivacyRead", -1), 0);
  EXPECT_TRUE(SaveMgr::Load(SaveMgr::keyPrivacyRead, false));
  SaveMgr::Save(SaveMgr::keyPrivacyRead, false);
  EXPECT_EQ(eng::Settings::GetInt("keyPrivacyRead", -1), 1);
  EXPECT_FALSE(SaveMgr::Load(SaveMgr::keyPrivacyRead, true));
  // Only 0 reads as true, so any other number, such as 2, reads as false.
  eng::Settings::SetInt("keyPrivacyRead", 2);
  EXPECT_FALSE(SaveMgr::Load(SaveMgr::keyPrivacyRead, true));
  // The caller's default is returned as given, without the inversion.
  EXPECT_TRUE(SaveMgr::Load("absent", true));
  EXPECT_FALSE(SaveMgr::Load("absent", false));
}

TEST_F(SaveMgrTest, SettingsPersistAcrossRestartsAndDeleteAll) {
  SaveMgr::Save(SaveMgr::keyPrivacyRead, true);
  SaveMgr::Save(SaveMgr::musicVolume, 0.25f);
  SaveMgr::Save("name", "张飞");
  SaveMgr::Save("count", 7);
  // Drops what is in memory, so the values below must come from the file.
  eng::Settings::Reload();  // as after a restart
  EXPECT_TRUE(SaveMgr::Load(SaveMgr::keyPrivacyRead, false));
  EXPECT_EQ(SaveMgr::Load(SaveMgr::musicVolume, 1.0f), 0.25f);
  EXPECT_EQ(SaveMgr::Load(SaveMgr::audioVolume, 1.0f), 1.0f);
  EXPECT_EQ(SaveMgr::Load("name", ""), "张飞");
  EXPECT_EQ(SaveMgr::Load("count", 0), 7);

  SaveMgr::Save<int>("r", 1);  // a record: the saves root is not empty
  // Settings are cleared, but the saves root stays while it still contains a save. Once it is
  // emptied below, the second call removes it.
  SaveMgr::DeleteAll();
  eng::Settings::Reload();
  EXPECT_EQ(SaveMgr::Load("count", 0), 0);
  EXPECT_TRUE(fs::exists(SaveMgr::SavePath()));
  fs::remove_all(fs::path(SaveMgr::SavePath()) / "0");
  SaveMgr::DeleteAll();
  EXPECT_FALSE(fs::exists(SaveMgr::SavePath()));
}

TEST_F(SaveMgrTest, BrokenSettingsFileStartsFromDefaults) {
  WriteFile(eng::Settings::FilePath(), "{not json");
  eng::Settings::Reload();
  EXPECT_EQ(SaveMgr::Load(SaveMgr::musicVolume, 1.0f), 1.0f);
  // A broken file must not block later writes: this save replaces it with a readable one.
  SaveMgr::Save(SaveMgr::musicVolume, 0.5f);
  eng::Settings::Reload();
  EXPECT_EQ(SaveMgr::Load(SaveMgr::musicVolume, 1.0f), 0.5f);
}

TEST_F(SaveMgrTest, CopyOntoAnExistingSaveLeavesNoStaleFiles) {
  SaveMgr::Save<int>("100", "player/storage/NormalItem", 1);
  SaveMgr::Save<int>("100", "TileMap/_tileDatas", 2);
  SaveMgr::Save<int>("200", "player/storage/NormalItem", 9);
  // These two records exist only in the target, so merging the source into it would leave them
  // behind.
  SaveMgr::Save<int>("200", "player/storage/stale", 9);
  SaveMgr::Save<int>("200", "old/only", 9);
  ASSERT_TRUE(SaveMgr::CopySavesToPath("100", "200"));
  fs::path to = fs::path(SaveMgr::SavePath()) / "200";
  EXPECT_EQ(Tree(to), Tree(fs::path(SaveMgr::SavePath()) / "100"));
  EXPECT_EQ(Await(SaveMgr::Load<int>("200", "player/storage/NormalItem")), 1);
  // Nothing but the two saves is left in the saves root.
  EXPECT_EQ(Tree(SaveMgr::SavePath()).count("200.copying") + Tree(SaveMgr::SavePath()).count("200.old"), 0u);
}

TEST_F(SaveMgrTest, CopyRefusesSelfMissingSourceAndKeepsTheTarget) {
  SaveMgr::Save<int>("300", "k", 3);
  EXPECT_FALSE(SaveMgr::CopySavesToPath("300", "300"));
  EXPECT_EQ(Await(SaveMgr::Load<int>("300", "k")), 3);
  // The missing source has to be noticed before the target is touched, or save 300 would be lost.
  EXPECT_FALSE(SaveMgr::CopySavesToPath("404", "300"));
  EXPECT_EQ(Await(SaveMgr::Load<int>("300", "k")), 3);
  EXPECT_FALSE(SaveMgr::CopySavesToPath("../300", "400"));
  EXPECT_FALSE(SaveMgr::CopySavesToPath("300", "../../etc"));
  EXPECT_FALSE(fs::exists(fs::path(SaveMgr::SavePath()) / "400"));
}

TEST_F(SaveMgrTest, CopyDoesNotFollowLinksAndSkipsTempFiles) {
  fs::path outside = fs::path(root_) / "outside";
  WriteFile(outside / "secret.data", "42");
  SaveMgr::Save<int>("500", "k", 5);
  fs::path src = fs::path(SaveMgr::SavePath()) / "500";
  // A linked folder and a linked file, both leading out of the save; neither may be copied, as
  // link or as content.
  fs::create_directory_symlink(outside, src / "linkdir");
  fs::create_symlink(outside / "secret.data", src / "link.data");
  // The name has the form of an unfinished write, whose content cannot be relied on.
  WriteFile(src / "k.data.tmp", "{half");
  ASSERT_TRUE(SaveMgr::CopySavesToPath("500", "600"));
  EXPECT_EQ(Tree(fs::path(SaveMgr::SavePath()) / "600"), (std::set<std::string>{"k.data"}));
  // A target that is a link is replaced, never written through.
  fs::create_directory_symlink(outside, fs::path(SaveMgr::SavePath()) / "700");
  ASSERT_TRUE(SaveMgr::CopySavesToPath("500", "700"));
  EXPECT_FALSE(fs::is_symlink(fs::path(SaveMgr::SavePath()) / "700"));
  // Replacing the target must remove only the link, not the files in the folder it points to.
  EXPECT_EQ(ReadFile(outside / "secret.data"), "42");
  EXPECT_TRUE(fs::exists(outside / "secret.data"));
}

TEST_F(SaveMgrTest, ListSavesShowsOnlyRealGameFolders) {
  SaveMgr::Save<int>("0", "k", 1);
  SaveMgr::Save<int>("1700000001", "k", 1);
  // Three entries that must not be listed: a folder whose name is no number, a link with a valid
  // name, and a plain file with a valid name.
  fs::create_directories(fs::path(SaveMgr::SavePath()) / "notes");
  fs::create_directory_symlink(root_, fs::path(SaveMgr::SavePath()) / "1700000002");
  WriteFile(fs::path(SaveMgr::SavePath()) / "1700000003", "a file");
  std::set<std::string> names;
  for (auto& f : SaveMgr::ListSaves()) names.insert(f.name);
  EXPECT_EQ(names, (std::set<std::string>{"0", "1700000001"}));
}

TEST_F(SaveMgrTest, NewGamesInOneSecondGetDistinctNames) {
  // A fixed clock makes both games ask for the same name.
  SaveMgr::SetClock([] { return 1700000000LL; });
  std::string a = SaveMgr::NewGame();
  std::string b = SaveMgr::NewGame();
  EXPECT_EQ(a, "1700000000");
  EXPECT_NE(a, b);
  EXPECT_TRUE(SaveMgr::IsValidSaveName(b));
  EXPECT_EQ(SaveMgr::CurrentSaveName(), b);
  // A folder already on disk with the clock's name is not reused either (after a restart).
  SaveMgr::ResetState();
  // Creates the folder directly, without NewGame having handed out its name.
  SaveMgr::Save<int>("1700000000", "k", 1);
  EXPECT_NE(SaveMgr::NewGame(), "1700000000");
}

TEST_F(SaveMgrTest, NewGameAndSaveCopiesAndKeepsTheCurrentSave) {
  SaveMgr::SetClock([] { return 1700000100LL; });
  ASSERT_TRUE(SaveMgr::ChangeCurrentSave("1600000000"));
  SaveMgr::Save<int>("player/storage/levelData", 8);
  // Returns the current save's name, not the copy's. The second call finds 1700000100 taken and
  // copies to 1700000101.
  EXPECT_EQ(SaveMgr::NewGameAndSave(), "1600000000");
  EXPECT_EQ(SaveMgr::NewGameAndSave(), "1600000000");
  EXPECT_EQ(SaveMgr::CurrentSaveName(), "1600000000");
  EXPECT_EQ(Await(SaveMgr::Load<int>("1700000100", "player/storage/levelData")), 8);
  EXPECT_EQ(Await(SaveMgr::Load<int>("1700000101", "player/storage/levelData")), 8);
}

TEST_F(SaveMgrTest, TouchMakesASaveTheNewest) {
  SaveMgr::Save<int>("10", "k", 1);
  SaveMgr::Save<int>("20", "k", 1);
  fs::path p10 = fs::path(SaveMgr::SavePath()) / "10";
  // Moved an hour back, so that only TouchSave can make this save the newest again.
  fs::last_write_time(p10, fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_TRUE(SaveMgr::TouchSave("10"));
  std::map<std::string, std::chrono::system_clock::time_point> t;
  for (auto& f : SaveMgr::ListSaves()) t[f.name] = f.lastWrite;
  // Equal times are accepted, since a file system may store them too coarsely to tell the two
  // apart.
  EXPECT_GE(t["10"], t["20"]);
}

TEST_F(SaveMgrTest, ALinkedSaveRootIsFollowedButLinksInsideTheSaveTreeAreRefused) {
  // The whole save folder moved to another disk and linked back: saves work through it.
  fs::path elsewhere = fs::path(root_ + "_disk");
  // Both outside folders lie next to root_, not in it, so the test clears leftovers of an earlier
  // run here and deletes them itself at the end.
  fs::remove_all(elsewhere);
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, fs::path(root_) / "StreamingFile");
  ASSERT_TRUE(SaveMgr::Save("hero", Item{"枪", 1}));
  EXPECT_TRUE(fs::is_regular_file(elsewhere / "0" / "hero.data"));
  EXPECT_EQ(Await(SaveMgr::Load<Item>("hero")).id, "枪");
  // A save folder, a record folder or a record that is a link: refused for reads and writes.
  fs::path outside = fs::path(root_ + "_outside");
  fs::remove_all(outside);
  fs::create_directories(outside / "sub");
  std::ofstream(outside / "planted.data") << R"({"id":"假","count":9})";
  // One link at each depth: the save folder, a folder within a key, and the record file itself.
  fs::create_directory_symlink(outside, elsewhere / "123");
  fs::create_directory_symlink(outside / "sub", elsewhere / "0" / "bag");
  fs::create_symlink(outside / "planted.data", elsewhere / "0" / "planted.data");
  EXPECT_FALSE(SaveMgr::Save("123", "hero", Item{"刀", 2}));
  EXPECT_FALSE(SaveMgr::Save("bag/item", Item{"刀", 2}));
  // A linked record reads as absent: the empty item comes back, not the planted one.
  EXPECT_EQ(Await(SaveMgr::Load<Item>("planted")).id, "");
  EXPECT_FALSE(fs::exists(outside / "hero.data"));
  EXPECT_TRUE(fs::is_empty(outside / "sub"));
  // Removes the link only; the folder it points to is deleted on the next line.
  fs::remove(fs::path(root_) / "StreamingFile");
  fs::remove_all(elsewhere);
  fs::remove_all(outside);
}
