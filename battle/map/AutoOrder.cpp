/*
 * Sorts sprites by height, slides background layers along with a reference object, scatters
 * template copies and moves drifting scenery until it expires. The components share no state; each
 * works from its own engine callbacks, and a Start, where there is one, sets the first order or
 * spawn time.
 */
#include "battle/map/AutoOrder.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/tools/ArrayTools.h"
#include "foundation/tools/ObjectTools.h"

namespace GameScripts::Game {

// The floor comes before the sign change: y 1.234 gives -123, y -0.005 gives 1.
int AutoOrder::OrderFor(float worldY) { return -(int)std::floor(worldY * 100.f); }

void AutoOrder::ReOrder() {
  eng::GameObject* t = target ? target.get() : gameObject();
  SetOrder(OrderFor(t->transform().position().y));
}

void AutoOrder::SetOrder(int order) {
  if (auto* r = ren.get()) r->sortingOrder = order;
  if (auto* g = group.get()) g->sortingOrder = order;
}

void AutoOrder::Start() {
  ReOrder();
  if (isStatic) setEnabled(false);
}

void AutoOrder::Update() { ReOrder(); }

void ScrollLayer::LateUpdate() {
  auto* rel = relateTrans.get();
  if (!rel) return;
  float x = rel->transform().localPosition.x;
  for (auto& l : layers) {
    auto* sr = l.render.get();
    if (!sr) continue;
    // Dividing by the scale gives the unscaled width, and the 1e-6 minimum prevents a division by
    // zero. With x 4, ratio 0.5 and width 10 the layer lands at 2 - 2.5 = -0.5.
    float w = sr->sprite ? sr->WorldBounds().w / std::max(1e-6f, std::fabs(sr->transform().lossyScale().x)) : 0.f;
    sr->transform().localPosition.x = x * l.ratio - 0.5f * w * l.ratio;
  }
}

int ObjectSpawner::Generate() {
  int lo = generateRangePerCount.x, hi = generateRangePerCount.y;
  int count = eng::Random::Range(lo, hi);
  auto shuffled = Tools::ArrayTools::Shuffle(areas);
  // Never more copies than areas: each copy takes one shuffled area.
  count = std::min(count, (int)shuffled.size());
  int made = 0;
  for (int i = 0; i < count; ++i) {
    auto* go = eng::Templates::Instantiate(spawnTemplate, gameObject());
    if (!go) break;
    eng::Vec2 p = Tools::ObjectTools::RandomPosInRectArea(shuffled[(size_t)i]);
    go->transform().localPosition = {p.x, p.y, 0};
    ++made;
  }
  return made;
}

void SceneryDrift::Update() {
  float dt = eng::Time::deltaTime();
  _age += dt;
  transform().localPosition.x += velocity.x * dt;
  transform().localPosition.y += velocity.y * dt;
  if (_age >= life) eng::GameObject::Destroy(gameObject());
}

void ObjectSpawner::Start() { _next = eng::Time::time() + interval; }

void ObjectSpawner::Update() {
  if (eng::Time::time() < _next) return;
  // Counting from now, not from the missed due time, gives one batch after a long frame instead of
  // several.
  _next = eng::Time::time() + interval;
  Generate();
}

}  // namespace GameScripts::Game
