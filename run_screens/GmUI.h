// GmUI: the developer panel (Left Shift + G, in every scene). Grants a piece of equipment and
// regenerates the stored offers of the current run.
//   addEquipBtn       both inputs filled and an equipment row (id, type): one piece at the slider's
//                     level truncated toward zero (2.9 gives 2), saved; otherwise nothing, silently
//   equipLevel        the slider (0 … 4); equipLevelText shows the quality of the truncated level
//   resetTrain        new training offers      refreshShopItems  new shop offers
//   refreshRound      the new-round refresh    resetEvent        opens "TrendUI"
//   refreshMap        empties the board's cells in memory only (nothing is written)
//   characterEditor   shows the scene's character editor object when the scene has one
//   campsite          the campsite counter takes the chosen entry (saved; the camp reacts at once);
//                     shows the current campsite whenever the panel is enabled
// Tab moves the focus between the two inputs, the type input first.
#pragma once
#include <vector>

#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Button;
class Dropdown;
class InputField;
class Slider;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI {

class GmUI : public UIWindow {
 public:
  eng::Ref<eng::ui::Dropdown> campSelector;  // not used
  eng::Ref<eng::ui::InputField> equipId, equipType;
  eng::Ref<eng::ui::Slider> equipLevel;
  eng::Ref<eng::ui::Text> equipLevelText;
  eng::Ref<eng::ui::Button> addEquipBtn, resetTrain, resetEvent, refreshShopItems, refreshRound, refreshMap,
      characterEditor;
  eng::Ref<eng::ui::Dropdown> campsite;
  std::vector<eng::Ref<eng::ui::InputField>> inputs;  // Tab order: equipId, equipType
  int focusIndex = 0;

  void OnInit(const UIArgs& args) override;
  void OnEnable() override;
  void OnEnter(const UIArgs& args) override;
  void ShowCampsite();
  void Update() override;

  // The add button's rule (tests).
  bool AddEquip();
  // Moves the focus to the next input (Tab).
  void FocusNext();
};

void RegisterGmUI();

}  // namespace GameScripts::UI
