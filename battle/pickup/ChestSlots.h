// The heads-up chest row as the world chest sees it: one slot per chest quality with a count of
// chests held and a flying arrival. The battle's heads-up screen installs its own; until it does
// (and in test scenes) the battle sandbox installs a stand-in. With none installed a chest only
// leaves the field.
#pragma once

namespace eng {
class Transform;
}

namespace GameScripts::Game {

class IChestSlots {
 public:
  virtual ~IChestSlots() = default;
  // RealCount + 1 of the slot of that quality.
  virtual void AddRealCount(int quality) = 0;
  // Flies a chest icon from `from` into the slot and destroys the object of `from` at once.
  virtual void Increase(int quality, eng::Transform* from) = 0;
};

struct ChestSlots {
  static IChestSlots* current;
};

}  // namespace GameScripts::Game
