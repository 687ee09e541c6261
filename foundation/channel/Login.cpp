/*
 * Runs the sign-in panel from its first enable to the enter button. The flow either finds a user
 * already on the channel or waits for a click on btnLogin; both paths end in the same success
 * step, which fills in name and picture and swaps the buttons. Button and message callbacks hold
 * the panel through a Ref and look it up when called, since it may be destroyed before they run.
 * The quit question runs beside this flow.
 */
#include "foundation/channel/Login.h"

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Redact.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GlobalScript.h"
#include "foundation/channel/ChannelBase.h"
#include "foundation/save/SaveMgr.h"

namespace GameScripts::Channel {

eng::Task<std::shared_ptr<eng::Texture>> LoadImageSpriteFromUrl::Load(const std::string& url) {
  co_await eng::NextFrame();
  std::shared_ptr<eng::Texture> tex;
  if (url.rfind("file://", 0) == 0) {
    tex = eng::Assets::LoadTextureFile(url.substr(7), 128, 128);
  } else if (url.find("://") == std::string::npos && !url.empty() && eng::Assets::Exists(url)) {
    tex = eng::Assets::LoadTexture(url, 128, 128);
  }
  // A placeholder texture counts as a failure too. The cancellation thrown here is caught in
  // OnLoginSuccess, which then keeps the picture already there.
  if (!tex || tex->placeholder) {
    eng::Log::Warn("avatar download failed: " + (url.empty() ? std::string("(no address)") : eng::RedactAddress(url)));
    throw eng::TaskCanceled();
  }
  co_return tex;
}

ChannelBase* Login::channel() const {
  if (channelOverride) return channelOverride;
  auto* g = GlobalScript::Instance();
  return g ? g->channel.get() : nullptr;
}

void Login::OnEnable() {
  // Stands before the once-only part, so a panel that is enabled again can get its quit question
  // back.
  if (layerLogin && layerLogin->activeSelf()) ArmQuitQuestion();
  if (_started) return;
  _started = true;
  if (btnPrivacySure) {
    eng::Ref<Login> self(this);
    btnPrivacySure->onClick.AddListener([self] {
      if (auto* l = self.get()) l->OnPrivacySure();
    });
  }
  // With nothing saved the setting reads false, so the notice shows until OnPrivacySure has stored
  // true.
  if (privacyLayer) privacyLayer->SetActive(!SaveMgr::Load(SaveMgr::keyPrivacyRead, false));
  Flow().BindTo(gameObject()).Forget("login panel");
}

void Login::OnDestroy() { _quitLayer.Remove(); }

eng::Task<void> Login::Flow() {
  auto* ch = channel();
  if (ch && ch->Logged()) {
    co_await OnLoginSuccess();
    co_return;
  }
  if (auto* b = btnLogin.get()) {
    eng::Ref<Login> self(this);
    b->onClick.AddListener([self] {
      if (auto* l = self.get()) l->DoLogin().BindTo(l->gameObject()).Forget("login");
    });
  }
}

eng::Task<void> Login::DoLogin() {
  auto* ch = channel();
  if (!ch || !btnLogin || !btnLogin->interactable) co_return;
  // Turned off before the await, so a second click during sign-in returns at the check above
  // instead of starting another login.
  btnLogin->interactable = false;
  bool ok = false;
  try {
    ok = co_await ch->Login();
  } catch (const eng::TaskCanceled&) {
    // Cancellation ends this task and does not count as a failed login.
    throw;
  } catch (const std::exception& e) {
    eng::Log::Warn(std::string("login failed: ") + e.what());
    ok = false;
  }
  if (ok) co_await OnLoginSuccess();
  else OnLoginFail();
}

void Login::OnLoginFail() {
  if (btnLogin) btnLogin->interactable = true;
}

eng::Task<void> Login::OnLoginSuccess() {
  auto* ch = channel();
  // A copy, so the name and avatar address do not depend on the channel's record while the picture
  // loads.
  UserInfo user = ch && ch->userInfo() ? *ch->userInfo() : UserInfo{};
  if (nickname) nickname->text = user.name;
  if (loadImageSpriteFromUrl && headImg) {
    try {
      auto tex = co_await loadImageSpriteFromUrl->Load(user.avatar);
      // headImg is tested again because it may have gone during the await.
      if (tex && headImg) {
        eng::Vec2 pivot{0.5f, 0.5f};
        // Takes over the old sprite's pivot so the new picture is anchored the same way; without
        // an old sprite the centre is used.
        if (auto* old = headImg->sprite.get()) pivot = old->pivot;
        headImg->sprite = eng::Sprite::Create(tex, {0, 0, (float)tex->width, (float)tex->height}, pivot, 100);
      }
    } catch (const eng::TaskCanceled&) {
      // The default head picture stays.
    }
  }
  if (btnLogin) btnLogin->gameObject()->SetActive(false);
  if (auto* b = btnEnter.get()) {
    b->gameObject()->SetActive(true);
    // Clearing first leaves a single LoginOver handler even if this step runs more than once.
    b->onClick.RemoveAllListeners();
    eng::Ref<Login> self(this);
    b->onClick.AddListener([self] {
      if (auto* l = self.get()) l->LoginOver();
    });
  }
}

void Login::LoginOver() {
  if (layerLogin) layerLogin->SetActive(false);
  _quitLayer.Remove();
}

void Login::OnPrivacySure() {
  SaveMgr::Save(SaveMgr::keyPrivacyRead, true);
  if (privacyLayer) privacyLayer->SetActive(false);
}

void Login::ArmQuitQuestion() {
  // A registration still in place is kept, so repeated enables do not stack quit questions.
  if (_quitLayer.registered() || !ui) return;
  eng::Ref<Login> self(this);
  _quitLayer = ui->RegFrontLayer(
      [self] {
        if (auto* l = self.get()) l->AskQuit();
      },
      gameObject());
}

void Login::AskQuit() {
  Managers::MessagePage p;
  p.title = "提示";
  p.content = "确定要退出游戏吗？";
  p.mask = true;
  p.showNo = true;
  p.onYes = [] { eng::App::Quit(0); };
  // One question at a time: Escape asks again only once this one is answered with 取消.
  eng::Ref<Login> self(this);
  p.onNo = [self] {
    if (auto* l = self.get())
      if (l->layerLogin && l->layerLogin->activeSelf()) l->ArmQuitQuestion();
  };
  if (ui) ui->ShowMessage(p);
}

}  // namespace GameScripts::Channel
