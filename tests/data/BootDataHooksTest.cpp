// The data layer's start-up installs: the shipped configuration asset, the quality colours of the
// game configuration, and a new game whose records wear the default army looks and the new run's
// chosen name and look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "data/ConstData.h"
#include "data/boot/GlobalScriptHooks.h"
#include "data/config/TableAsset.h"
#include "data/managers/GameData.h"
#include "data/managers/NewGameInputs.h"
#include "data/managers/StorageDataManager.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"

namespace fs = std::filesystem;
using namespace GameScripts;
using namespace GameScripts::GameData;

namespace {

// Reads in binary so that contents compare byte for byte. A file that can't be opened gives an
// empty string, which is why the looks are checked for being non-empty before use.
std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs each test against a private save folder and puts back the process-wide state it touches:
// hooks, quality colours and the asset directories are saved in SetUp and restored in TearDown,
// while the singletons are simply dropped.
class BootDataHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    GlobalScript::ResetForTests();
    savedHooks_ = GlobalScript::hooks;
    savedColors_ = ConstData::PhaseColors();
    previousData_ = eng::Assets::DataDir();
    previousUser_ = eng::Assets::UserDir();
    std::random_device rd;
    // A random suffix keeps runs on the same machine from sharing a save folder.
    root_ = fs::temp_directory_path() / ("boot_hooks_" + std::to_string(rd()));
    fs::create_directories(root_);
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    // The user directory is switched before SaveMgr starts a new game, so that the game does not
    // begin against the previous directory.
    eng::Assets::SetUserDir(root_.string());
    SaveMgr::ResetState();
    SaveMgr::NewGame();
    ConstData::SetInstance(nullptr);
  }
  void TearDown() override {
    eng::World::Clear();
    GlobalScript::ResetForTests();
    GlobalScript::hooks = savedHooks_;
    ConstData::SetPhaseColors(savedColors_);
    NewGameInputs::SetProvider(nullptr);
    TableAsset::SetInstance(nullptr);
    ConstData::SetInstance(nullptr);
    SaveMgr::ResetState();
    eng::Assets::SetDataDir(previousData_);
    eng::Assets::SetUserDir(previousUser_);
    std::error_code ec;
    // The overload with an error code does not throw, so a file that can't be deleted does not
    // break the teardown.
    fs::remove_all(root_, ec);
  }
  // The root object, started up and ready.
  GlobalScript* ReadyRoot() {
    // Hooks have to be installed before this call, as both callers do. The check below is an
    // EXPECT because ASSERT returns without a value and can't be used in a function that returns a
    // pointer.
    auto* g = eng::GameObject::Create("GlobalScript")->AddComponent<GlobalScript>();
    for (int i = 0; i < 200 && !g->Initialed(); ++i) eng::App::Step();
    EXPECT_TRUE(g->Initialed());
    return g;
  }
  template <class T>
  static void Run(T& task) {
    // Steps frames until the task ends, at most 1000. Done also covers a faulted task, so callers
    // must check the result themselves. A failed ASSERT here leaves only Run, not the calling
    // test.
    for (int i = 0; i < 1000 && !task.IsDone(); ++i) eng::App::Step();
    ASSERT_TRUE(task.IsDone());
  }

  GlobalScript::Hooks savedHooks_;
  std::vector<eng::Color> savedColors_;
  std::string previousData_, previousUser_;
  fs::path root_;
};

TEST_F(BootDataHooksTest, InstallsTheShippedTablesAndTheQualityColours) {
  Boot::InstallDataHooks();
  auto& asset = TableAsset::Instance();
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(asset.problems.empty()) << asset.problems.front();
  EXPECT_FALSE(asset.characters.empty());
  EXPECT_EQ(ConstData::PhaseColors(), Config::GameConfig::Instance().phaseColors);
  ASSERT_EQ(ConstData::PhaseColors().size(), 5u);
  EXPECT_EQ(ConstData::GetQuality(4), "<color=#F59A23>神话</color>");
}

TEST_F(BootDataHooksTest, NewGameRecordsWearTheDefaultArmyLooksAndTheChosenLeader) {
  Boot::InstallDataHooks();
  auto* g = ReadyRoot();
  // The choices must be set before LoadDatas, which builds the new game's records from them.
  g->chooseData.name = "刘小备";
  g->chooseData.characterJson = R"({"Head":"Basic/Human","WeaponType":"MeleePaired"})";
  auto load = g->LoadDatas();
  Run(load);
  ASSERT_TRUE(g->playerGameData && g->playerGameData->storageDataManager);
  auto* storage = g->playerGameData->storageDataManager.get();

  auto& looks = Config::GameConfig::Instance().defaultArmies;
  ASSERT_EQ(looks.size(), 4u);
  auto* armys = storage->armysData();
  ASSERT_TRUE(armys);
  ASSERT_EQ(armys->armyInfos.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // Despite its name, the path field holds the text of the look file, not its location. Trailing
    // newlines are stripped from the file's text because the stored text has none.
    std::string text = Slurp(fs::path(GAME_TEST_DATA_DIR) / looks[i]);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    ASSERT_FALSE(text.empty()) << looks[i];
    EXPECT_EQ(armys->armyInfos[i]->path, text) << "squad " << i;
  }
  // Four different looks, in the configuration's order.
  EXPECT_NE(armys->armyInfos[0]->path, armys->armyInfos[1]->path);

  auto& leader = storage->playerData().playerCharacterInfo;
  ASSERT_TRUE(leader);
  EXPECT_EQ(leader->name, "刘小备");
  // The chosen JSON must arrive unchanged, character for character; here too path holds the look
  // itself.
  EXPECT_EQ(leader->path, g->chooseData.characterJson);
  EXPECT_EQ(storage->playerData().title, "");
}

TEST_F(BootDataHooksTest, ACorruptRecordFailsTheLoadWithAPageAndStaysUntouched) {
  // A scene with its screen manager, whose message box shows the pages.
  auto savedBoxHook = Managers::UIManager::messageBoxHook;
  // The fixture does not restore this static hook, so the test saves it above and puts it back at
  // its end.
  UI::MessageBox::InstallScreenManagerHook();
  auto frame = UI::Widgets::BuildSceneFrame("TestScene", eng::Color::Black());
  frame.sceneObject->AddComponent<Scene::SceneBase>()->uiManager = eng::Ref<Managers::UIManager>(frame.ui);

  Boot::InstallDataHooks();
  auto* g = ReadyRoot();
  // An archive whose history record holds garbage.
  ASSERT_TRUE(SaveMgr::ChangeCurrentSave("1700000000"));
  fs::path record = fs::path(SaveMgr::GetSavePath("1700000000")) / "player/storage/History.data";
  fs::create_directories(record.parent_path());
  // A doubled comma, raw control bytes and a missing closing brace each make this invalid JSON.
  const std::string garbage = "{\"不是\": [1, 2,, \x01\x02 garbage";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load starts.
  std::ofstream(record, std::ios::binary) << garbage;

  auto load = g->LoadDatas();
  for (int i = 0; i < 1000 && !load.IsDone(); ++i) eng::App::Step();
  ASSERT_TRUE(load.IsDone());
  EXPECT_TRUE(load.IsFaulted());
  // Two more frames give the message box time to show the page after the task has failed.
  eng::App::Step(2);

  auto* box = UI::MessageBox::Of(*frame.ui);
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->isShowing);
  EXPECT_EQ(box->current().title, "提示");
  EXPECT_NE(box->current().content.find("损坏"), std::string::npos) << box->current().content;
  // A failed load must not replace the player's record with defaults, so the file is compared byte
  // for byte.
  EXPECT_EQ(Slurp(record), garbage);
  Managers::UIManager::messageBoxHook = savedBoxHook;
}

}  // namespace
