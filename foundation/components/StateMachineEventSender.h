// StateMachineEventSender: Send() passes `eventName` to its state machine; bound to buttons and
// animation events in templates. Also the data-only holders of templates.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/fsm/Fsm.h"

namespace eng {
class SpriteRenderer;
}

namespace GameScripts {

namespace UI {
class AlterSpriteRenderer;
}

class StateMachineEventSender : public eng::Component {
 public:
  eng::Ref<eng::Fsm> fsm;
  std::string eventName;
  void Send() {
    if (auto* f = fsm.get(); f && !eventName.empty()) f->SendEvent(eventName);
  }
};

// The buff icon template: its renderer and its up/down arrow.
class BuffComp : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> ren;
  eng::Ref<UI::AlterSpriteRenderer> arrow;
};

// Markers without behaviour.
class TextWithSprite : public eng::Component {};
class RendererOrder : public eng::Component {};

}  // namespace GameScripts
