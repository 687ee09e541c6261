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
  eng::Vec3 to = p + eng::Vec3{eng::Random::Range(-1.f, 1.f), 0.5f, 0};
  eng::Color c1{eng::Random::Range(0.5f, 1.f), eng::Random::Range(0.5f, 1.f), eng::Random::Range(0.5f, 1.f), 0.7f};
  textMesh->color = c1;
  eng::Color c2{eng::Random::Range(0.f, c1.r), eng::Random::Range(0.f, c1.g), eng::Random::Range(0.f, c1.b), 0.7f};
  // A crowd shows hundreds of these at once: one tween drives both the drift and the tint, with
  // the values a move tween and a colour tween of the same length would give (each starts from
  // what it finds at its first step, the colour only while the text is there).
  eng::Ref<eng::TextMesh> text(textMesh);
  eng::DoFloat([] { return 0.f; },
               [go, text, to, c2, begun = false, fromPos = eng::Vec3{}, fromColor = eng::Color{}](float e) mutable {
                 eng::TextMesh* tm = text.get();
                 if (!begun) {
                   begun = true;
                   fromPos = go->transform().position();
                   if (tm) fromColor = tm->color;
                 }
                 go->transform().setPosition(eng::Vec3::Lerp(fromPos, to, e));
                 if (tm) tm->color = eng::Color::Lerp(fromColor, c2, e);
               },
               1.f, duration, go);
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
