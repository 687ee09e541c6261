/*
 * Translates between layer names and layer numbers by scanning one constant table, in either
 * direction. The rows take their values from the constants of Layers, so a layer added to the
 * class is found by these lookups only once it has a row here too.
 */
#include "foundation/Layers.h"

#include <cstring>

namespace GameScripts {
namespace {
struct Row {
  const char* name;
  int number;
};
constexpr Row kRows[] = {
    {Layers::DEFAULT, Layers::DEFAULT_INT},         {Layers::TRANSPARENT_FX, Layers::TRANSPARENT_FX_INT},
    {Layers::IGNORE_RAYCAST, Layers::IGNORE_RAYCAST_INT}, {Layers::WATER, Layers::WATER_INT},
    {Layers::UI, Layers::UI_INT},                   {Layers::ATTACK_BOX, Layers::ATTACK_BOX_INT},
    {Layers::HIT_BOX, Layers::HIT_BOX_INT},         {Layers::DETECT_BOX, Layers::DETECT_BOX_INT},
    {Layers::SLAVE_BOX, Layers::SLAVE_BOX_INT},     {Layers::OBSTACLE, Layers::OBSTACLE_INT},
    {Layers::UITRIGGER, Layers::UITRIGGER_INT},     {Layers::COLLIDER_BUTTON, Layers::COLLIDER_BUTTON_INT},
};
}  // namespace

int Layers::NameToLayer(const char* name) {
  if (!name) return -1;
  for (auto& r : kRows)
    if (std::strcmp(r.name, name) == 0) return r.number;
  return -1;
}

const char* Layers::LayerToName(int layer) {
  // A number without a row, such as 3, ends in the empty string, so callers never get null.
  for (auto& r : kRows)
    if (r.number == layer) return r.name;
  return "";
}

}  // namespace GameScripts
