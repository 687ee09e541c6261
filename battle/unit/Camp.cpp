#include "battle/unit/Camp.h"

#include "engine/core/Random.h"

namespace GameScripts::Game::GameUnit {

std::array<eng::Color, 10> Camp::colors{};

void Camp::Setup(int value) {
  camp.SetValue(value);
  if (gameObject()) gameObject()->SetActive(true);
}

void Camp::Reset() {
  for (auto& c : colors)
    c = eng::Color::Rgb((uint8_t)eng::Random::Range(0, 255), (uint8_t)eng::Random::Range(0, 255),
                        (uint8_t)eng::Random::Range(0, 255), 255);
}

}  // namespace GameScripts::Game::GameUnit
