// Records written on the writer thread: whatever reads them back, by any of the game's ways, sees the
// last write; a sync write after queued ones is not overtaken by them; the end of the process writes
// what is still queued; a failure is logged on the game's thread and leaves the old file whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SaveTestSupport.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/tools/DirectoryTools.h"
#include "foundation/tools/FileTools.h"

using GameScripts::AtomicFile;
using GameScripts::SaveMgr;
namespace fs = std::filesystem;

namespace {

class BackgroundWrite : public SaveDirTest {
 protected:
  std::string File(const std::string& name) const { return (fs::path(root_) / "saves" / name).string(); }
};

// A big record, so that the queue is still busy when the next step comes.
std::string Big(char c) { return std::string(1 << 20, c) + "end"; }

TEST_F(BackgroundWrite, EveryWayOfReadingSeesTheLastWrite) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> write;  // leaves "new" as the last write
    std::function<std::string(const std::string& path)> read;
  };
  auto read = [](const std::string& p) { return AtomicFile::Read(p).value_or("<missing>"); };
  auto copied = [&](const std::string& p) {
    fs::path to = fs::path(p).parent_path().string() + "_copy";
    EXPECT_TRUE(GameScripts::Tools::DirectoryTools::CopyFilesRecursively(fs::path(p).parent_path().string(), to.string()));
    std::ifstream in(to / fs::path(p).filename(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  auto viaFileTools = [](const std::string& p) {
    auto t = GameScripts::Tools::FileTools::ReadAllText(p);
    return t.IsDone() && t.Result() ? *t.Result() : std::string("<missing>");
  };
  const Case cases[] = {
      {"two queued, read back", [](auto& p) { AtomicFile::WriteInBackground(p, Big('a')), AtomicFile::WriteInBackground(p, "new"); }, read},
      {"many queued, the newest replaces the waiting one",
       [](auto& p) {
         for (int i = 0; i < 50; ++i) AtomicFile::WriteInBackground(p, Big((char)('a' + i % 26)));
         AtomicFile::WriteInBackground(p, "new");
       },
       read},
      {"queued, then written at once", [](auto& p) { AtomicFile::WriteInBackground(p, Big('a')), AtomicFile::Write(p, "new"); }, read},
      {"written at once, then queued", [](auto& p) { AtomicFile::Write(p, Big('a')), AtomicFile::WriteInBackground(p, "new"); }, read},
      {"queued, the folder copied", [](auto& p) { AtomicFile::WriteInBackground(p, Big('a')), AtomicFile::WriteInBackground(p, "new"); }, copied},
      {"queued, read as a file", [](auto& p) { AtomicFile::WriteInBackground(p, Big('a')), AtomicFile::WriteInBackground(p, "new"); }, viaFileTools},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = File("case" + std::to_string(n++) + "/deep/record.data");  // folders made on the way
    c.write(path);
    EXPECT_EQ(c.read(path), "new") << c.what;
    EXPECT_FALSE(fs::exists(path + std::string(AtomicFile::kTempSuffix))) << c.what;
  }
}

TEST_F(BackgroundWrite, ARecordSavedInTheBackgroundLoadsAsSaved) {
  ASSERT_TRUE(SaveMgr::SaveInBackground<int>("player/storage/NormalItem", 1));
  ASSERT_TRUE(SaveMgr::SaveInBackground<int>("player/storage/NormalItem", 42));
  auto t = SaveMgr::Load<int>("player/storage/NormalItem");
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(t.Result(), 42);
  EXPECT_FALSE(SaveMgr::SaveInBackground<int>("../escape", 1)) << "a refused key is refused at once";
}

TEST_F(BackgroundWrite, AFailureIsLoggedAndTheOldFileStaysWhole) {
  const std::string path = File("kept/record.data");
  ASSERT_TRUE(AtomicFile::Write(path, "old"));
  // The temporary file's place is taken by a folder: the write cannot be made.
  fs::create_directories(path + std::string(AtomicFile::kTempSuffix) + "/x");
  const size_t before = eng::Log::TotalCount();
  AtomicFile::WriteInBackground(path, "new");
  AtomicFile::WaitForWrites();
  EXPECT_GT(eng::Log::TotalCount(), before);
  EXPECT_TRUE(eng::Log::Contains("存档写入失败"));
  EXPECT_EQ(AtomicFile::Read(path).value_or(""), "old");
}

// The process ends right after queueing: the writes still land, whole.
TEST_F(BackgroundWrite, TheEndOfTheProcessWritesWhatIsQueued) {
  if (const char* dir = std::getenv("BACKGROUND_WRITE_CHILD_DIR")) {
    fs::remove_all(root_);  // this run's own user folder; the files go to the parent's
    for (int i = 0; i < 8; ++i) AtomicFile::WriteInBackground(std::string(dir) + "/r" + std::to_string(i), Big((char)('a' + i)));
    AtomicFile::WriteInBackground(std::string(dir) + "/r0", "last");
    std::exit(0);
  }
  const std::string dir = File("child");
  const std::string cmd = "BACKGROUND_WRITE_CHILD_DIR='" + dir + "' /proc/" + std::to_string(getpid()) +
                          "/exe --gtest_filter=BackgroundWrite.TheEndOfTheProcessWritesWhatIsQueued >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(AtomicFile::Read(dir + "/r0").value_or("<missing>"), "last");
  for (int i = 1; i < 8; ++i) EXPECT_TRUE(AtomicFile::Read(dir + "/r" + std::to_string(i)).value_or("") == Big((char)('a' + i))) << i;
}

}  // namespace
