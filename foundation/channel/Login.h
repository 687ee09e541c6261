// Login: the title menu's sign-in panel. The menu enables it once start-up has finished; the first
// enable starts the flow: a saved sign-in goes straight to "signed in", otherwise btnLogin signs in
// (not clickable meanwhile; clickable again after a failure or a cancel). Signed in: the nickname
// and the avatar are shown, btnLogin hides and btnEnter (whose only handler is LoginOver) shows.
// While layerLogin is up, Escape asks "确定要退出游戏吗？" (a front layer of the menu's screen
// manager, removed by LoginOver): one question at a time, asked again only after 取消.
// OnPrivacySure stores "keyPrivacyRead" and hides the notice.
#pragma once
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "foundation/ui/UIManager.h"

namespace eng {
class Texture;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace GameScripts::Channel {

class ChannelBase;

// Fetches an image by address: a picture of the data folder, or "file://" a local file. There is no
// web client in this build, so other addresses fail (logged, the task is cancelled).
class LoadImageSpriteFromUrl : public eng::Component {
 public:
  eng::Task<std::shared_ptr<eng::Texture>> Load(const std::string& url);
};

class Login : public eng::Component {
 public:
  eng::Ref<eng::GameObject> layerLogin;
  eng::Ref<eng::ui::Button> btnLogin;
  eng::Ref<eng::ui::Button> btnEnter;
  eng::Ref<eng::ui::Image> headImg;
  eng::Ref<eng::ui::Text> nickname;
  eng::Ref<LoadImageSpriteFromUrl> loadImageSpriteFromUrl;
  eng::Ref<eng::GameObject> privacyLayer;
  eng::Ref<eng::ui::Button> btnPrivacySure;
  eng::Ref<Managers::UIManager> ui;  // the menu's screen manager (front layer for the quit question)
  // The channel to use; the root object's when unset.
  ChannelBase* channelOverride = nullptr;

  void LoginOver();
  void OnPrivacySure();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  ChannelBase* channel() const;
  eng::Task<void> Flow();
  eng::Task<void> DoLogin();
  eng::Task<void> OnLoginSuccess();
  void OnLoginFail();
  void ArmQuitQuestion();
  void AskQuit();
  bool _started = false;
  Managers::UIManager::FrontLayer _quitLayer;
};

}  // namespace GameScripts::Channel
