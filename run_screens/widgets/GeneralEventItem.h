// GeneralEventItem: the card of one general event in the round's settlement. Setup(id, character)
// fills it from the general-event row (name, the text with "{generalName}" replaced, the effect in
// green for a gain or red for a loss, the background colour, the icon loaded by its path) and the
// character's portrait, lets the portrait say the row's line in its bubble, then shows the card;
// the task ends when the card is complete.
//
// The portrait's look: a general's character-table row of its `path` when there is one; otherwise
// (a general whose path is its own look text, or the leading character) the record's own look.
#pragma once
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI::Components {
class LeaderCharactereInfo;
}

namespace GameScripts::Game {
class TalkBox;
}

namespace GameScripts::UI {

class GeneralEventItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> eventName, desc, affect;
  eng::Ref<eng::ui::Image> iconBg, icon;
  eng::Ref<eng::GameObject> general;  // the portrait's holder
  // Gain green, loss red (by the row's affectType).
  static const eng::Color AffectColors[2];

  eng::Task<void> Setup(std::string id, std::shared_ptr<Components::LeaderCharactereInfo> character);

  // The portrait's bubble (null before Setup).
  Game::TalkBox* talkBox() const;
  // Builds a card (inactive) under `parent`.
  static GeneralEventItem* Create(eng::GameObject* parent, const std::string& name, bool mainRole);
};

}  // namespace GameScripts::UI
