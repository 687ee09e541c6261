// The system menu's time freeze and the archive window's save results, on a hand-built scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/ui/ArchiveArgs.h"
#include "foundation/ui/SettingUI.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "run_screens/ArchiveUI.h"
#include "tests/foundation/GameRun.h"

namespace {
using namespace GameScripts;
using Tools::TimeTools;
namespace fs = std::filesystem;

// Opens the system menu and the archive window on scenes built in code, with saves kept in a
// temporary folder. Time scales reach the tests in two ways: MenuEntry looks for the menu's own
// entry in the scale table, while the sink copies the resulting scale into a field. Scene must run
// before a window is loaded, and PageContent reads the message page that a click left showing. The
// save, scene and time managers hold static state, so it is reset on both sides of each test.
class MenuWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    eng::Assets::SetUserDir(dir.user().string());
    SaveMgr::ResetState();
    Managers::SceneMgr::Reset();
    TimeTools::ClearTimeScales();
    TimeTools::SetScaleSink([this](float s) { scale = s; });
    UI::RegisterMenuWindows();
  }
  void TearDown() override {
    // Goes first because destroying an open menu takes its time-scale entry along, which should
    // happen while the sink still points at this fixture.
    eng::World::Clear();
    Managers::SceneMgr::Reset();
    TimeTools::ClearTimeScales();
    // The sink captures this, and each test has its own fixture object, so a sink left in place
    // would write into a destroyed one.
    TimeTools::SetScaleSink(nullptr);
    SaveMgr::ResetState();
  }
  Managers::UIManager* Scene(const std::string& name) {
    auto f = UI::Widgets::BuildSceneFrame(name, eng::Color::Rgb(0, 0, 0));
    auto* scene = f.sceneObject->AddComponent<Scene::SceneBase>();
    // The name is set before the scene is initialised; it matters here because the menu freezes
    // time in the battle scenes and not in the others.
    scene->sceneName = name;
    scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
    Managers::SceneMgr::Init();
    scene->OnInit();
    return f.ui;
  }
  bool MenuEntry() const { return TimeTools::TimeScales().count(TimeScalePriority::SettingUI) != 0; }
  static void Press(eng::GameObject* root, const std::string& path) {
    auto* go = root->FindChild(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<eng::ui::Button>()->onClick.Invoke();
  }
  // An empty result means that there is no box, that it is hidden, or that its page has no text.
  std::string PageContent() const {
    auto* box = UI::MessageBox::Current();
    return box && box->isShowing ? box->current().content : "";
  }
  gamerun::TempDir dir{"menu_windows"};
  float scale = 1;
};

TEST_F(MenuWindowsTest, TheMenuFreezesBattleTimeForExactlyAsLongAsItIsOpen) {
  auto* ui = Scene("NormalGameScene");
  TimeTools::AddTimeScale(0.25f, TimeScalePriority::Skill);  // a skill's slow motion under way
  auto* menu = ui->LoadUI("SettingUI");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(MenuEntry());
  // The skill's 0.25 entry is still in the table, but the menu's freeze wins. Removing the menu's
  // entry brings back 0.25, and removing the skill's leaves the normal 1.
  EXPECT_EQ(scale, 0);
  // The archive window opened from it keeps the freeze.
  ui->LoadUI("ArchiveUI", {std::any(UI::ArchiveArgs{UI::ArchiveOpenType::Load})});
  EXPECT_EQ(scale, 0);
  ui->UnloadUI("ArchiveUI", true);
  ui->UnloadUI("SettingUI", true);
  EXPECT_FALSE(MenuEntry());
  EXPECT_EQ(scale, 0.25f) << "the skill's scale is back";
  TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
  EXPECT_EQ(scale, 1);
}

TEST_F(MenuWindowsTest, ASceneSwitchThatDestroysTheOpenMenuTakesItsEntryAlong) {
  auto* ui = Scene("AdventureGameScene");
  ui->LoadUI("SettingUI");
  ASSERT_TRUE(MenuEntry());
  eng::World::DestroySceneObjects();  // what the switch to the loading scene does
  // Carries out the pending destruction now, so the entry can be checked without stepping a frame.
  // UnloadUI is not called in this test: the entry has to go with the object itself.
  eng::World::FlushDestroys();
  EXPECT_FALSE(MenuEntry());
  // A later battle's skill pause starts and ends.
  TimeTools::AddTimeScale(0, TimeScalePriority::Skill);
  EXPECT_EQ(scale, 0);
  TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
  // A menu entry left behind would still hold the scale at 0 here.
  EXPECT_EQ(scale, 1);
}

TEST_F(MenuWindowsTest, OutsideBattleTheMenuDoesNotFreeze) {
  for (const char* name : {"MainScene", "MenuScene", "TileScene"}) {
    auto* ui = Scene(name);
    // Set by hand so that the checks below notice a scale written by this pass's menu.
    scale = 1;
    ui->LoadUI("SettingUI");
    EXPECT_FALSE(MenuEntry()) << name;
    EXPECT_EQ(scale, 1) << name;
    ui->UnloadUI("SettingUI", true);
    EXPECT_EQ(scale, 1) << name;
    // The next pass builds another scene, so the old objects and the scene manager's state must go
    // first.
    eng::World::Clear();
    Managers::SceneMgr::Reset();
  }
}

TEST_F(MenuWindowsTest, SavingShowsFailureWhenTheCopyFailsAndRefusesTheCurrentSave) {
  auto* ui = Scene("MainScene");
  // The current save has no folder (nothing was written yet): every copy of it must fail.
  ASSERT_TRUE(SaveMgr::ChangeCurrentSave("1600000000"));
  // This folder is the overwrite target, and the second one becomes the current save at the end.
  // Both must exist before the window opens, since their rows are looked up by folder name.
  fs::create_directories(fs::path(SaveMgr::SavePath()) / "1500000000");
  fs::create_directories(fs::path(SaveMgr::SavePath()) / "1600000001");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // window opens.
  std::ofstream(fs::path(SaveMgr::SavePath()) / "1500000000" / "keep.data") << "{}";
  auto* w = ui->LoadUI<UI::ArchiveUI>("ArchiveUI", {std::any(UI::ArchiveArgs{UI::ArchiveOpenType::Save})});
  ASSERT_NE(w, nullptr);
  auto* root = w->gameObject();
  ASSERT_TRUE(w->btnAdd->gameObject()->activeSelf());

  Press(root, "bg/body/list/Viewport/Content/btnAdd");
  EXPECT_EQ(PageContent(), "保存失败，档案未被改动。");
  // Clears the failure page so that the next PageContent cannot read the old text.
  UI::MessageBox::Current()->Clear();
  EXPECT_EQ(SaveMgr::CurrentSaveName(), "1600000000");

  // Overwriting: the question first, then the failure, and the target keeps its files.
  auto* row = root->FindChild("bg/body/list/Viewport/Content/archive_1500000000");
  ASSERT_NE(row, nullptr);
  row->GetComponent<eng::ui::Button>()->onClick.Invoke();
  ASSERT_EQ(PageContent(), "即将覆盖原有存档，是否确认？");
  UI::MessageBox::Current()->yesBtn->onClick.Invoke();
  EXPECT_EQ(PageContent(), "保存失败，档案未被改动。");
  // A failed copy must not have emptied the target beforehand.
  EXPECT_TRUE(fs::exists(fs::path(SaveMgr::SavePath()) / "1500000000" / "keep.data"));
  UI::MessageBox::Current()->Clear();

  // The current save itself: nothing at all.
  ASSERT_TRUE(SaveMgr::ChangeCurrentSave("1600000001"));
  // Opened again after the current save changed. The root found earlier is used on the next line,
  // so this relies on the second load keeping the same window object.
  ui->LoadUI<UI::ArchiveUI>("ArchiveUI", {std::any(UI::ArchiveArgs{UI::ArchiveOpenType::Save})});
  root->FindChild("bg/body/list/Viewport/Content/archive_1600000001")->GetComponent<eng::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(PageContent(), "");
}

TEST_F(MenuWindowsTest, TimesAreMonthDayYearWithTheTwentyFourHourClock) {
  std::tm tm{};
  tm.tm_year = 2027 - 1900;
  // Months count from 0, so this is January and prints as 01. The single-digit day, minute and
  // second check the zero padding, and hour 17 checks the 24-hour clock.
  tm.tm_mon = 0;
  tm.tm_mday = 5;
  tm.tm_hour = 17;
  tm.tm_min = 4;
  tm.tm_sec = 9;
  // A negative value lets mktime work out daylight saving itself. The fields are read as local
  // time, so the expected text does not depend on the machine's time zone.
  tm.tm_isdst = -1;
  EXPECT_EQ(UI::ArchiveUI::FormatTime(std::chrono::system_clock::from_time_t(std::mktime(&tm))), "01/05/2027 17:04:09");
}

}  // namespace
