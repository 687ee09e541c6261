#include "foundation/scene/MenuScene.h"

#include <chrono>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/GameConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/channel/Login.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/ArchiveArgs.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"

namespace GameScripts::Scene {
using Managers::SceneMgr;
using namespace eng::ui;

namespace {
// Process start, for the start-up figure written when the menu first enables its login panel.
const auto g_processStart = std::chrono::steady_clock::now();
bool g_reportedStartup = false;
}  // namespace

void MenuScene::Awake() {
  eng::Ref<MenuScene> self(this);
  auto bind = [&](eng::Ref<Button>& b, std::function<void(MenuScene&)> f) {
    if (auto* btn = b.get())
      btn->onClick.AddListener([self, f] {
        if (auto* m = self.get()) f(*m);
      });
  };
  bind(btnNewGame, [](MenuScene& m) {
    if (m._newGameRunning) return;
    m.NewGame().BindTo(m.gameObject()).Forget("new game");
  });
  // A screen this build does not have yet answers with a short tip instead of nothing.
  auto open = [](MenuScene& m, const std::string& name, UI::UIArgs args = {}) {
    auto* ui = m.uiManager.get();
    if (!ui) return;
    if (!Config::GameConfig::Instance().HasUI(name)) {
      eng::Log::Warn("screen not available yet: " + name);
      ui->ShowTips("此功能尚未开放，敬请期待");
      return;
    }
    ui->LoadUI(name, std::move(args));
  };
  bind(btnLoadGame, [open](MenuScene& m) {
    if (auto* g = GlobalScript::Instance()) g->InitCollection();
    open(m, "ArchiveUI", {std::any(UI::ArchiveArgs{UI::ArchiveOpenType::Load})});
  });
  bind(btnChapter, [open](MenuScene& m) {
    if (auto* g = GlobalScript::Instance()) g->InitCollection();
    open(m, "ChapterUI");
  });
  bind(btnSandbox, [open](MenuScene& m) { open(m, "SandBoxUI"); });
  bind(btnExit, [](MenuScene&) { eng::App::Quit(0); });
}

void MenuScene::OnInit() {
  SceneBase::OnInit();
  if (auto* l = login.get()) l->LoginOver();
}

void MenuScene::Update() {
  auto* g = GlobalScript::Instance();
  auto* l = login.get();
  if (!g || !l || !g->Initialed() || l->enabled()) return;
  l->setEnabled(true);
  // The title's own music, in a loop, once the sound manager is up.
  if (auto* sm = g->soundManager.get()) sm->PlayMusic("标题", true);
  if (!g_reportedStartup) {
    g_reportedStartup = true;
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
    eng::Log::Info(eng::Format("start-up to title menu: {0} ms", {std::to_string((int)ms)}));
  }
}

eng::Task<void> MenuScene::NewGame() {
  _newGameRunning = true;
  // The switch away from the menu destroys this component and then this task with it, so the guard
  // must not touch the component once it is gone.
  struct Reset {
    eng::Ref<MenuScene> self;
    ~Reset() {
      if (auto* m = self.get()) m->_newGameRunning = false;
    }
  } reset{eng::Ref<MenuScene>(this)};
  auto* g = GlobalScript::Instance();
  if (!g) throw std::runtime_error("no root object");
  // A save folder that cannot be written ends the new game here, with a word to the player: the
  // game stays on the title menu instead of playing on with nothing saved.
  std::string why;
  if (!SaveMgr::TryNewGame(&why)) {
    if (auto* ui = uiManager.get()) ui->ShowMessage("提示", why);
    co_return;
  }
  g->InitCollection();
  co_await g->LoadDatas();
  co_await SceneMgr::ToInitScene();
}

// ---- the scene
namespace {
void BuildMenuScene() {
  auto f = UI::Widgets::BuildSceneFrame("MenuScene", eng::Color::Rgb(40, 28, 22));
  f.sceneObject->SetActive(false);  // the references are filled before the component wakes
  auto* content = f.content;
  auto* bg = CreateImage("bg", content, eng::Assets::LoadSprite("ui/menu/title_bg.svg", 100, 0.5f, 0.5f, 1920, 1080),
                         {1920, 1080});
  bg->raycastTarget = false;
  bg->cover = true;  // crops to the window's shape, never stretches
  RT(bg->gameObject())->Fill();
  // The button column: five buttons of 88 with gaps of 16, below the title banner.
  constexpr float kColumnY = -182;  // the column's centre below the screen's centre
  auto* buttons = CreateUiObject("buttons", content, {420, 5 * 88 + 4 * 16});
  Place(buttons, Anchor::Center, {0, kColumnY});
  AddVerticalLayout(buttons, 16, {}, eng::TextAlign::UpperCenter);
  auto* scene = f.sceneObject->AddComponent<MenuScene>();
  scene->sceneName = "MenuScene";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  scene->btnNewGame = CreateButton("btnNewGame", buttons, "新的游戏", {400, 88});
  scene->btnLoadGame = CreateButton("btnLoadGame", buttons, "读取存档", {400, 88}, ButtonStyle::Secondary);
  scene->btnChapter = CreateButton("btnChapter", buttons, "章节", {400, 88}, ButtonStyle::Secondary);
  scene->btnSandbox = CreateButton("btnSandbox", buttons, "沙盒", {400, 88}, ButtonStyle::Secondary);
  scene->btnExit = CreateButton("btnExit", buttons, "退出游戏", {400, 88}, ButtonStyle::Secondary);

  // The login panel: a layer over the menu with the avatar, the nickname and two buttons; its box
  // covers the whole button column.
  auto* loginGo = CreateUiObject("login", content);
  RT(loginGo)->Fill();
  loginGo->SetActive(false);
  auto* loginComp = loginGo->AddComponent<Channel::Login>();
  loginComp->setEnabled(false);  // enabled by the menu once start-up has finished
  auto* layer = CreateMask("layerLogin", loginGo, 0.55f);
  auto* box = CreatePanel("box", layer->gameObject(), {720, 560});
  Place(box, Anchor::Center, {0, kColumnY});
  auto* head = CreateImage("headImg", box->gameObject(),
                           eng::Assets::LoadSprite("ui/menu/avatar_default.svg", 100, 0.5f, 0.5f, 160, 160), {160, 160});
  Place(head, Anchor::Top, {0, -50});
  auto* nick = CreateText("nickname", box->gameObject(), "尚未登录", Skin::TitleSize, Skin::Ink,
                          eng::TextAlign::MiddleCenter, {640, 60});
  Place(nick, Anchor::Top, {0, -230});
  auto* btnLogin = CreateButton("btnLogin", box->gameObject(), "TapTap 登录", {380, 92});
  Place(btnLogin, Anchor::Bottom, {0, 60});
  auto* btnEnter = CreateButton("btnEnter", box->gameObject(), "进入游戏", {380, 92});
  Place(btnEnter, Anchor::Bottom, {0, 60});
  btnEnter->gameObject()->SetActive(false);
  auto* privacy = CreateMask("privacyLayer", loginGo, 0.7f);
  auto* pbox = CreatePanel("privacyBox", privacy->gameObject(), {900, 560});
  Place(pbox, Anchor::Center, {0, kColumnY});
  auto* ptext = CreateText("privacyText", pbox->gameObject(),
                           "欢迎来到本游戏！进入前请阅读隐私说明：本游戏只在本机保存存档与设置，"
                           "登录时仅使用平台提供的昵称与头像。",
                           Skin::BodySize, Skin::Ink, eng::TextAlign::UpperLeft, {780, 260});
  Place(ptext, Anchor::Top, {0, -60});
  auto* btnSure = CreateButton("btnPrivacySure", pbox->gameObject(), "同意并继续", {360, 88});
  Place(btnSure, Anchor::Bottom, {0, 50});
  // The title banner is drawn over the login layers, so it stays bright while they dim the menu.
  auto* logo = CreateImage("logo", content,
                           eng::Assets::LoadSprite("ui/menu/title_logo.svg", 100, 0.5f, 0.5f, 960, 320), {960, 320});
  logo->raycastTarget = false;
  Place(logo, Anchor::Top, {0, -40});
  auto* titleText = CreateText("title", logo->gameObject(), "三国营地", 110, Skin::PaperLight,
                               eng::TextAlign::MiddleCenter, {900, 200});
  titleText->bold = true;
  titleText->shadow = true;

  loginComp->layerLogin = layer->gameObject()->ref();
  loginComp->btnLogin = eng::Ref<Button>(btnLogin);
  loginComp->btnEnter = eng::Ref<Button>(btnEnter);
  loginComp->headImg = eng::Ref<Image>(head);
  loginComp->nickname = eng::Ref<Text>(nick);
  loginComp->loadImageSpriteFromUrl =
      eng::Ref<Channel::LoadImageSpriteFromUrl>(loginGo->AddComponent<Channel::LoadImageSpriteFromUrl>());
  loginComp->privacyLayer = privacy->gameObject()->ref();
  loginComp->btnPrivacySure = eng::Ref<Button>(btnSure);
  loginComp->ui = eng::Ref<Managers::UIManager>(f.ui);
  scene->login = eng::Ref<Channel::Login>(loginComp);
  loginGo->SetActive(true);
  f.sceneObject->SetActive(true);
}

}  // namespace

void RegisterMenuScene() { eng::SceneManager::Register("MenuScene", BuildMenuScene); }

}  // namespace GameScripts::Scene
