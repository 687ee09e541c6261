/*
 * Writes the count and restarts the pop; the running tween is killed first, so it cannot keep
 * driving the same scale.
 */
#include "foundation/widgets/Reminder.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace GameScripts::UI {

void Reminder::Show(int count) {
  if (auto* t = text.get()) t->text = std::to_string(count);
  transform().localScale = {0, 1, 1};
  if (anim_) anim_->Kill();
  anim_ = eng::DoScale(gameObject(), eng::Vec3{1, 1, 1}, popDuration);
  anim_->SetEase(eng::Ease::OutBack);
}

}  // namespace GameScripts::UI
