// The titles list: every title of the title table in table order, one row each (TitleItem: the
// name on a banner, the description as a tooltip at the row). Titles the player holds are shown in
// colour, the others greyed. Setup rebuilds all rows.
//
// Template "TitleComp" (a list 360 wide); BuildTitleComp builds one of another size.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI {
class DescItem;
}

namespace GameScripts::UI::Components {

class TitleItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> bg;
  eng::Ref<eng::ui::Text> text;
  eng::Ref<DescItem> descItem;
  bool held() const { return _held; }
  void Setup(const std::string& name, const std::string& desc, bool held);

 private:
  bool _held = false;
};

class TitleComp : public eng::Component {
 public:
  std::string itemTemplate = "TitleItem";
  eng::Ref<eng::GameObject> root;  // a layout group receiving the rows
  void Setup(const std::vector<std::string>& titles);
  std::vector<TitleItem*> Items() const;
};

TitleItem* BuildTitleItem(eng::GameObject* parent);
TitleComp* BuildTitleComp(eng::GameObject* parent, eng::Vec2 size);
void RegisterTitleItems();

}  // namespace GameScripts::UI::Components
