// The panels of the second new-run chain of PlotUI and the introduction pages:
//
//   DiffChooser     difficulty buttons; button i raises i.
//   OriginChooser   groups of toggles (one on per group); 确定 raises the index that is on in each
//                   group when the weights (-1, 0, +1 by index) sum to 0 or less, else warns.
//   TalentChooser   attribute-type buttons; button i raises i and hides the whole row.
//   JobChooser      job toggles; 确定 raises the first toggle on below 3, else "职业暂未开放".
//   FeatureDisplay  the banner of a feature granted during creation ("获得特性《…》" or, the second
//                   time, "特性升级《…》") with its icon.
//   BeginPlot       introduction pages: each press of 下一条 adds the next entry (a PlotItem row);
//                   once all are shown a press raises onFinished.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "run_screens/widgets/StoryWidgets.h"

namespace eng::ui {
class Button;
class Text;
class Toggle;
class Image;
}  // namespace eng::ui
namespace GameScripts::UI::BeginChoose {

// A message box with a mask whose confirmation does nothing (the choosers' refusals).
void Notice(const std::string& title, const std::string& text);

class DiffChooser : public eng::Component {
 public:
  std::vector<eng::Ref<eng::ui::Button>> diffBtns;
  eng::ui::UiEvent<int> onSelected;
  void Awake() override;
};

class OriginChooser : public eng::Component {
 public:
  eng::Ref<eng::ui::Button> btnSure;
  // Each group's toggles are its children in order.
  std::vector<eng::Ref<eng::GameObject>> chooseGroups;
  std::vector<int> chooses;  // the last choices
  eng::ui::UiEvent<std::vector<int>> onSelected;
  void Awake() override;
  void Sure();
};

class TalentChooser : public eng::Component {
 public:
  std::vector<eng::Ref<eng::ui::Button>> talentBtns;
  eng::ui::UiEvent<int> onSelected;
  void Awake() override;
};

class JobChooser : public eng::Component {
 public:
  std::vector<eng::Ref<eng::ui::Toggle>> jobTgs;
  eng::Ref<eng::ui::Button> btnSure;
  eng::ui::UiEvent<int> onSelected;
  void Awake() override;
  void Sure();
};

// The fields of a feature-table row the banner shows.
struct FeatureRow {
  std::string ID, name, iconPath;
};

class FeatureDisplay : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;
  eng::Ref<eng::ui::Image> icon;
  void Show(const std::string& id);  // a feature-table id; unknown ids show nothing
  void Show(const FeatureRow& row);
  void Hide();
};

class BeginPlot : public eng::Component {
 public:
  std::vector<Plot> plots;
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::ui::Button> btnNext;
  eng::ui::UiEvent<> onFinished;
  void OnEnable() override;
  void Next();
  size_t shown() const { return shown_; }

 private:
  size_t shown_ = 0;
};

}  // namespace GameScripts::UI::BeginChoose
