// Numbers a loader's type cannot hold (1e20 for an int, 1e300 for a float) in a settings file or a
// storyboard: refused with a log line, the default stands; the conversion never happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/video/VideoClip.h"

using namespace eng;
namespace fs = std::filesystem;

TEST(HostileNumbers, SettingsOutOfRangeKeepTheDefault) {
  App::InitForTests(false);
  fs::path dir = fs::temp_directory_path() / ("hostile_settings_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Points the settings at the temporary folder, so Reload reads the file written below.
  Assets::SetUserDir(dir.string());
  {
    std::ofstream(dir / "settings.json") << R"({"i20": 1e20, "iNeg": -1e20, "iBig": 3000000000, "iOk": 7,
      "f300": 1e300, "fNeg": -1e300, "fOk": 0.25, "iFloatOk": 12.0})";
  }
  Settings::Reload();
  // Cleared after the reload, so the messages checked below must come from the reads themselves.
  Log::ClearHistory();
  // -5 and 0.5 do not occur in the file, so getting them back proves the default was used.
  // 3000000000 is refused because an int ends at 2147483647, while 12.0 is whole and passes as 12.
  struct IntCase {
    const char* key;
    int want;
  } ints[] = {{"i20", -5}, {"iNeg", -5}, {"iBig", -5}, {"iOk", 7}, {"iFloatOk", 12}};
  for (auto& c : ints) EXPECT_EQ(Settings::GetInt(c.key, -5), c.want) << c.key;
  struct FloatCase {
    const char* key;
    float want;
  } floats[] = {{"f300", 0.5f}, {"fNeg", 0.5f}, {"fOk", 0.25f}};
  for (auto& c : floats) EXPECT_EQ(Settings::GetFloat(c.key, 0.5f), c.want) << c.key;
  EXPECT_TRUE(Log::Contains("setting i20 is out of range"));
  EXPECT_TRUE(Log::Contains("setting f300 is out of range"));
  fs::remove_all(dir);
}

TEST(HostileNumbers, StoryboardNumbersOutOfRangeKeepTheDefault) {
  App::InitForTests(false);
  // Each field falls back on its own: in the first case the width becomes 1280 while the height
  // keeps its 600.
  struct Case {
    const char* json;
    int width, height;
    float start;
  } cases[] = {
      {R"({"width": 1e20, "height": 600, "length": 3, "shots": []})", 1280, 600, 0},
      {R"({"width": -1e20, "height": 1e300, "length": 3, "shots": []})", 1280, 720, 0},
      {R"({"width": 800, "height": 600, "shots": [{"image": "a.png", "start": 1e300, "end": 2}]})", 800, 600, 0},
      {R"({"width": 800, "height": 600, "shots": [{"image": "a.png", "start": 1.5, "end": 2}]})", 800, 600, 1.5f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string err;
    auto clip = VideoClip::Parse(c.json, &err);
    // A number out of range does not fail the parse; the clip still loads.
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->width, c.width);
    EXPECT_EQ(clip->height, c.height);
    // The first two cases have no shots, so their start value is not compared.
    if (!clip->shots.empty()) EXPECT_EQ(clip->shots[0].start, c.start);
  }
}
