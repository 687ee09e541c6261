// GameFinishedUI: the ending screen after the final battle. On entry the saved IntrudeRemainRound
// becomes 1, the skip button shows, and 2 s later the closing storyboard plays. At its end (natural
// or skipped) the closing message comes up once, and its confirm leads to the title menu; the skip
// button hides at either end, so the message is never queued twice.
#pragma once
#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "foundation/messagebox/ContentInfo.h"
#include "foundation/ui/UIBase.h"

namespace eng {
class VideoPlayer;
namespace ui {
class Button;
}
}  // namespace eng

namespace GameScripts::UI {

class GameFinishedUI : public UIScreen {
 public:
  static constexpr const char* kName = "GameFinishedUI";
  static constexpr const char* kClip = "video/ending/ending.json";
  static constexpr const char* kMusic = "结局";  // the ending theme, looped under the storyboard and the closing message
  static constexpr int kStartDelayMs = 2000;
  // The closing message (also read by tests).
  static const char* ClosingText();

  // Where the closing message goes (tests record it); unset: the scene's message box.
  static std::function<void(const ContentInfo&)> showPage;

  eng::Ref<eng::VideoPlayer> videoPlayer;
  eng::Ref<eng::ui::Button> btnJump;

  void OnEnter(const UIArgs& args) override;
  void PlayVideo();
  void OnVideoComplete(eng::VideoPlayer* source);
  void OnClickJump();
  // How many times the closing message was queued since the last entry (tests: once).
  int completeCount() const { return _completed; }

 private:
  eng::Task<void> PlayLater(long entry);
  int _completed = 0;
  int _endHandler = 0;
  long _entry = 0;
};

void RegisterGameFinishedUI();

}  // namespace GameScripts::UI
