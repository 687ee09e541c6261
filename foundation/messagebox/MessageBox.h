// MessageBox: the one queued modal message box of a scene's screen manager (uiManager.messageBox).
//
// Show(page) lays the page out at once when none is up, otherwise queues a copy; pages come up one
// at a time, first in, first out. A page closes by its confirm button (yesBtn, then onClosed(Yes)),
// its cancel button (noBtn, then onClosed(No)), its auto-close time (onClosed(Time); game time, so
// it stops while the time scale is 0) or the talent choice (onClosed(Yes) 0.5 s after the first
// talent clicked). Every timer belongs to its page: a page closed another way first leaves its
// timers without effect, so they never close a later page. While a page's actions run the box is
// still showing, so a page they show queues behind the waiting ones.
//
// The box object is a child of the scene's screen root and is active only while a page is up (so
// the screen manager's HasFrontLayer sees it exactly then). Build one with Create(uiManager), or
// let Of(uiManager) build it on first use.
#pragma once
#include <deque>

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "foundation/messagebox/ContentInfo.h"

namespace eng::ui {
class Text;
class Button;
class Image;
class RectTransform;
}  // namespace eng::ui

namespace GameScripts::Managers {
class UIManager;
}

namespace GameScripts::UI {

class AlterImage;

class MessageBox : public eng::Component {
 public:
  // Template references.
  eng::Ref<eng::ui::Text> title;
  eng::Ref<eng::ui::RectTransform> layout;
  eng::Ref<eng::GameObject> equipRoot, talentRoot, generalRoot;
  // Card templates; empty: the game configuration's equipItemTemplate / talentItemTemplate.
  std::string equipItemTemplate, talentItemTemplate;
  eng::Ref<eng::ui::Text> content;
  eng::Ref<eng::GameObject> trans;
  eng::Ref<eng::ui::Text> textYes;
  eng::Ref<eng::ui::Button> yesBtn;
  eng::Ref<eng::ui::Text> textNo;
  eng::Ref<eng::ui::Button> noBtn;
  eng::Ref<eng::ui::Image> mask;
  eng::Ref<AlterImage> alterBg, alterIcon;

  // State.
  bool isShowing = false;
  std::deque<ContentInfo> contents;
  eng::ui::UiEvent<> onCleared;

  void Show(const ContentInfo& page);
  // Empties the queue and completes the current page.
  void Clear();
  // A key's answer to the page shown: cancel clicks 取消 (or the only button), confirm clicks 确定.
  // Returns false when the page has no such button (timed notices).
  bool AnswerByKey(bool confirm);
  void ShowGoldAdd(int count);
  void ShowGameEnd();
  void ShowGameOver();
  void ShowGameSucc();
  virtual void OnOnCleared() {
    if (!onCleared.Empty()) onCleared.Invoke();
  }

  // The page on screen (valid while isShowing).
  const ContentInfo& current() const { return current_; }

  // Builds the box (hidden) under the manager's screen root and sets manager.messageBox.
  static MessageBox* Create(Managers::UIManager& manager);
  // The manager's box, built on first use.
  static MessageBox* Of(Managers::UIManager& manager);
  // The current scene's box, or null when the scene has no screen manager.
  static MessageBox* Current();

  // Routes UIManager::ShowMessage to the manager's box (done at start-up and by Create).
  static void InstallScreenManagerHook();

  void ShowContent(const ContentInfo& page);
  void OnCompelte();

 private:
  // Sorting orders above its root canvas: clear of every unit look a screen puts above itself.
  static constexpr int kAboveLooks = 100;
  void ComeToFront();
  void SetupButton(eng::ui::Button* btn, eng::ui::Text* caption, const std::function<void()>& action,
                   const std::string& text, const char* fallback, ContentInfo::CloseType how);
  void ClosePage(long serial, ContentInfo::CloseType how);
  void CloseLater(long serial, float seconds, ContentInfo::CloseType how);
  void EndSequence(const std::string& finalTitle);
  ContentInfo current_;
  long pageSerial_ = 0;
  bool talentChosen_ = false;
};

}  // namespace GameScripts::UI
