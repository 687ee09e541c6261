// HitText: the pooled floating damage number. Show sets the text, drifts it up by 0.5 and sideways
// by up to 1 over `duration`, and fades its colour from a random light tint to a darker one. The
// copy returns to the pool through its template's automatic recycling.
// AttackEffect: the oriented strike effect of the normal attack (particle and/or frame player;
// each may be absent), placed by the unit's facing.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {
class TextMesh;
class ParticleSystem;
}  // namespace eng
namespace GameScripts {
class SpriteFramePlayer;
}

namespace GameScripts::Game::GameUnit {

class HitText : public eng::Component {
 public:
  eng::TextMesh* textMesh = nullptr;
  float duration = 0.8f;
  void Show(const std::string& value);
};

class AttackEffect : public eng::Component {
 public:
  eng::ParticleSystem* particle = nullptr;
  SpriteFramePlayer* frameplayer = nullptr;
  eng::Vec3 rightRotation, rightPosition, leftRotation, leftPosition;
  // face: 1 right, -1 left.
  void Show(int face);
};

}  // namespace GameScripts::Game::GameUnit
