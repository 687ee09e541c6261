// What the battle heads-up display takes from the camp's widgets, which live in a module above it.
// The camp fills these when it registers; without it the display uses its own plain fallbacks.
//
// ChestWidget: the chest of one quality that a heads-up chest counter copies for every chest it
// opens. SetupTreasures() rolls, stores and announces the chest's rewards; Open(sprite) plays the
// opening with the rewards and destroys the widget at the end (true when seen).
// chestTemplate: the engine template the counters make their chest widget from.
//
// ArmyCard: the squad card of a reinforcement button. makeArmyCard builds one under `parent` for a
// squad (face +1 right, -1 left, the camp) and answers its object; onSoldierSent tells it one more
// soldier went out. Without it the button shows its own small card.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace eng {
struct Sprite;
}
namespace eng::ui {
class Image;
}
namespace GameScripts::UI::Components {
class ArmyCharacterInfo;
}

namespace GameScripts::UI::GameUIComp {

class ChestWidget : public eng::Component {
 public:
  int quality = 0;
  eng::Ref<eng::ui::Image> icon;
  eng::Ref<eng::GameObject> assetRoot;  // where the rewards are laid out
  eng::Ref<eng::GameObject> aniRoot;    // where the chest opens
  virtual void SetupTreasures() = 0;
  virtual eng::Task<bool> Open(std::shared_ptr<eng::Sprite> openedSprite) = 0;
};

struct HudSeams {
  static inline std::string chestTemplate = "treasureItemTemplate";
  static inline std::function<eng::GameObject*(eng::GameObject* parent, Components::ArmyCharacterInfo* info, int face,
                                               int camp)>
      makeArmyCard;
  static inline std::function<void(eng::GameObject* card)> onSoldierSent;
};

}  // namespace GameScripts::UI::GameUIComp
