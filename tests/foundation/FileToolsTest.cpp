/*
 * Exercises file reading and folder copying against real files on disk. A fixture gives each test
 * its own empty folder and deletes it afterwards, so every test writes its files first and then
 * hands their full paths to the tools. The tests separate three read outcomes: a text, a completed
 * task with no value for paths that are not local, and a faulted task when a local read fails. The
 * last test carries the path rule for NUL characters over to the image loader and asset lookup.
 */
#include "foundation/tools/FileTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageRequest.h"
#include "foundation/tools/DirectoryTools.h"

using GameScripts::Tools::DirectoryTools;
using GameScripts::Tools::FileReadError;
using GameScripts::Tools::FileTools;
namespace fs = std::filesystem;

namespace {
struct TempDir : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    eng::Log::SetQuiet(true);
    // The running test's name is part of the folder name, so tests of this fixture do not share
    // files.
    dir = fs::temp_directory_path() / ("ft_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left this folder behind; stale files would upset
    // the missing-file and copy checks.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Creates the parent folders first, because an ofstream does not make them and would fail
  // silently.
  void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // caller reads it. Binary mode keeps the bytes as given.
    std::ofstream(p, std::ios::binary) << text;
  }
};
}  // namespace

using FileToolsTest = TempDir;

TEST_F(FileToolsTest, ReadsTextOfAbsolutePathsAndFileUris) {
  Write(dir / "武将.data", "{\"name\":\"关羽\"}");
  auto t = FileTools::ReadAllText((dir / "武将.data").string());
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(*t.Result(), "{\"name\":\"关羽\"}");
  auto u = FileTools::ReadAllText("file://" + (dir / "武将.data").string());
  EXPECT_EQ(*u.Result(), "{\"name\":\"关羽\"}");
  auto b = FileTools::ReadBytes((dir / "武将.data").string());
  // Both sides count UTF-8 bytes, not characters, so each Chinese character adds three.
  EXPECT_EQ(b.Result()->size(), std::string("{\"name\":\"关羽\"}").size());
  Write(dir / "empty.data", "");
  auto e = FileTools::ReadAllText((dir / "empty.data").string());
  ASSERT_FALSE(e.IsFaulted());
  EXPECT_EQ(*e.Result(), "");  // a real empty file is an empty text
}

// A path that is not local is no error: the task is done, not faulted, and holds an empty
// optional. Callers must check has_value() before dereferencing the result.
TEST_F(FileToolsTest, NonAbsolutePathCompletesWithNone) {
  auto t = FileTools::ReadAllText("relative/file.txt");
  ASSERT_TRUE(t.IsDone());
  EXPECT_FALSE(t.IsFaulted());
  EXPECT_FALSE(t.Result().has_value());
  EXPECT_FALSE(FileTools::ReadAllText("http://example.invalid/a").Result().has_value());
}

TEST_F(FileToolsTest, FailedReadFaultsInsteadOfLookingEmpty) {
  // SetUp created dir, so the second path exists but cannot be read as a file.
  for (auto path : {dir / "missing.data", dir}) {  // a missing file and a folder
    auto t = FileTools::ReadAllText(path.string());
    ASSERT_TRUE(t.IsDone());
    EXPECT_TRUE(t.IsFaulted()) << path;
    // The fault stays in the task until Result() is called, which then throws it.
    EXPECT_THROW(t.Result(), FileReadError);
    EXPECT_TRUE(FileTools::ReadBytes(path.string()).IsFaulted());
  }
}

TEST_F(FileToolsTest, DirectoryCopyAndDelete) {
  Write(dir / "save" / "player" / "storage" / "NormalItem.data", "1");
  Write(dir / "save" / "TileMap" / "_tileDatas.data", "2");
  ASSERT_TRUE(DirectoryTools::CopyFilesRecursively((dir / "save").string(), (dir / "copy").string()));
  EXPECT_EQ(*FileTools::ReadAllText((dir / "copy" / "player" / "storage" / "NormalItem.data").string()).Result(), "1");
  // Changes a copied file so that the second copy has something to overwrite: "old" must become
  // "2" again.
  Write(dir / "copy" / "TileMap" / "_tileDatas.data", "old");
  ASSERT_TRUE(DirectoryTools::CopyFilesRecursively((dir / "save").string(), (dir / "copy").string()));
  EXPECT_EQ(*FileTools::ReadAllText((dir / "copy" / "TileMap" / "_tileDatas.data").string()).Result(), "2");

  // The predicate gets a path and returns true to keep it. Refusing a path that contains "TileMap"
  // leaves out the folder itself, not just its files.
  ASSERT_TRUE(DirectoryTools::Copy((dir / "save").string(), (dir / "filtered").string(),
                                   [](const std::string& p) { return p.find("TileMap") == std::string::npos; }));
  // Copy places the source folder under the target by name, giving filtered/save/..., while
  // CopyFilesRecursively above puts the contents straight into the target.
  EXPECT_TRUE(fs::exists(dir / "filtered" / "save" / "player" / "storage" / "NormalItem.data"));
  EXPECT_FALSE(fs::exists(dir / "filtered" / "save" / "TileMap"));

  // A read-only file inside the tree must not stop the delete.
  fs::permissions(dir / "copy" / "TileMap" / "_tileDatas.data", fs::perms::owner_read);
  EXPECT_TRUE(DirectoryTools::DeleteDirectory((dir / "copy").string()));
  EXPECT_FALSE(fs::exists(dir / "copy"));
  EXPECT_FALSE(DirectoryTools::CopyFilesRecursively((dir / "nothing").string(), (dir / "x").string()));
}

TEST_F(FileToolsTest, PathsHoldingANulAreRefused) {
  // "file:///x%00.png" must not read "/x".
  std::ofstream(dir / "x") << "secret";
  std::string base = (dir / "x").string();
  struct Case {
    std::string path;
    bool local;
  } cases[] = {
      {"file://" + base, true},
      {"file://" + base + "%00.png", false},
      {"file://" + base + "%2500.png", true},  // an escaped percent sign stays a percent sign
      {base + std::string(1, '\0') + ".png", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Decoding happens once: "%00" becomes a NUL and is refused, while "%2500" becomes the plain
    // text "%00" and is still a local path.
    EXPECT_EQ(FileTools::LocalPath(c.path).has_value(), c.local);
  }
  // Cut at the NUL, this path would name the existing file "x" and the read would succeed, so the
  // throw shows that the whole string is checked.
  EXPECT_THROW(FileTools::ReadFileOrThrow(base + std::string(1, '\0')), FileReadError);
  std::string err;
  EXPECT_EQ(eng::ImageRequest::LoadNow("file://" + base + "%00.png", &err), nullptr);
  // An empty string is the refusal here; the part before the NUL looks like an ordinary asset
  // name.
  EXPECT_EQ(eng::Assets::Path(std::string("ui/button.svg") + '\0' + "x"), "");
}
