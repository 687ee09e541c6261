// PlotShowUI: one page of story text with a "next" button, loaded by name with
// [0] the page text (std::string) and [1] the continuation (std::function<void()>, may be empty or
// absent). "主角" in the text is replaced by the leading character's title. "Next" unloads the page
// first and then runs the continuation of the latest entry once: the button's handlers are replaced
// on every entry, so a page opened several times still runs one continuation per press.
#pragma once
#include <functional>
#include <string>

#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Text;
class Button;
class ScrollRect;
}  // namespace eng::ui

namespace GameScripts::UI {

class PlotShowUI : public UIScreen {
 public:
  eng::Ref<eng::ui::Text> desc;
  eng::Ref<eng::ui::ScrollRect> descScrollView;
  eng::Ref<eng::ui::Button> btnNext;
  std::function<void()> onNext;

  void OnEnter(const UIArgs& args) override;
  void Next();

  // The page text as shown: every "主角" replaced by `title`.
  static std::string PageText(const std::string& text, const std::string& title);
};

void RegisterPlotShowUI();

}  // namespace GameScripts::UI
