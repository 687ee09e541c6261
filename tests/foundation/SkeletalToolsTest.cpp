/*
 * Checks that SkeletalTools::Setup turns a character id into skeleton data on a component, and
 * that a failed setup leaves the component as it was. The fixture writes a tiny data folder to
 * disk, points Assets at it and installs a resolver from ids to file prefixes. Setup then goes
 * from id to prefix to JSON file, and each test id stops at a different point on that path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/tools/SkeletalTools.h"

using namespace eng;
using GameScripts::Tools::SkeletalTools;
namespace fs = std::filesystem;

namespace {
// The smallest skeleton these tests use: one bone, no slots, and an "idle" animation for
// FindAnimation to find.
const char* kSkeleton = R"({"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{"idle":{"duration":1}}})";

class SkeletalToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false);
    World::Clear();
    Log::SetQuiet(true);
    char t[] = "/tmp/skeletal_test_XXXXXX";
    dir_ = mkdtemp(t);
    prevData_ = Assets::DataDir();
    Assets::SetDataDir(dir_);
    fs::create_directories(fs::path(dir_) / "skeletalAnimations");
    std::ofstream(fs::path(dir_) / "skeletalAnimations" / "guanyu_SkeletonData.json") << kSkeleton;
    std::ofstream(fs::path(dir_) / "skeletalAnimations" / "broken_SkeletonData.json") << "{bones";
    // Each test has a new folder but the same asset names, so cached data is dropped here and
    // again in TearDown to keep one test's skeletons out of the next.
    SkeletonData::ClearCache();
    // 1001 leads to a good file, 1002 to malformed JSON and 1003 to a file that was never written.
    // Any other id has no row.
    SkeletalTools::SetCharacterPathResolver([](const std::string& id) -> std::optional<std::string> {
      if (id == "1001") return "guanyu";
      if (id == "1002") return "broken";
      if (id == "1003") return "missing";
      return std::nullopt;
    });
  }
  void TearDown() override {
    SkeletalTools::SetCharacterPathResolver(nullptr);
    SkeletonData::ClearCache();
    Assets::SetDataDir(prevData_);
    World::Clear();
    fs::remove_all(dir_);
  }
  std::string dir_, prevData_;
};
}  // namespace

TEST_F(SkeletalToolsTest, SetupLoadsTheRowsSkeletonData) {
  auto* skel = GameObject::Create("general")->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(SkeletalTools::Setup(skel, "1001"));
  ASSERT_TRUE(skel->valid());
  ASSERT_TRUE(skel->data());
  EXPECT_EQ(skel->data()->name, "skeletalAnimations/guanyu_SkeletonData");
  EXPECT_TRUE(skel->data()->FindAnimation("idle"));
}

TEST_F(SkeletalToolsTest, MissingRowOrDataIsRefusedAndKeepsTheSkeleton) {
  auto* skel = GameObject::Create("general")->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(SkeletalTools::Setup(skel, "1001"));
  const SkeletonData* before = skel->data();
  // The three ids fail at different stages: no row, unparsable data, no file. Comparing the data
  // pointer shows that the earlier skeleton is still attached.
  for (std::string id : {"9999", "1002", "1003"}) {
    EXPECT_FALSE(SkeletalTools::Setup(skel, id)) << id;
    EXPECT_EQ(skel->data(), before) << id;
  }
  EXPECT_TRUE(Log::Contains("找不到角色 9999"));
}
