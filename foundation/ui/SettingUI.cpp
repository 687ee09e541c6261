/*
 * Builds the system menu and connects its widgets to the sound manager, the scene manager, the
 * archive window and the time-scale stack. The builder creates the widgets and stores references
 * to them in the component; OnInit then attaches the slider listeners, and OnEnter loads the
 * current volumes, rebinds the buttons and may freeze time. OnExit and OnDeinit both release the
 * freeze, because a window can be destroyed without being closed first. Widgets and managers are
 * looked up at the moment of use and skipped when absent.
 */
#include "foundation/ui/SettingUI.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/ui/ArchiveArgs.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::UI {
using namespace eng::ui;
using Tools::TimeTools;

// With no current scene the answer is false, so time is not frozen. The names are compared
// exactly; a new battle scene has to be added here or covered by a replacement function.
std::function<bool()> SettingUI::isBattleScene = [] {
  auto* scene = Managers::SceneMgr::CurrentScene();
  if (!scene) return false;
  const std::string& n = scene->sceneName;
  return n == "NormalGameScene" || n == "AdventureGameScene" || n == "GuideGameScene";
};

namespace {
// Null while there is no global script or it has no sound manager; callers must check.
Managers::SoundManager* Sound() {
  auto* g = GlobalScript::Instance();
  return g ? g->soundManager.get() : nullptr;
}
void ShowPercent(const eng::Ref<Text>& label, float v) {
  // Rounds instead of truncating: 0.996 shows as "100 %", not "99 %".
  if (auto* t = label.get()) t->text = std::to_string((int)std::lround(v * 100)) + " %";
}
void OpenArchive(ArchiveOpenType type) {
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  if (!ui) return;
  // Checked before loading, so a build in which the archive window is not registered shows a tip
  // instead.
  if (!Config::GameConfig::Instance().HasUI("ArchiveUI")) {
    ui->ShowTips("此功能尚未开放，敬请期待");
    return;
  }
  // The argument is boxed as ArchiveArgs exactly. The receiver must cast the std::any to that same
  // type, as std::any does no conversion.
  ui->LoadUI("ArchiveUI", {std::any(ArchiveArgs{type})});
}
void Bind(const eng::Ref<Button>& b, std::function<void()> f) {
  if (auto* btn = b.get()) btn->onClick.AddListener(std::move(f));
}
}  // namespace

void SettingUI::OnInit(const UIArgs& args) {
  // Slider listeners are added here because OnInit runs once per copy; in OnEnter they would pile
  // up with every opening. They capture the label reference rather than the window.
  UIWindow::OnInit(args);
  if (auto* s = musicSlider.get())
    s->onValueChanged.AddListener([label = musicValue](float v) {
      ShowPercent(label, v);
      if (auto* sm = Sound()) sm->SetMusicVolume(v);
    });
  if (auto* s = audioSlider.get())
    s->onValueChanged.AddListener([label = audioValue](float v) {
      ShowPercent(label, v);
      if (auto* sm = Sound()) sm->SetAudioVolume(v);
    });
}

void SettingUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  auto* sm = Sound();
  auto show = [](Slider* s, const eng::Ref<Text>& label, float v) {
    if (!s) return;
    // Setting without notification keeps the opening of the menu from writing the volumes back to
    // the sound manager. The label then shows the value the slider actually holds.
    s->SetValueWithoutNotify(v);
    ShowPercent(label, s->value());
  };
  show(musicSlider.get(), musicValue, sm ? sm->MusicVolume() : 1.f);
  show(audioSlider.get(), audioValue, sm ? sm->AudioVolume() : 1.f);

  // The actions are bound on every entry; earlier ones go first so that each press acts once.
  for (auto* b : {btnNewGame.get(), btnLoad.get(), btnSave.get(), btnSetting.get(), btnExit.get()})
    if (b) b->onClick.RemoveAllListeners();
  // These handlers capture nothing and look up the scene when pressed, so they don't depend on
  // this window still existing.
  Bind(btnNewGame, [] { Managers::SceneMgr::ToMenuScene().Forget("system menu: to the title menu"); });
  Bind(btnLoad, [] { OpenArchive(ArchiveOpenType::Load); });
  Bind(btnSave, [] { OpenArchive(ArchiveOpenType::Save); });
  Bind(btnExit, [] { eng::App::Quit(0); });
  // Tested only on entry. The empty-function check matters because the test can be replaced from
  // outside, and calling an empty std::function throws.
  if (isBattleScene && isBattleScene()) TimeTools::AddTimeScale(0, TimeScalePriority::SettingUI);
}

void SettingUI::OnExit(const UIArgs& args) {
  UIWindow::OnExit(args);
  // Unconditional: outside battle there is no entry to erase, but the highest remaining scale, or
  // 1, is applied again.
  TimeTools::RemoveTimeScale(TimeScalePriority::SettingUI);
}

void SettingUI::OnDeinit(const UIArgs& args) {
  // After a normal exit the entry is already gone. The count check below then avoids a second
  // removal, which would re-apply the stack's scale over one set directly in the meantime.
  UIWindow::OnDeinit(args);
  // Destroyed by a scene switch while open: the exit never ran, so the entry goes here.
  if (TimeTools::TimeScales().count(TimeScalePriority::SettingUI))
    TimeTools::RemoveTimeScale(TimeScalePriority::SettingUI);
}

namespace {
// One row: caption, slider, percentage.
Slider* Row(eng::GameObject* body, const std::string& name, const std::string& caption, float y, Text*& value) {
  // The row takes the suffixed name, leaving the plain one to the slider. Caption, slider and
  // percentage take 200 + 420 + 120 = 740 of the 760 width, so widening one means narrowing
  // another.
  auto* row = CreateUiObject(name + "Row", body, {760, 80});
  Place(row, Anchor::Top, {0, y});
  auto* cap = CreateText("caption", row, caption, Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleLeft, {200, 60});
  Place(cap, Anchor::Left, {0, 0});
  // Range 0 to 1, starting at 1 to agree with the "100 %" text; OnEnter replaces both.
  auto* s = CreateSlider(name, row, {420, 48}, 0, 1, 1);
  Place(s, Anchor::Center, {30, 0});
  value = CreateText("value", row, "100 %", Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleRight, {120, 60});
  Place(value, Anchor::Right, {0, 0});
  return s;
}


eng::GameObject* BuildSettingUI(eng::GameObject* parent) {
  // The box grows downwards only, so the volume rows keep their place on screen.
  auto w = CreateWindow("SettingUI", parent, "系统菜单", {900, 700});
  RT(w.bg->gameObject())->SetAnchoredPosition({0, -110});
  auto* ui = w.root->AddComponent<SettingUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  // The heading of the sound settings.
  auto* btnSetting = CreateButton("btnSetting", w.body, "声音设置", {260, 56}, ButtonStyle::Plain);
  Place(btnSetting, Anchor::TopLeft, {40, 0});
  if (auto* cap = CaptionOf(btnSetting)) cap->color = Skin::Ink;
  ui->btnSetting = eng::Ref<Button>(btnSetting);
  // Row fills these through its reference parameter, so they may be wrapped in references only
  // after both calls.
  Text *musicValue = nullptr, *audioValue = nullptr;
  ui->musicSlider = eng::Ref<Slider>(Row(w.body, "musicSlider", "音乐音量", -60, musicValue));
  ui->audioSlider = eng::Ref<Slider>(Row(w.body, "audioSlider", "音效音量", -170, audioValue));
  ui->musicValue = eng::Ref<Text>(musicValue);
  ui->audioValue = eng::Ref<Text>(audioValue);
  // The menu: two rows of two buttons.
  auto* menu = CreateUiObject("menu", w.body, {760, 200});
  Place(menu, Anchor::Bottom, {0, 10});
  // Two columns and two rows fill the menu box exactly: 2 * 360 + 40 = 760 and 2 * 88 + 24 = 200.
  // Another row needs a taller box.
  AddGridLayout(menu, {360, 88}, {40, 24}, 2);
  ui->btnNewGame = eng::Ref<Button>(CreateButton("btnNewGame", menu, "返回标题", {360, 88}, ButtonStyle::Secondary));
  ui->btnLoad = eng::Ref<Button>(CreateButton("btnLoad", menu, "读取存档", {360, 88}, ButtonStyle::Secondary));
  ui->btnSave = eng::Ref<Button>(CreateButton("btnSave", menu, "保存存档", {360, 88}));
  ui->btnExit = eng::Ref<Button>(CreateButton("btnExit", menu, "退出游戏", {360, 88}, ButtonStyle::Secondary));
  return w.root;
}
}  // namespace

// Hands over the builder without calling it; the name must match the one used to load the window.
void RegisterSettingUI() { Config::GameConfig::Instance().RegisterUI("SettingUI", BuildSettingUI); }

}  // namespace GameScripts::UI
