/*
 * Stores a unit's side, reports the change to UnitIndex and tints the ring green for camp 0, red
 * otherwise.
 */
#include "battle/unit/Camp.h"

#include "battle/unit/UnitIndex.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace GameScripts::Game::GameUnit {

std::array<eng::Color, 10> Camp::colors{};

void Camp::Setup(int value) {
  camp.SetValue(value);
  // Comes after the new value is stored, so whoever reacts reads the new side.
  UnitIndex::CampsChanged();
  if (ring) ring->color = value == 0 ? eng::Color::Rgb(0x7C, 0xE0, 0x6A, 0xD8) : eng::Color::Rgb(0xF0, 0x5A, 0x48, 0xD8);
  if (gameObject()) gameObject()->SetActive(true);
}

void Camp::Reset() {
  for (auto& c : colors)
    c = eng::Color::Rgb((uint8_t)eng::Random::Range(0, 255), (uint8_t)eng::Random::Range(0, 255),
                        (uint8_t)eng::Random::Range(0, 255), 255);
}

}  // namespace GameScripts::Game::GameUnit
