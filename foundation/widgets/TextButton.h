// Buttons with fixed jobs.
//   ModuleButton: its click opens the screen `uiName` in the current scene (empty arguments).
//   TextButton:   Show(caption, onClick) sets the caption and adds one more click listener.
//   StatusButton: a multi-state button; Index wraps modulo the number of texts, the icon takes the
//                 colour of that state; a click raises onClick with the current index.
//   ScrollViewPageButton: moves its scroll view one page up or down per click.
//   Finder:       its search button passes the input's text to onClickSearch.
//   BoxText:      no behaviour.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {
class Button;
class Text;
class Image;
class ScrollRect;
class InputField;
}  // namespace eng::ui

namespace GameScripts::UI {

class AlterText;

class ModuleButton : public eng::Component {
 public:
  eng::Ref<eng::ui::Button> button;
  std::string uiName;
  void Awake() override;
};

class TextButton : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;
  eng::Ref<eng::ui::Button> btn;
  void Show(const std::string& content, std::function<void()> onClick);
};

class StatusButton : public eng::Component {
 public:
  eng::Ref<AlterText> text;
  std::vector<eng::Color> colors;
  eng::Ref<eng::ui::Image> icon;
  eng::Ref<eng::ui::Button> button;
  eng::ui::UiEvent<int> onClick;

  int Index() const;
  void Index(int value);
  // Bound on the first frame: the button is usually set after the component was added.
  void Start() override;
};

class ScrollViewPageButton : public eng::Component {
 public:
  enum class PageType : int { Prev = 0, Next = 1 };
  eng::Ref<eng::ui::Button> button;
  PageType type = PageType::Next;
  eng::Ref<eng::ui::ScrollRect> scrollRect;
  float contentExpandSize = 0;
  float pageSize = 0;
  eng::Vec2 offset;

  void OnEnable() override;
  void OnDisable() override;
  void MovePage();
  // Whether more pages remain in that direction.
  static bool CheckEnd(float pagePercent, eng::Vec2 offset, PageType type);

 private:
  int clickId_ = 0, scrollId_ = 0;
};

class Finder : public eng::Component {
 public:
  eng::Ref<eng::ui::InputField> input;
  eng::Ref<eng::ui::Button> btnSearch;
  std::function<void(const std::string&)> onClickSearch;
  void Start() override;
};

class BoxText : public eng::Component {
 public:
  void Setup() {}
};

}  // namespace GameScripts::UI
