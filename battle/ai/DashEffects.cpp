// The dash effects of the AI: the dash light (a streak carried on the look's effect mount while a
// unit dashes) and the dash hit (a burst whose strike box hits as a crit on the frame after it
// appears). Both are pooled engine templates named by the game configuration.
#include "battle/ai/AIActions.h"
#include "battle/unit/AttackJudgment.h"
#include "engine/core/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameConfig.h"
#include "foundation/Layers.h"
#include "foundation/ObjectPool.h"

namespace StateMachine::Actions::AI {

void RegisterDashEffects() {
  const auto& cfg = GameScripts::Config::GameConfig::Instance();
  if (!eng::Templates::Has(cfg.dashLight))
    eng::Templates::Register(cfg.dashLight, [](eng::GameObject* parent) {
      auto* go = eng::GameObject::Create("dashLight", parent);
      auto* sr = go->AddComponent<eng::SpriteRenderer>();
      sr->sprite = eng::Assets::LoadSprite("battle/fx/dash_light.svg", 100, 0.9f, 0.5f);
      sr->sortingLayerName = "Default";
      sr->sortingOrder = 50;
      return go;
    });
  if (!eng::Templates::Has(cfg.dashHit))
    eng::Templates::Register(cfg.dashHit, [](eng::GameObject* parent) {
      auto* go = eng::GameObject::Create("dashHit", parent);
      auto* sr = go->AddComponent<eng::SpriteRenderer>();
      sr->sprite = eng::Assets::LoadSprite("battle/fx/dash_hit.svg", 90);
      sr->sortingOrder = 60;
      auto* boxGo = eng::GameObject::Create("attackBox", go);
      boxGo->layer = GameScripts::Layers::ATTACK_BOX_INT;
      auto* box = boxGo->AddComponent<eng::BoxCollider2D>();
      box->size = {2.4f, 1.6f};
      box->isTrigger = true;
      auto* judge = go->AddComponent<GameScripts::Game::GameUnit::AttackJudgment>();
      judge->attackBox = box;
      auto* rec = go->AddComponent<GameScripts::AutoRecycle>();
      rec->delay = 0.35f;
      return go;
    });
}

}  // namespace StateMachine::Actions::AI
