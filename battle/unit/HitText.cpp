#include "battle/unit/HitText.h"

#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Font.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "foundation/components/FramePlayers.h"

namespace GameScripts::Game::GameUnit {

void HitText::Show(const std::string& value) {
  if (!textMesh) return;
  textMesh->text = value;
  eng::GameObject* go = gameObject();
  eng::Vec3 p = go->transform().position();
  eng::DoMove(go, p + eng::Vec3{eng::Random::Range(-1.f, 1.f), 0.5f, 0}, duration);
  eng::Color c1{eng::Random::Range(0.5f, 1.f), eng::Random::Range(0.5f, 1.f), eng::Random::Range(0.5f, 1.f), 0.7f};
  textMesh->color = c1;
  eng::Color c2{eng::Random::Range(0.f, c1.r), eng::Random::Range(0.f, c1.g), eng::Random::Range(0.f, c1.b), 0.7f};
  eng::DoColor(textMesh, c2, duration);
}

void AttackEffect::Show(int face) {
  if (particle) {
    particle->Restart(true);
    auto& t = particle->gameObject()->transform();
    bool right = face == 1;
    eng::Vec3 rot = right ? rightRotation : leftRotation;
    t.localRotation = rot.z;
    t.localPosition = right ? rightPosition : leftPosition;
    if (rot.y != 0) t.localScale.x = std::abs(t.localScale.x) * (std::abs(rot.y) > 90 ? -1.f : 1.f);
  }
  if (frameplayer) frameplayer->Restart(frameplayer->data);
}

}  // namespace GameScripts::Game::GameUnit
