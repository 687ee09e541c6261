// HpBar: the hit-point bar over a unit. Its sprite is drawn sliced; its width is
// hp / maxHp x the full width, and it shows exactly while 0 < hp < maxHp (hidden at full health and
// at 0). Init subscribes to both stats; on the maximum it first clears every handler, which is why
// the unit calls HpBar.Init before BattleComp.Init (the combat body's own maximum handler must
// survive).
#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "foundation/PropertyController.h"

namespace eng {
class SpriteRenderer;
}

namespace GameScripts::Game::GameUnit {

class HpBar : public eng::Component {
 public:
  eng::SpriteRenderer* bar = nullptr;
  float origin = 0;  // full width of the bar

  void Init(std::shared_ptr<PropertyControllerInt> hp, std::shared_ptr<PropertyControllerInt> maxHp, eng::Color color);
  void SetBar(int hp, int maxHp);
  void ChangeColor(eng::Color color);
  bool Shown() const;
  eng::Color CurrentColor() const;

  static constexpr eng::Color Green() { return {0.25f, 0.85f, 0.3f, 1}; }
  static constexpr eng::Color Red() { return {0.9f, 0.2f, 0.18f, 1}; }

 private:
  std::weak_ptr<PropertyControllerInt> hp_, maxHp_;
  bool inited_ = false;
  float left_ = 0;
};

}  // namespace GameScripts::Game::GameUnit
