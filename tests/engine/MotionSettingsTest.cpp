/*
 * Checks that settings reach the disk and come back, that a damaged file is kept aside, and that
 * the store follows the user folder. Reload drops what is held in memory, so a value read after it
 * must have come from the file. Each test works in a folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false);
    // Process id and test name together keep tests apart even when they run at the same time.
    dir = fs::temp_directory_path() / ("settings_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Assets::SetUserDir(dir.string());
    Settings::Reload();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SettingsStore, ValuesSurviveAReloadAndDeletesPersist) {
  EXPECT_EQ(Settings::GetInt("keyPrivacyRead", 1), 1);
  EXPECT_FLOAT_EQ(Settings::GetFloat("musicVolume", 1), 1);
  Settings::SetInt("keyPrivacyRead", 0);
  Settings::SetFloat("musicVolume", 0.35f);
  Settings::SetString("name", "张飞");
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("keyPrivacyRead", 1), 0);
  EXPECT_FLOAT_EQ(Settings::GetFloat("musicVolume", 1), 0.35f);
  EXPECT_EQ(Settings::GetString("name"), "张飞");
  EXPECT_EQ(Settings::GetString("musicVolume", "x"), "x");  // a number is not a string
  Settings::DeleteKey("name");
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("name"));
  EXPECT_TRUE(Settings::HasKey("musicVolume"));
  // Deleting has to reach the file too, or the reload would bring the key back.
  Settings::DeleteAll();
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("musicVolume"));
  // Written in place by rename: no temp file is left behind.
  EXPECT_TRUE(fs::exists(dir / "settings.json"));
  EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsStore, UnreadableFileIsSetAsideNotLost) {
  { std::ofstream(dir / "settings.json") << "{\"musicVolume\": 0.5,,,"; }
  Log::ClearHistory();
  // The file was written after SetUp's Reload, yet it is noticed here, so it is read no earlier
  // than the first use. The fallback is returned in place of the 0.5 in the broken text.
  EXPECT_FLOAT_EQ(Settings::GetFloat("musicVolume", 1), 1);
  EXPECT_TRUE(Log::Contains("settings file unreadable"));
  EXPECT_TRUE(fs::exists(dir / "settings.json.bad"));
  // A fresh file can be written and read back once the damaged one is out of the way.
  Settings::SetFloat("audioVolume", 0.25f);
  Settings::Reload();
  EXPECT_FLOAT_EQ(Settings::GetFloat("audioVolume", 1), 0.25f);
}

TEST_F(SettingsStore, FollowsTheUserFolder) {
  Settings::SetInt("a", 1);
  fs::path other = dir / "other";
  Assets::SetUserDir(other.string());
  // No Reload is called: the change of folder alone must make the store forget the values of the
  // old one.
  EXPECT_FALSE(Settings::HasKey("a"));
  Settings::SetInt("a", 2);
  Assets::SetUserDir(dir.string());
  EXPECT_EQ(Settings::GetInt("a"), 1);
}
}  // namespace
