// Camp: the side marker of a unit (0 = the player's side, any other value an enemy side). The camp
// is a reactive cell so readers may follow a capture. Reset() refills the table of ten random camp
// colours (called once by a battle scene; nothing reads it).
#pragma once
#include <array>

#include "engine/core/Object.h"
#include "engine/rx/ReactiveProperty.h"

namespace GameScripts::Game::GameUnit {

class Camp : public eng::Component {
 public:
  eng::ReactiveProperty<int> camp{0};
  static std::array<eng::Color, 10> colors;

  // Sets the camp and activates the marker's object.
  void Setup(int value);
  int Value() const { return camp.Value(); }
  static void Reset();
};

}  // namespace GameScripts::Game::GameUnit
