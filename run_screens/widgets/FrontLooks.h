// FrontLooks: unit looks shown inside a screen (card portraits, lineup figures) are world sprites
// that draw above the whole screen canvas, so they would also cover a window opened over their
// screen (the system menu; a message page sorts above them). This component, on the screen's root object, shows the
// screen's looks only while no later screen under the same root is open: every object named
// `lookName` below the screen is switched on while the screen is in front and off otherwise.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace GameScripts::UI {

class FrontLooks : public eng::Component {
 public:
  std::string lookName = "portrait";
  void LateUpdate() override;
  // True when no later sibling of the screen's object, other than the message box, is active.
  bool InFront() const;

 private:
  bool _shown = true;
};

}  // namespace GameScripts::UI
