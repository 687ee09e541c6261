// TipBox: the tooltip box (component of the "tipBox" template of the game configuration).
// ShowTipBox opens one beside an item: a copy of the template under `parent` showing the text; when
// the item sits in the upper half of the screen the box hangs below it, otherwise it stands above
// it (half the item's height away from the item's centre).
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng::ui {
class Text;
class RectTransform;
}  // namespace eng::ui

namespace GameScripts::UI {

class TipBox : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;
  eng::Ref<eng::ui::RectTransform> rectTransform;

  void Show(const std::string& content);

  // The game configuration's ShowTipBox: the new box, or null when the template is missing.
  static TipBox* ShowTipBox(const std::string& content, eng::ui::RectTransform* item, eng::GameObject* parent);
};

}  // namespace GameScripts::UI
