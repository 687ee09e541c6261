// Reminder: the count badge. Show writes the number and replays the pop: the badge is flattened to
// a horizontal scale of 0 and tweened back to full size (`popDuration`, out-back ease).
#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Text;
}

namespace GameScripts::UI {

class Reminder : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> text;
  float popDuration = 0.35f;  // the badge's pop animation

  void Show(int count);

 private:
  eng::TweenPtr anim_;
};

}  // namespace GameScripts::UI
