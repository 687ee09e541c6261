/*
 * Checks that InstallToolSeams connects the sprite loader and the skeleton setup to the
 * configuration table, so that both find their entries by name or id. The data directory and the
 * table instance are set before any lookup. These and the installed hooks are shared by the whole
 * process, so the test puts them back at the end.
 */
#include <gtest/gtest.h>

#include "data/boot/ToolSeams.h"
#include "data/config/TableAsset.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/tools/ObjectTools.h"
#include "foundation/tools/SkeletalTools.h"

using GameScripts::GameData::TableAsset;
using GameScripts::Tools::ObjectTools;

TEST(ToolSeams, GameSpritesAndCharacterPathsComeFromTheConfiguration) {
  eng::Log::SetQuiet(true);
  eng::App::InitForTests(false);
  std::string prevData = eng::Assets::DataDir();
  eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
  auto asset = TableAsset::Load();
  asset->gameSprites.push_back({"seam_test_icon", "图标/none.png"});
  TableAsset::SetInstance(asset);
  GameScripts::Boot::InstallToolSeams();

  // Folder and extension play no part: only seam_test_icon has to match the entry added above.
  auto s = ObjectTools::LoadNewSprite("任意/文件夹/seam_test_icon.png", ObjectTools::half, 100).Result();
  EXPECT_TRUE(s);
  EXPECT_FALSE(ObjectTools::LoadNewSprite("x/seam_test_missing.png", ObjectTools::half, 100).Result());

  // The resolver reads the character table: a row id gives the row's path.
  ASSERT_FALSE(asset->characters.empty());
  const auto& row = asset->characters.front();
  auto* skel = eng::GameObject::Create("skel")->AddComponent<eng::SkeletonAnimation>();
  GameScripts::Tools::SkeletalTools::Setup(skel, row.ID);
  // Only the log is checked, so this shows that the id was found, not that a skeleton was loaded.
  EXPECT_FALSE(eng::Log::Contains("找不到角色 " + row.ID));
  EXPECT_FALSE(GameScripts::Tools::SkeletalTools::Setup(skel, "no-such-character"));
  EXPECT_TRUE(eng::Log::Contains("找不到角色 no-such-character"));

  ObjectTools::SetGameSpriteFinder(nullptr);
  GameScripts::Tools::SkeletalTools::SetCharacterPathResolver(nullptr);
  TableAsset::SetInstance(nullptr);
  eng::Assets::SetDataDir(prevData);
  eng::World::Clear();
}
