/*
 * Runs the ending from a delayed video to one closing message and back to the title. OnEnter
 * resets the screen and starts PlayLater, which after its wait calls PlayVideo. The video's end, a
 * missing player or clip, and the skip button all lead to OnVideoComplete, where `_completed` lets
 * only the first of them through. Registration also installs the --show-ending start option, which
 * opens the screen from the camp.
 */
#include "scenes/end/GameFinishedUI.h"

#include <algorithm>

#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/ui/UIManager.h"
#include "scenes/end/GameOverUI.h"

namespace GameScripts::UI {

using namespace eng::ui;

std::function<void(const ContentInfo&)> GameFinishedUI::showPage;

const char* GameFinishedUI::ClosingText() {
  return "一声震天动地的巨响，魔化的敌军统帅轰然倒下，烟尘散尽，华夏文明总算是保住了。\n"
         "可谁也没有察觉——那外星头目从头到尾不过是躲在远处，用脑电波遥控着一具傀儡。"
         "他的真身早已钻进时空漩涡，溜到另一个时代兴风作浪去了。\n"
         "挑战，还远远没有结束……";
}

void GameFinishedUI::OnEnter(const UIArgs& args) {
  UIScreen::OnEnter(args);
  eng::Log::Info("the run is over: the ending");
  RaiseScreensOverBattle();
  if (auto* g = GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->PlayMusic(kMusic, true);
  // Numbers this visit so that an older wait can recognise itself as stale. Re-entering within two
  // seconds makes `_entry` 2, and the first wait wakes holding 1 and stops.
  ++_entry;
  _completed = 0;
  if (auto* root = GameData::PlayerRoot::Get())
    if (auto* storage = root->storageDataManager.get())
      if (auto* intrude = storage->IntrudeRemainRound()) intrude->value(1);
  if (auto* b = btnJump.get()) {
    b->gameObject()->SetActive(true);
    // The same screen object can be entered again; without this, each entry would add another skip
    // listener.
    b->onClick.RemoveAllListeners();
    eng::Ref<GameFinishedUI> self(this);
    b->onClick.AddListener([self] {
      if (auto* s = self.get()) s->OnClickJump();
    });
  }
  if (auto* v = videoPlayer.get()) {
    // Clears what an earlier entry left, so no old picture shows during the delay.
    v->Stop();
    v->gameObject()->SetActive(false);
  }
  PlayLater(_entry).BindTo(gameObject()).Forget("GameFinishedUI video");
}

eng::Task<void> GameFinishedUI::PlayLater(long entry) {
  co_await Tools::TimeTools::Wait(kStartDelayMs);
  if (entry != _entry) co_return;
  PlayVideo();
}

void GameFinishedUI::PlayVideo() {
  if (_completed > 0) return;  // skipped before it started
  auto* v = videoPlayer.get();
  if (!v) {
    eng::Log::Warn("GameFinishedUI: 没有片尾视频播放器");
    OnVideoComplete(nullptr);
    return;
  }
  v->gameObject()->SetActive(true);
  // The builder already set the clip, so this is a second try if that failed. If it fails again,
  // the closing message comes at once and the player isn't stuck.
  if (!v->clip() && !v->SetClip(kClip)) {
    OnVideoComplete(v);
    return;
  }
  // Drops the handler of an earlier entry, so that one end of the video makes one call.
  if (_endHandler) v->RemoveHandler(_endHandler);
  eng::Ref<GameFinishedUI> self(this);
  _endHandler = v->AddEndReachedHandler([self](eng::VideoPlayer& p) {
    if (auto* s = self.get()) s->OnVideoComplete(&p);
  });
  v->Play();
}

void GameFinishedUI::OnVideoComplete(eng::VideoPlayer* source) {
  if (_completed > 0) return;  // one closing message per entry
  ++_completed;
  if (auto* b = btnJump.get()) b->gameObject()->SetActive(false);
  ContentInfo page;
  page.title = "";
  page.content = ClosingText();
  page.showMask = true;
  // Captures nothing from the screen, so it can run even after the screen is gone.
  page.yesBtn = [] { Managers::SceneMgr::ToMenuScene().Forget("ending to the title menu"); };
  if (showPage) {
    showPage(page);
    return;
  }
  auto* scene = Managers::SceneMgr::CurrentScene();
  if (scene && scene->uiManager)
    if (auto* box = MessageBox::Of(*scene->uiManager)) {
      box->Show(page);
      return;
    }
  eng::Log::Warn("GameFinishedUI: 没有消息框，直接回到标题");
  // With no message box there is nothing to confirm, so the confirm action runs directly.
  page.yesBtn();
}

// Skipping during the delay also works: the message comes up at once, and PlayVideo later returns
// because `_completed` is already 1.
void GameFinishedUI::OnClickJump() {
  if (_completed > 0) return;
  if (auto* v = videoPlayer.get()) {
    if (!v->clip()) v->SetClip(kClip);
    // Jumps to half a second before the end, so a 12 s clip rests at 11.5 under the message. A
    // clip shorter than 0.5 s is held at 0.
    if (v->clip()) v->setTime(std::max(0.0, v->length() - 0.5));
    v->Pause();
  }
  OnVideoComplete(videoPlayer.get());
  if (auto* b = btnJump.get()) b->gameObject()->SetActive(false);
}

namespace {

eng::GameObject* BuildGameFinishedUI(eng::GameObject* parent) {
  auto* go = CreateUiObject(GameFinishedUI::kName, parent);
  RT(go)->Fill();
  go->SetActive(false);
  auto* ui = go->AddComponent<GameFinishedUI>();
  auto* bg = CreateMask("bg", go, 1.f);
  bg->color = eng::Color::Black();
  auto* screen = CreateImage("videoPlayer", go, nullptr, {1920, 1080});
  RT(screen->gameObject())->Fill();
  auto* vp = screen->gameObject()->AddComponent<eng::VideoPlayer>();
  vp->targetImage = eng::Ref<Image>(screen);
  vp->SetClip(GameFinishedUI::kClip);
  screen->gameObject()->SetActive(false);
  ui->videoPlayer = eng::Ref<eng::VideoPlayer>(vp);
  auto* jump = CreateButton("btnJump", go, "跳过", {200, 76}, ButtonStyle::Secondary);
  Place(jump, Anchor::TopRight, {-40, -40});
  ui->btnJump = eng::Ref<Button>(jump);
  return go;
}

// --show-ending: once a player save is loaded and the camp is up, the ending screen opens there.
void InstallEndingRoute() {
  bool wanted = false;
  for (const auto& a : eng::App::options().extra) wanted = wanted || a == "--show-ending";
  if (!wanted) return;
  static int hook = 0;
  static bool shown = false;
  // The statics outlive one start of the app, so a repeated start re-arms the route and replaces
  // the old hook.
  shown = false;
  if (hook) eng::App::RemoveHook(hook);
  hook = eng::App::AddHook(eng::Phase::Update, [] {
    if (shown || Managers::SceneMgr::Switching()) return;
    auto* scene = Managers::SceneMgr::CurrentScene();
    // Asks again on each update until the camp, its UI manager and the player data are all there.
    if (!scene || scene->sceneName != "MainScene" || !scene->uiManager || !GameData::PlayerRoot::Get()) return;
    // Set before loading, so later updates do not open the screen again.
    shown = true;
    eng::Log::Info("--show-ending: opening the ending");
    scene->uiManager->LoadUI(GameFinishedUI::kName);
  });
}

}  // namespace

void RegisterGameFinishedUI() {
  Config::GameConfig::Instance().RegisterUI(GameFinishedUI::kName, BuildGameFinishedUI);
  eng::App::OnInit(InstallEndingRoute);
}

}  // namespace GameScripts::UI
