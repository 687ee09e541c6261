// Selector: a one-shot choice list. Show(options, onSelected) rebuilds `root` with one text button
// per option (template `textButtonTemplate`); a click on option i calls onSelected(i + 1) and then
// clears the list.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace GameScripts::UI {

class Selector : public eng::Component {
 public:
  std::string textButtonTemplate = "selectorTextButton";
  eng::Ref<eng::GameObject> root;
  void Show(const std::vector<std::string>& options, std::function<void(int)> onSelected);
};

}  // namespace GameScripts::UI
