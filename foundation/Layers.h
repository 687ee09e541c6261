// Physics layers: name, number, mask and a contact filter that selects exactly that layer.
#pragma once
#include <cstdint>

namespace GameScripts {

// Filter of a 2D overlap query: layer-mask filtering on, every other filtering option off.
struct ContactFilter2D {
  bool useLayerMask = false;
  uint32_t layerMask = 0xFFFFFFFFu;
  bool useTriggers = false;
  bool useDepth = false;
  bool useNormalAngle = false;
  bool useOutsideDepth = false;
  bool useOutsideNormalAngle = false;
  constexpr bool Accepts(int layer) const { return !useLayerMask || ((layerMask >> layer) & 1u); }
  static constexpr ContactFilter2D ForMask(uint32_t mask) {
    ContactFilter2D f;
    f.useLayerMask = true;
    f.layerMask = mask;
    return f;
  }
};

class Layers {
 public:
#define GAME_LAYER(ID, NAME, NUM)                                              \
  static constexpr const char* ID = NAME;                                     \
  static constexpr int ID##_INT = NUM;                                        \
  static constexpr uint32_t ID##_MASK = 1u << NUM;                            \
  static constexpr ContactFilter2D ID##_FILTER2D = ContactFilter2D::ForMask(1u << NUM);
  GAME_LAYER(DEFAULT, "Default", 0)
  GAME_LAYER(TRANSPARENT_FX, "TransparentFX", 1)
  GAME_LAYER(IGNORE_RAYCAST, "Ignore Raycast", 2)
  GAME_LAYER(WATER, "Water", 4)
  GAME_LAYER(UI, "UI", 5)
  GAME_LAYER(ATTACK_BOX, "AttackBox", 8)
  GAME_LAYER(HIT_BOX, "HitBox", 9)
  GAME_LAYER(DETECT_BOX, "DetectBox", 10)
  GAME_LAYER(SLAVE_BOX, "SlaveBox", 11)
  GAME_LAYER(OBSTACLE, "Obstacle", 12)
  GAME_LAYER(UITRIGGER, "UITrigger", 13)
  GAME_LAYER(COLLIDER_BUTTON, "ColliderButton", 14)
#undef GAME_LAYER

  // The number of a layer name, -1 for an unknown name.
  static int NameToLayer(const char* name);
  static const char* LayerToName(int layer);  // "" for an unused number
};

}  // namespace GameScripts
