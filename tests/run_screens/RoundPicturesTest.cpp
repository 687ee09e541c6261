// Every picture the round, training, history, task, trend and diplomacy rows name exists in the data
// folder (as the named file or the SVG of the same name beside it) and loads.
#include <gtest/gtest.h>

#include "data/config/TableAsset.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "run_screens/round/ScreenServices.h"

namespace {
using GameScripts::GameData::TableAsset;
using GameScripts::UI::ScreenServices;

TEST(RoundPictures, EveryPictureARowNamesExistsAndLoads) {
  eng::Log::SetQuiet(true);
  eng::App::InitForTests(false, 0.02f);
  eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
  auto a = TableAsset::Load();
  std::vector<std::pair<std::string, std::string>> named;  // (row, path)
  for (auto& r : a->rounds) named.push_back({"round " + r.ID, r.iconPath});
  for (auto& r : a->trains) named.push_back({"training " + r.ID, r.iconPath});
  for (auto& r : a->historys) named.push_back({"history " + r.ID, r.photoPath});
  for (auto& r : a->trends) named.push_back({"trend " + r.ID, r.iconPath});
  for (auto& r : a->diplomacys) named.push_back({"diplomacy " + r.ID, r.iconPath});
  for (auto& r : a->tasks) {
    if (!r.task_icon.empty()) named.push_back({"task icon " + r.ID, r.task_icon});
    if (!r.task_bg.empty()) named.push_back({"task background " + r.ID, r.task_bg});
  }
  // The tables were read (rows are only ever added at their ends).
  EXPECT_GE(a->rounds.size(), 22u);
  EXPECT_GE(a->trains.size(), 13u);
  EXPECT_GE(a->historys.size(), 12u);
  std::vector<std::string> missing;
  for (auto& [row, path] : named) {
    auto sprite = ScreenServices::Picture(path);
    if (!sprite || !sprite->texture || sprite->texture->placeholder) missing.push_back(row + ": " + path);
  }
  for (auto& m : missing) ADD_FAILURE() << "no picture for " << m;
  // Two rows of different tables with the same file name keep their own pictures.
  EXPECT_NE(ScreenServices::Picture("图标/回合/10001.png"), ScreenServices::Picture("图片/史料/10001.png"));
}

}  // namespace
