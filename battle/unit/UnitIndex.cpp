#include "battle/unit/UnitIndex.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "battle/unit/AttackJudgment.h"
#include "battle/unit/Camp.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "engine/core/Object.h"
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
  // Stunned boxes only: what the capture detector asks of them.
  Camp* camp = nullptr;
  RoleController* controller = nullptr;
};

// A unit's Camp below its hit box's object and its controller above it, looked up once for that box.
struct Looks {
  const eng::Collider2D* box = nullptr;
  Camp* camp = nullptr;
  RoleController* controller = nullptr;
};

// The seen hit boxes of one camp (as the camps stood when the table was built), sorted by x.
struct CampTable {
  int camp;
  std::vector<Entry> entries;
};

struct Index {
  std::vector<Role*> units;
  std::vector<CampTable> camps;  // few: one a side
  std::vector<Entry> slaves;  // the hit boxes on the stunned units' layer (few), in creation order
  // Their least left and bottom edges and greatest right and top ones: a box clear of that span
  // (by the same test as each box) touches none of them.
  float slavesX0 = 0, slavesY0 = 0, slavesX1 = 0, slavesY1 = 0;
  std::unordered_map<const Role*, Looks> looks;  // of the units that were stunned
  float maxHalfW = 0;
  uint32_t layers = 0;  // the layers the enabled hit boxes lie on
  std::vector<Role*> rest;  // Build's scratch: the units not in a camp table this time
  long builtAt = -1;
  long campsAt = -1;  // the camp generation the tables were sorted by
};

// Bumped whenever a unit's camp may have changed (a capture, a unit's set-up).
long campGeneration = 0;

Index& I() {
  static Index i;
  return i;
}

std::vector<Entry>& TableOf(Index& ix, int camp) {
  for (auto& t : ix.camps)
    if (t.camp == camp) return t.entries;
  ix.camps.push_back({camp, {}});
  return ix.camps.back().entries;
}

void Build(Index& ix) {
  for (auto& t : ix.camps) t.entries.clear();
  ix.slaves.clear();
  ix.maxHalfW = 0;
  ix.layers = 0;
  // Only reads here: every unit's parents are checked once for the whole table.
  eng::Transform::ReadScope reading;
  ix.rest.clear();
  for (Role* r : ix.units) {
    auto* hb = r->attackJudgment ? r->attackJudgment->hitBox : nullptr;
    if (!hb || !hb->isActiveAndEnabled()) {
      ix.rest.push_back(r);
      continue;
    }
    int layer = hb->gameObject()->layer;
    if (layer >= 0 && layer < 32) ix.layers |= 1u << layer;
    if (layer != Layers::HIT_BOX_INT && layer != Layers::SLAVE_BOX_INT) {
      ix.rest.push_back(r);
      continue;
    }
    eng::Rect b = hb->bounds();
    if (b.w <= 0 && b.h <= 0) {
      ix.rest.push_back(r);
      continue;
    }
    if (layer == Layers::SLAVE_BOX_INT) {
      ix.rest.push_back(r);
      Looks& l = ix.looks[r];
      if (l.box != hb) {
        l.box = hb;
        l.camp = hb->gameObject()->GetComponentInChildren<Camp>(true);
        l.controller = hb->gameObject()->GetComponentInParent<RoleController>();
      }
      ix.slaves.push_back({b.x + b.w / 2, b, hb->id(), r, l.camp, l.controller});
      continue;
    }
    TableOf(ix, r->Camp()).push_back({b.x + b.w / 2, b, hb->id(), r});
    ix.maxHalfW = std::max(ix.maxHalfW, b.w / 2);
  }
  // Units move little from one step to the next and `units` is kept in the order of the last
  // tables, so each table comes out nearly sorted: an insertion sort puts it right in about one
  // pass. (The order among equal centres does not matter: a search answers in creation order.)
  for (auto& t : ix.camps) {
    auto& v = t.entries;
    for (size_t i = 1; i < v.size(); ++i) {
      if (!(v[i].cx < v[i - 1].cx)) continue;
      Entry e = v[i];
      size_t j = i;
      do {
        v[j] = v[j - 1];
        --j;
      } while (j > 0 && e.cx < v[j - 1].cx);
      v[j] = e;
    }
  }
  // The next table is built from the units in this order: the tables' units first, then the rest.
  size_t placed = ix.rest.size();
  for (const auto& t : ix.camps) placed += t.entries.size();
  if (placed == ix.units.size()) {
    size_t n = 0;
    for (const auto& t : ix.camps)
      for (const Entry& e : t.entries) ix.units[n++] = e.role;
    for (Role* r : ix.rest) ix.units[n++] = r;
  }
  std::sort(ix.slaves.begin(), ix.slaves.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  if (!ix.slaves.empty()) {
    const eng::Rect& f = ix.slaves[0].box;
    ix.slavesX0 = f.x, ix.slavesY0 = f.y, ix.slavesX1 = f.xMax(), ix.slavesY1 = f.yMax();
    for (const Entry& e : ix.slaves) {
      ix.slavesX0 = std::min(ix.slavesX0, e.box.x), ix.slavesY0 = std::min(ix.slavesY0, e.box.y);
      ix.slavesX1 = std::max(ix.slavesX1, e.box.xMax()), ix.slavesY1 = std::max(ix.slavesY1, e.box.yMax());
    }
  }
  ix.builtAt = eng::Time::frameCount();
  ix.campsAt = campGeneration;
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
  I().looks.erase(role);
  I().builtAt = -1;
}

void Invalidate() { I().builtAt = -1; }

void CampsChanged() { ++campGeneration; }

bool AnyHitBoxOn(int layer) {
  auto& ix = I();
  if (ix.builtAt != eng::Time::frameCount()) Build(ix);
  return layer >= 0 && layer < 32 && (ix.layers & (1u << layer));
}

namespace {
bool Touch(const eng::Rect& a, const eng::Rect& b) {
  return !(b.x >= a.xMax() + kSkin || a.x >= b.xMax() + kSkin || b.y >= a.yMax() + kSkin || a.y >= b.yMax() + kSkin);
}
// Touch(a, b) for a b with those edges: false here means false for every stunned box.
bool MayTouchSlaves(const Index& ix, const eng::Rect& a) {
  return !ix.slaves.empty() && !(ix.slavesX0 >= a.xMax() + kSkin || a.x >= ix.slavesX1 + kSkin ||
                                 ix.slavesY0 >= a.yMax() + kSkin || a.y >= ix.slavesY1 + kSkin);
}
}  // namespace

void StunnedIn(eng::Rect rect, std::vector<eng::Collider2D*>& out) {
  out.clear();
  auto& ix = I();
  if (ix.builtAt != eng::Time::frameCount()) Build(ix);
  if (!MayTouchSlaves(ix, rect)) return;
  for (const Entry& e : ix.slaves)
    if (Touch(rect, e.box)) out.push_back(e.role->attackJudgment->hitBox);
}

void StunnedIn(eng::Rect rect, std::vector<Stunned>& out) {
  out.clear();
  auto& ix = I();
  if (ix.builtAt != eng::Time::frameCount()) Build(ix);
  if (!MayTouchSlaves(ix, rect)) return;
  for (const Entry& e : ix.slaves)
    if (Touch(rect, e.box)) out.push_back({e.role->attackJudgment->hitBox, e.camp, e.controller});
}

void EnemiesIn(eng::Rect rect, int camp, std::vector<Role*>& out) {
  out.clear();
  auto& ix = I();
  if (ix.builtAt != eng::Time::frameCount()) Build(ix);
  float lo = rect.x - ix.maxHalfW - kSkin, hi = rect.xMax() + ix.maxHalfW + kSkin;
  // While no camp changed since the tables were built, a unit's own table holds no enemy of it;
  // after a capture every table is asked, and each unit's side as it is now decides.
  bool sorted = ix.campsAt == campGeneration;
  thread_local std::vector<const Entry*> hits;
  hits.clear();
  for (const auto& t : ix.camps) {
    if (sorted && t.camp == camp) continue;
    auto it = std::lower_bound(t.entries.begin(), t.entries.end(), lo,
                               [](const Entry& e, float v) { return e.cx < v; });
    for (; it != t.entries.end() && it->cx <= hi; ++it) {
      if (!Touch(rect, it->box)) continue;
      if (!sorted && it->role->Camp() == camp) continue;
      hits.push_back(&*it);
    }
  }
  std::sort(hits.begin(), hits.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
  for (const Entry* e : hits) out.push_back(e->role);
}

}  // namespace GameScripts::Game::GameUnit::UnitIndex
