// OperateButton: a skill button of the battle heads-up display. While the pointer holds it,
// `Clicked` is set (the player-input component turns that into the unit's pressed-button flag
// `type`); a click does nothing by itself. Show/Hide switch the icon image on and off.
// When created with a unit set, it keeps the unit's skill for its type, found through
// `findSkill` (installed by the battle code, so this widget needs no battle headers).
#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/widgets/OperateButtonType.h"

namespace eng::ui {
class Image;
}

namespace GameScripts::UI {

class OperateButton : public eng::Component,
                      public eng::ui::IPointerDownHandler,
                      public eng::ui::IPointerUpHandler,
                      public eng::ui::IPointerClickHandler {
 public:
  eng::Key key = eng::Key::None;
  eng::Ref<eng::Component> relateRole;  // the unit's controller
  eng::Ref<eng::ui::Image> mask, icon;
  eng::Ref<eng::Component> _skill;      // the unit's skill for `type`
  OperateButtonType type = OperateButtonType::None;
  bool Clicked = false;
  float _lastTriggerTime = 0;

  // The skill of a unit for a button type (SkillController.GetSkillData), or null.
  static inline std::function<eng::Component*(eng::Component* role, OperateButtonType type)> findSkill;

  void Awake() override;
  void OnPointerDown(eng::ui::PointerEventData&) override { Clicked = true; }
  void OnPointerUp(eng::ui::PointerEventData&) override { Clicked = false; }
  void OnPointerClick(eng::ui::PointerEventData&) override {}
  void OnDisable() override { Clicked = false; }
  void Show();
  void Hide();
};

}  // namespace GameScripts::UI
