/*
 * Looks the skill up once, in Awake, so relateRole and findSkill must be set before then;
 * otherwise _skill stays empty.
 */
#include "foundation/widgets/OperateButton.h"

#include "engine/ui/Image.h"

namespace GameScripts::UI {

void OperateButton::Awake() {
  if (auto* role = relateRole.get(); role && findSkill)
    if (auto* s = findSkill(role, type)) _skill = eng::Ref<eng::Component>(s);
}

void OperateButton::Show() {
  if (auto* i = icon.get()) i->setEnabled(true);
}

void OperateButton::Hide() {
  if (auto* i = icon.get()) i->setEnabled(false);
}

}  // namespace GameScripts::UI
