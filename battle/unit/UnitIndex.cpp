#include "battle/unit/UnitIndex.h"

#include <algorithm>
#include <cstdint>

#include "battle/unit/AttackJudgment.h"
#include "battle/unit/Role.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "foundation/Layers.h"

namespace GameScripts::Game::GameUnit::UnitIndex {

namespace {

// Two boxes whose gap is below the sum of the physics shapes' skins (0.01 each) touch there.
constexpr float kSkin = 0.02f;

struct Entry {
  float cx;
  eng::Rect box;
  long id;
  Role* role;
};

struct Index {
  std::vector<Role*> units;
  std::vector<Entry> table;
  std::vector<Entry> slaves;  // the hit boxes on the stunned units' layer (few), in creation order
  float maxHalfW = 0;
  uint32_t layers = 0;  // the layers the enabled hit boxes lie on
  long builtAt = -1;
};

Index& I() {
  static Index i;
  return i;
}

void Build(Index& ix) {
  ix.table.clear();
  ix.slaves.clear();
  ix.maxHalfW = 0;
  ix.layers = 0;
  for (Role* r : ix.units) {
    auto* hb = r->attackJudgment ? r->attackJudgment->hitBox : nullptr;
    if (!hb || !hb->isActiveAndEnabled()) continue;
    int layer = hb->gameObject()->layer;
    if (layer >= 0 && layer < 32) ix.layers |= 1u << layer;
    if (layer != Layers::HIT_BOX_INT && layer != Layers::SLAVE_BOX_INT) continue;
    eng::Rect b = hb->bounds();
    if (b.w <= 0 && b.h <= 0) continue;
    if (layer == Layers::SLAVE_BOX_INT) {
      ix.slaves.push_back({b.x + b.w / 2, b, hb->id(), r});
      continue;
    }
    ix.table.push_back({b.x + b.w / 2, b, hb->id(), r});
    ix.maxHalfW = std::max(ix.maxHalfW, b.w / 2);
  }
  std::sort(ix.table.begin(), ix.table.end(), [](const Entry& a, const Entry& b) { return a.cx < b.cx; });
  std::sort(ix.slaves.begin(), ix.slaves.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  ix.builtAt = eng::Time::frameCount();
}

}  // namespace

void Add(Role* role) {
  if (role) I().units.push_back(role);
  I().builtAt = -1;
}

void Remove(Role* role) {
  auto& u = I().units;
  auto it = std::find(u.begin(), u.end(), role);
  if (it != u.end()) {
    *it = u.back();
    u.pop_back();
  }
  I().builtAt = -1;
}

void Invalidate() { I().builtAt = -1; }

bool AnyHitBoxOn(int layer) {
  auto& ix = I();
  if (ix.builtAt != eng::Time::frameCount()) Build(ix);
  return layer >= 0 && layer < 32 && (ix.layers & (1u << layer));
}

namespace {
bool Touch(const eng::Rect& a, const eng::Rect& b) {
  return !(b.x >= a.xMax() + kSkin || a.x >= b.xMax() + kSkin || b.y >= a.yMax() + kSkin || a.y >= b.yMax() + kSkin);
}
}  // namespace

void StunnedIn(eng::Rect rect, std::vector<eng::Collider2D*>& out) {
  out.clear();
  auto& ix = I();
  if (ix.builtAt != eng::Time::frameCount()) Build(ix);
  for (const Entry& e : ix.slaves)
    if (Touch(rect, e.box)) out.push_back(e.role->attackJudgment->hitBox);
}

void EnemiesIn(eng::Rect rect, int camp, std::vector<Role*>& out) {
  out.clear();
  auto& ix = I();
  if (ix.builtAt != eng::Time::frameCount()) Build(ix);
  float lo = rect.x - ix.maxHalfW - kSkin, hi = rect.xMax() + ix.maxHalfW + kSkin;
  auto it = std::lower_bound(ix.table.begin(), ix.table.end(), lo, [](const Entry& e, float v) { return e.cx < v; });
  thread_local std::vector<const Entry*> hits;
  hits.clear();
  for (; it != ix.table.end() && it->cx <= hi; ++it) {
    if (!Touch(rect, it->box)) continue;
    if (it->role->Camp() == camp) continue;
    hits.push_back(&*it);
  }
  std::sort(hits.begin(), hits.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
  for (const Entry* e : hits) out.push_back(e->role);
}

}  // namespace GameScripts::Game::GameUnit::UnitIndex
