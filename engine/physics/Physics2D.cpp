#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// Box2D times the phases of every step, and of every island it solves (one per moving body in a
// battle: units touch only through triggers), for its profile report: a gettimeofday call for each,
// several hundred a frame. Nothing here reads that report. The library calls its timer through its
// procedure linkage table, so these definitions stand in for its own and the timing goes.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }

namespace eng {

namespace {

struct Pair {
  long a = 0, b = 0;  // collider ids, a < b
  bool trigger = false;
  bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

struct TouchNow {
  Pair key;
  Collider2D* ca = nullptr;
  Collider2D* cb = nullptr;
  Vec2 normalAB;  // from a towards b
  Vec2 points[b2_maxManifoldPoints];
  int pointCount = 0;
  Vec2 velA, velB;
};

class LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
};

// What a lone parked shape's mass (density 1) comes from: its kind, its points and skin, and whether
// the body turns. Every byte is set, so keys compare by their bits.
struct MassKey {
  float v[2 * b2_maxPolygonVertices + 1];
  int32_t count;
  int32_t flags;
};

struct State {
  b2World* world = nullptr;  // lives as long as the process
  LayerFilter filter;
  std::vector<Collider2D*> colliders;  // enabled on active objects, by id
  // What the sync walks: by id, the colliders that are not query-only (as of the last sync, for
  // those whose flag changed since). The query-only ones wait in `asking`, which no sync walks;
  // those whose flag changed since the last sync are in `flipped`, and change lists at the next.
  std::vector<Collider2D*> syncing;
  std::vector<Collider2D*> asking;     // by id too
  std::vector<Collider2D*> flipped;    // by id too
  std::vector<Collider2D*> parked;     // the parked triggers (Collider2D::parked_), by id
  std::vector<Rigidbody2D*> bodies;    // enabled, by seq
  std::unordered_map<long, Collider2D*> live;
  std::vector<Pair> touching;          // sorted
  std::string layerNames[kPhysicsLayerCount];
  uint32_t matrix[kPhysicsLayerCount];
  bool dirty = true;
  long syncedFrame = -1;
  bool autoSim = true;
  bool hooked = false;
  long removals = 0;  // bumps whenever a collider leaves, so callbacks can skip liveness checks
  uint32_t parkLayers = 0;             // layers a new trigger is parked on (see ParkLayers)
  unsigned long long fixtureSeq = 0;   // the last Collider2D::fixtureSeq_ given
  // A body of a world of its own that never steps, for working out masses with parked shapes.
  b2World* massWorld = nullptr;
  b2Body* massBody = nullptr;
  static constexpr int kMassMemo = 16;  // the last lone shapes' masses, in a ring
  struct MassMemo {
    MassKey key;
    b2MassData md;
  } massMemo[kMassMemo];
  int massMemoCount = 0, massMemoNext = 0;
  State() {
    layerNames[0] = "Default";
    for (auto& m : matrix) m = kAllLayers;
  }
};

State* gState = nullptr;  // lives as long as the process

State& MakeState() {
  gState = new State();
  gState->world = new b2World(b2Vec2(0, -9.81f));
  gState->world->SetContactFilter(&gState->filter);
  return *gState;
}

// Asked many times a frame (once per collider in a sync): a plain pointer test.
inline State& S() { return gState ? *gState : MakeState(); }

// Asked for every pair the broad phase finds. A fixture carries its collider's layer in its filter
// data (set at each sync, which always runs just before the step), so the answer needs no object.
bool LayerFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  if (!physics_detail::FromFixture(fa) || !physics_detail::FromFixture(fb)) return false;
  const int la = fa->GetFilterData().groupIndex, lb = fb->GetFilterData().groupIndex;
  return (S().matrix[la] >> lb) & 1u;
}

// The layers whose triggers are parked: taken in order, each that meets neither itself nor any
// layer taken before it. No two parked triggers can then ever touch, so only their pairs with
// fixtures need looking for.
uint32_t ParkLayers(const uint32_t* matrix) {
  uint32_t set = 0;
  for (int l = 0; l < kPhysicsLayerCount; ++l)
    if (!(matrix[l] & (set | (1u << l)))) set |= 1u << l;
  return set;
}

// A parked shape's box at its body's present pose, skin included: for a body that is not turned
// (nearly all of them) its box in the body's frame moved along, else Box2D's own. Only ever used to
// set shapes apart before the exact test, with a margin far above the rounding between the two.
[[gnu::noinline]] b2AABB TurnedParkedBox(const physics_detail::ParkedShape& p) {
  b2AABB box;
  p.shape().ComputeAABB(&box, p.body->GetTransform(), 0);
  return box;
}
inline b2AABB ParkedBox(const physics_detail::ParkedShape& p) {
  const b2Transform& xf = p.body->GetTransform();
  if (!(xf.q.s == 0 && xf.q.c == 1)) return TurnedParkedBox(p);
  b2AABB box;
  box.lowerBound = p.local.lowerBound + xf.p;
  box.upperBound = p.local.upperBound + xf.p;
  return box;
}

// Whether two boxes come within `margin` of each other.
bool Near(const b2AABB& a, const b2AABB& b, float margin) {
  return !(a.lowerBound.x - b.upperBound.x > margin || b.lowerBound.x - a.upperBound.x > margin ||
           a.lowerBound.y - b.upperBound.y > margin || b.lowerBound.y - a.upperBound.y > margin);
}

b2Filter LayerData(int layer) {
  b2Filter f;
  f.groupIndex = (int16)layer;
  return f;
}

void EnsureHook() {
  auto& s = S();
  if (s.hooked) return;
  s.hooked = true;
  App::AddHook(Phase::Physics, [] {
    if (!S().autoSim) return;
    float dt = Time::deltaTime();
    if (dt > 0) Physics2D::Simulate(dt);
  });
}

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

bool Alive(long id, const Collider2D* c) {
  auto& s = S();
  auto it = s.live.find(id);
  return it != s.live.end() && it->second == c;
}

enum class Ev { Enter, Stay, Exit };

PhysicsListener2D* ListenerOf(Component* c) {
  auto& k = c->physicsListener_;
  if (!k.known) {
    k.as = dynamic_cast<PhysicsListener2D*>(c);
    k.known = true;
  }
  return static_cast<PhysicsListener2D*>(k.as);
}

// The objects whose components hear a collider's contacts: its own and, for a child hit box riding
// on another object's rigidbody, that object too.
int Targets(Collider2D* self, GameObject* out[2]) {
  out[0] = self->gameObject();
  out[1] = self->rb_ && self->rb_->gameObject() != out[0] ? self->rb_->gameObject() : nullptr;
  return out[1] ? 2 : 1;
}

bool HasListener(Collider2D* c) {
  GameObject* targets[2];
  int n = Targets(c, targets);
  for (int i = 0; i < n; ++i)
    for (auto& comp : targets[i]->components())
      if (ListenerOf(comp.get())) return true;
  return false;
}

void Deliver(Collider2D* self, Collider2D* other, bool trigger, Ev ev, const Collision2D* col) {
  auto& s = S();
  long sid = self->id();
  long gen = s.removals;
  GameObject* targets[2];
  int n = Targets(self, targets);
  std::vector<std::shared_ptr<Component>> listeners;  // held: a callback may destroy any of them
  for (int i = 0; i < n; ++i) {
    GameObject* go = targets[i];
    listeners.clear();
    for (auto& c : go->components())
      if (ListenerOf(c.get())) listeners.push_back(c);
    for (auto& c : listeners) {
      if (s.removals != gen) {
        if (!Alive(sid, self)) return;
        gen = s.removals;
      }
      if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
      auto* l = ListenerOf(c.get());
      try {
        if (trigger) {
          if (ev == Ev::Enter) l->OnTriggerEnter2D(other);
          else if (ev == Ev::Stay) l->OnTriggerStay2D(other);
          else l->OnTriggerExit2D(other);
        } else {
          if (ev == Ev::Enter) l->OnCollisionEnter2D(*col);
          else if (ev == Ev::Stay) l->OnCollisionStay2D(*col);
          else l->OnCollisionExit2D(*col);
        }
      } catch (const std::exception& e) {
        Log::Error(std::string("exception in a physics callback of ") + go->name + ": " + e.what());
      }
    }
  }
}

Collision2D MakeCollision(Collider2D* own, Collider2D* other, Vec2 normal, const Vec2* pts, int count, Vec2 vOwn,
                          Vec2 vOther) {
  Collision2D c;
  c.collider = other;
  c.ownCollider = own;
  c.rigidbody = other->rb_;
  c.normal = normal;
  c.contacts.assign(pts, pts + count);
  c.relativeVelocity = vOther - vOwn;
  return c;
}

// Both sides hear of a pair, a first. A side without listeners is skipped (nothing is built for it);
// whether b has any is asked after a's callbacks, which may have changed that.
void DeliverPair(Collider2D* a, Collider2D* b, bool trigger, Ev ev, const TouchNow* t) {
  auto& s = S();
  long ida = a->id(), idb = b->id();
  long gen = s.removals;
  auto bothAlive = [&] { return s.removals == gen || (Alive(idb, b) && Alive(ida, a)); };
  if (trigger) {
    if (HasListener(a)) Deliver(a, b, true, ev, nullptr);
    if (bothAlive() && HasListener(b)) Deliver(b, a, true, ev, nullptr);
    return;
  }
  const Vec2* pts = t ? t->points : nullptr;
  int count = t ? t->pointCount : 0;
  Vec2 n = t ? t->normalAB : Vec2{};
  Vec2 va = t ? t->velA : Vec2{}, vb = t ? t->velB : Vec2{};
  if (HasListener(a)) {
    Collision2D ca = MakeCollision(a, b, n, pts, count, va, vb);
    Deliver(a, b, false, ev, &ca);
  }
  if (!bothAlive()) return;
  if (HasListener(b)) {
    Collision2D cb = MakeCollision(b, a, -n, pts, count, vb, va);
    Deliver(b, a, false, ev, &cb);
  }
}

// Body frame of a collider: its rigidbody's pose, or (for its own static body) its translation.
struct Frame {
  Vec2 p;
  float angle = 0;  // radians
};

Vec2 ToLocal(const Frame& f, Vec2 w) {
  Vec2 d = w - f.p;
  float c = std::cos(-f.angle), s = std::sin(-f.angle);
  return {c * d.x - s * d.y, s * d.x + c * d.y};
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The collider's world shape, worked out again only when what it comes from changed.
uint64_t Word(const void* p, int i) {
  uint64_t w;
  std::memcpy(&w, static_cast<const char*>(p) + 8 * i, 8);
  return w;
}

// The rest of Describe, out of line: the check before it stays small (it is asked a few hundred
// times a frame and nearly always answered from the cache).
[[gnu::noinline]] const Collider2D::WorldShapeCache& DescribeAgain(const Collider2D* c, const Transform::Affine& m);

const Collider2D::WorldShapeCache& Describe(const Collider2D* c) {
  auto& k = c->shape_;
  const Transform::Affine& m = c->gameObject()->transform().WorldMatrix();
  // Mostly a box whose matrix, offset and size are all as they were: one compare of their bits.
  static_assert(sizeof(Transform::Affine) == 24 && sizeof(Vec2) == 8);
  if (k.built && !k.circle) {
    const Vec2& size = static_cast<const BoxCollider2D*>(c)->size;
    if (((Word(&k.m, 0) ^ Word(&m, 0)) | (Word(&k.m, 1) ^ Word(&m, 1)) | (Word(&k.m, 2) ^ Word(&m, 2)) |
         (Word(&k.offset, 0) ^ Word(&c->offset, 0)) | (Word(&k.size, 0) ^ Word(&size, 0))) == 0)
      return k;
  }
  return DescribeAgain(c, m);
}

const Collider2D::WorldShapeCache& DescribeAgain(const Collider2D* c, const Transform::Affine& m) {
  auto& k = c->shape_;
  const auto& tr = c->gameObject()->transform();
  const bool box = k.built ? !k.circle : c->shapeKind() == Collider2D::Shape::Box;  // a kind never changes
  Vec2 size = box ? static_cast<const BoxCollider2D*>(c)->size : Vec2{};
  float radius = box ? 0.f : static_cast<const CircleCollider2D*>(c)->radius;
  Vec2 scale = box ? Vec2{} : tr.lossyScale();
  // The same inputs, bit for bit, give the same shape: served from the cache.
  if (!(k.built && SameBits(k.m, m) && SameBits(k.offset, c->offset) && SameBits(k.size, size) &&
        SameBits(k.radius, radius) && SameBits(k.scale, scale))) {
    k.built = true;
    ++k.version;
    k.m = m;
    k.offset = c->offset;
    k.size = size;
    k.radius = radius;
    k.scale = scale;
    k.hasBounds = false;
    k.center = m.Apply(c->offset);
    k.circle = !box;
    if (box) {
      Vec2 u = m.ApplyVector({size.x * 0.5f, 0});
      Vec2 v = m.ApplyVector({0, size.y * 0.5f});
      k.hx = u.Length();
      k.hy = v.Length();
      k.angle = std::atan2(u.y, u.x);
      k.worldRadius = 0;
      k.valid = k.hx > 0.0005f && k.hy > 0.0005f;
    } else {
      k.hx = k.hy = k.angle = 0;
      k.worldRadius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      k.valid = k.worldRadius > 0.0005f;
    }
  }
  return k;
}

template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

// Sleeping. A body that nothing moves (no velocity, no gravity on it, only trigger fixtures, so it
// shares no solver island with another) and whose last step was such a still step too stands at a
// fixed point of the step: the step would write back exactly what it holds. Such a body is put to
// sleep for the step, which spares Box2D its island and its broad-phase update; the positions,
// velocities, contacts and callbacks come out bit for bit as they would awake. Whatever changes a
// body (a teleport, a fixture made, reshaped, refiltered or dropped, a mass, type or rotation
// switch) marks it changed, which keeps it awake for the next step and the one after. A pair of
// sleeping or static bodies is not brought up to date by Box2D, so a static fixture that changes
// marks the bodies around it (their contacts with it and those whose boxes reach it) changed too.

// A body's state changed: a moving body stays awake for the coming steps; a static one is listed
// (when a list is given) for the bodies around it to be woken once the sync is done.
void NoteChange(b2Body* body, std::vector<b2Body*>* staticChanged) {
  if (!body) return;
  if (body->GetType() != b2_staticBody) {
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) rb->changed_ = true;
  } else if (staticChanged) {
    AddOnce(*staticChanged, body);
  }
}

void WakeBody(b2Body* b) {
  if (b->GetType() == b2_staticBody) return;
  if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->changed_ = true;
}

// The bodies a changed static body may meet in the next step: those it has contacts with, and those
// whose broad-phase boxes reach its own. A broad-phase box is at most half a unit larger than its
// fixture's box (Box2D widens it by 0.1 and shrinks one 0.4 beyond that), so the search box is
// the fixture's box widened by more than that.
void WakeAround(State& s, b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) WakeBody(e->other);
  struct CB : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      WakeBody(f->GetBody());
      return true;
    }
  } cb;
  const b2Vec2 margin(0.6f, 0.6f);
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box = f->GetAABB(i);
      box.lowerBound -= margin;
      box.upperBound += margin;
      s.world->QueryAABB(&cb, box);
    }
}

bool OnlyTriggers(const b2Body* b) {
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return true;
}

// Just before the step: which bodies sleep through it.
void SleepStill(State& s) {
  const bool weightless = s.world->GetGravity().x == 0 && s.world->GetGravity().y == 0;
  for (Rigidbody2D* rb : s.bodies) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody) continue;
    bool still = !rb->changed_ && rb->velocity.x == 0 && rb->velocity.y == 0 &&
                 (rb->freezeRotation || rb->angularVelocity == 0) &&
                 (b->GetType() != b2_dynamicBody || rb->gravityScale == 0 || weightless) && OnlyTriggers(b);
    bool sleep = still && rb->settled_;
    if (sleep != !b->IsAwake()) b->SetAwake(!sleep);
    rb->settled_ = still;  // after a still step the body stands at its fixed point
    rb->changed_ = false;
  }
}

// The key of a lone parked shape's mass (a polygon or a circle).
bool MakeMassKey(const b2Shape& shape, bool fixedRotation, MassKey& key) {
  key.flags = (fixedRotation ? 1 : 0) | (shape.GetType() == b2Shape::e_circle ? 2 : 0);
  key.v[2 * b2_maxPolygonVertices] = shape.m_radius;
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& c = static_cast<const b2CircleShape&>(shape);
    key.v[0] = c.m_p.x;
    key.v[1] = c.m_p.y;
    key.count = 1;
    return true;
  }
  if (shape.GetType() != b2Shape::e_polygon) return false;
  const auto& p = static_cast<const b2PolygonShape&>(shape);
  key.count = p.m_count;
  for (int i = 0; i < p.m_count; ++i) {
    key.v[2 * i] = p.m_vertices[i].x;
    key.v[2 * i + 1] = p.m_vertices[i].y;
  }
  return true;
}

// Box2D's ResetMassData for a body, counting the parked shapes riding on it as the fixtures they
// stand for: Box2D sums a body's fixtures newest first, so the same shapes are made in the same
// order on a stand-in body, whose mass data the body then takes (for a body that does not turn,
// the only kind parked shapes ride on, that is exactly what ResetMassData would have left).
void ResetMass(b2Body* body) {
  auto& s = S();
  auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
  if (!rb || !rb->parkedRiders_ || body->GetType() != b2_dynamicBody) {
    body->ResetMassData();
    return;
  }
  if (!s.massWorld) {
    s.massWorld = new b2World(b2Vec2(0, 0));
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.enabled = false;  // no proxies, never stepped
    s.massBody = s.massWorld->CreateBody(&bd);
  }
  struct Part {
    unsigned long long seq;
    const b2Shape* shape;
    float density;
  };
  static std::vector<Part> parts;
  parts.clear();
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D* c = physics_detail::FromFixture(f);
    parts.push_back({c ? c->fixtureSeq_ : 0, f->GetShape(), f->GetDensity()});
  }
  int riders = rb->parkedRiders_;  // the walk ends at the last parked shape riding on the body
  for (auto it = s.parked.begin(); riders > 0 && it != s.parked.end(); ++it)
    if (Collider2D* c = *it; c->parked_->body == body) {
      parts.push_back({c->fixtureSeq_, &c->parked_->shape(), 1.f});
      --riders;
    }
  std::sort(parts.begin(), parts.end(), [](const Part& x, const Part& y) { return x.seq < y.seq; });
  // A body carrying one parked shape (a unit and its hit box) mostly carries one of a few shapes:
  // Box2D's answer for the same shape, bit for bit, is the same, so it is kept.
  MassKey key{};
  const bool keyed = parts.size() == 1 && MakeMassKey(*parts[0].shape, body->IsFixedRotation(), key);
  if (keyed)
    for (int i = 0; i < s.massMemoCount; ++i)
      if (std::memcmp(&s.massMemo[i].key, &key, sizeof key) == 0) {
        body->SetMassData(&s.massMemo[i].md);
        return;
      }
  b2Body* m = s.massBody;
  m->SetFixedRotation(body->IsFixedRotation());
  for (const Part& p : parts) {
    b2FixtureDef fd;
    fd.shape = p.shape;
    fd.density = p.density;
    m->CreateFixture(&fd);
  }
  m->ResetMassData();
  b2MassData md;
  m->GetMassData(&md);
  while (b2Fixture* f = m->GetFixtureList()) m->DestroyFixture(f);
  if (keyed) {
    auto& slot = s.massMemo[s.massMemoNext];
    s.massMemoNext = (s.massMemoNext + 1) % State::kMassMemo;
    s.massMemoCount = std::max(s.massMemoCount, s.massMemoNext == 0 ? State::kMassMemo : s.massMemoNext);
    slot.key = key;
    slot.md = md;
  }
  body->SetMassData(&md);
}

// Box2D masses come from fixture areas; the body's total mass is the component's.
void ApplyMass(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  ResetMass(b);
  b2MassData md;
  b->GetMassData(&md);
  float want = rb->mass > 0 ? rb->mass : 1;
  if (md.mass > 0) {
    md.I *= want / md.mass;
  } else {  // no fixtures yet: a point mass
    md.center = b2Vec2(0, 0);
    md.I = 0;
  }
  md.mass = want;
  b->SetMassData(&md);
  rb->appliedMass_ = rb->mass;
  rb->changed_ = true;
}

void SyncBodies(std::vector<b2Body*>& staticChanged) {
  auto& s = S();
  for (Rigidbody2D* rb : s.bodies) {
    b2Body* b = rb->body_;
    if (!b) continue;
    b2BodyType t = rb->bodyType == BodyType::Dynamic ? b2_dynamicBody
                   : rb->bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                         : b2_staticBody;
    if (b->GetType() != t) {
      b->SetType(t);
      ApplyMass(rb);
      rb->changed_ = true;
      if (t == b2_staticBody) AddOnce(staticChanged, b);
    }
    b->SetGravityScale(rb->gravityScale);
    if (b->IsFixedRotation() != rb->freezeRotation) {
      b->SetFixedRotation(rb->freezeRotation);  // Box2D works the mass out again from the fixtures
      ApplyMass(rb);
      rb->changed_ = true;
    }
    if (t == b2_dynamicBody && rb->mass != rb->appliedMass_) ApplyMass(rb);
    b->SetLinearDamping(rb->linearDrag);
    auto& tr = rb->gameObject()->transform();
    const Vec3 p3 = tr.position();
    const Vec2 p = p3.xy();
    rb->syncedZ_ = p3.z;
    float r = tr.rotation();
    if (!(p == rb->writtenPos_) || r != rb->writtenRot_) {
      b->SetTransform(B(p), r * kDeg2Rad);
      NoteChange(b, &staticChanged);
      rb->writtenPos_ = p;
      rb->writtenRot_ = r;
    }
    if (t != b2_staticBody) {
      b->SetLinearVelocity(B(rb->velocity));
      b->SetAngularVelocity(rb->freezeRotation ? 0 : rb->angularVelocity * kDeg2Rad);
    }
  }
}

// Whether a trigger joining the world now is parked: on a parked layer, riding on no body or on one
// that does not turn (the mass a parked shape adds is then exactly what its fixture would add).
bool Parks(const State& s, const Collider2D* c, const Rigidbody2D* rb, int layer) {
  return c->isTrigger && ((s.parkLayers >> layer) & 1u) &&
         (!rb || rb->bodyType != BodyType::Dynamic || rb->freezeRotation);
}

void InsertById(std::vector<Collider2D*>& v, Collider2D* c);
void EraseById(std::vector<Collider2D*>& v, Collider2D* c);

void SetParkedShape(physics_detail::ParkedShape& p, const Collider2D::WorldShapeCache& d, Vec2 lc, float la) {
  p.isCircle = d.circle;
  if (d.circle) {
    p.circle.m_p = B(lc);
    p.circle.m_radius = d.worldRadius;
  } else {
    p.poly.SetAsBox(d.hx, d.hy, B(lc), la);
  }
  b2Transform id;
  id.SetIdentity();
  p.shape().ComputeAABB(&p.local, id, 0);
  p.alignedKnown = false;
}

// Drops a parked shape; the body's mass is left to the caller.
void DropParked(State& s, Collider2D* c) {
  auto* rb = reinterpret_cast<Rigidbody2D*>(c->parked_->body->GetUserData().pointer);
  if (rb) --rb->parkedRiders_;
  delete c->parked_;
  c->parked_ = nullptr;
  EraseById(s.parked, c);
}

// The fixture a collider stands for: its shape, trigger flag, layer, friction and bounciness.
b2FixtureDef FixtureDefFor(Collider2D* c, const b2Shape* shape, bool trigger, int layer, float density) {
  b2FixtureDef fd;
  fd.shape = shape;
  fd.isSensor = trigger;
  fd.filter = LayerData(layer);
  fd.friction = c->friction;
  fd.restitution = c->bounciness;
  fd.density = density;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  return fd;
}

// A parked trigger that may no longer be parked (its layer can now meet another parked one, or its
// body turns) becomes a fixture. Made without density and given it after, it leaves the body's
// mass as it stands, as the fixture it stood for would have.
void Unpark(State& s, Collider2D* c, std::vector<b2Body*>& staticChanged) {
  b2Body* body = c->parked_->body;
  b2FixtureDef fd = FixtureDefFor(c, &c->parked_->shape(), c->keyTrigger_, c->keyLayer_, 0);
  c->fixture_ = body->CreateFixture(&fd);
  c->fixture_->SetDensity(1);
  DropParked(s, c);
  NoteChange(body, &staticChanged);  // its contacts are new to Box2D
}

void SyncCollider(State& s, Collider2D* c, std::vector<b2Body*>& reshaped, std::vector<Rigidbody2D*>& remass,
                  std::vector<b2Body*>& staticChanged) {
  Rigidbody2D* rb = c->attachedRigidbody();
  if (rb && !rb->body_) rb = nullptr;
  if (c->InWorld() && c->rb_ != rb) physics_detail::DestroyFixture(c);
  if (!c->InWorld() && c->ownBody_ && rb) {
    s.world->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
  }
  const auto& d = Describe(c);
  const int layer = c->gameObject()->layer & 31;
  if (c->parked_ && !Parks(s, c, rb, layer)) Unpark(s, c, staticChanged);
  Frame f;
  b2Body* body = nullptr;
  if (rb) {
    body = rb->body_;
    f.p = V(body->GetPosition());
    f.angle = body->GetAngle();
    // The same world shape on the same body at the same pose, layer and trigger flag: the key
    // would come out as it is, so the fixture stands as it is.
    const float pose[3] = {f.p.x, f.p.y, f.angle};
    if (c->InWorld() && c->rb_ == rb && c->keyShape_ == c->shape_.version && SameBits(pose, c->keyBodyPose_) &&
        c->keyLayer_ == layer && c->keyTrigger_ == c->isTrigger) {
      if (c->fixture_) {
        c->fixture_->SetFriction(c->friction);
        c->fixture_->SetRestitution(c->bounciness);
      }
      return;
    }
  } else {
    f.p = c->gameObject()->transform().position().xy();
    if (!c->ownBody_) {
      b2BodyDef bd;
      bd.type = b2_staticBody;
      bd.position = B(f.p);
      c->ownBody_ = s.world->CreateBody(&bd);
    } else if (!(V(c->ownBody_->GetPosition()) == f.p)) {
      c->ownBody_->SetTransform(B(f.p), 0);
      AddOnce(staticChanged, c->ownBody_);
    }
    body = c->ownBody_;
  }
  if (!d.valid) {
    if (c->InWorld()) {
      NoteChange(body, nullptr);
      if (c->fixture_) {
        body->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
      } else {
        DropParked(s, c);
      }
      if (rb) AddOnce(remass, rb);
    }
    c->rb_ = rb;
    return;
  }
  Vec2 lc = ToLocal(f, d.center);
  float la = d.angle - f.angle;
  float key[8] = {d.circle ? 1.f : 0.f, lc.x, lc.y, d.hx, d.hy, la, d.worldRadius, 0};
  if (!c->InWorld()) {
    if (Parks(s, c, rb, layer)) {
      c->parked_ = new physics_detail::ParkedShape();
      c->parked_->body = body;
      SetParkedShape(*c->parked_, d, lc, la);
      InsertById(s.parked, c);
      if (rb) ++rb->parkedRiders_;
    } else {
      b2PolygonShape poly;
      b2CircleShape circle;
      const b2Shape* shape = &poly;
      if (d.circle) {
        circle.m_p = B(lc);
        circle.m_radius = d.worldRadius;
        shape = &circle;
      } else {
        poly.SetAsBox(d.hx, d.hy, B(lc), la);
      }
      b2FixtureDef fd = FixtureDefFor(c, shape, c->isTrigger, layer, 1);
      c->fixture_ = body->CreateFixture(&fd);
    }
    c->fixtureSeq_ = ++s.fixtureSeq;
    NoteChange(body, &staticChanged);
    if (rb) AddOnce(remass, rb);
  } else {
    if (!std::equal(key, key + 8, c->key_)) {
      if (c->parked_) {
        SetParkedShape(*c->parked_, d, lc, la);
      } else if (d.circle) {
        auto* cs = static_cast<b2CircleShape*>(c->fixture_->GetShape());
        cs->m_p = B(lc);
        cs->m_radius = d.worldRadius;
      } else {
        static_cast<b2PolygonShape*>(c->fixture_->GetShape())->SetAsBox(d.hx, d.hy, B(lc), la);
      }
      AddOnce(reshaped, body);
      NoteChange(body, &staticChanged);
      if (rb) AddOnce(remass, rb);
    }
    if (c->keyTrigger_ != c->isTrigger) {
      if (c->fixture_) c->fixture_->SetSensor(c->isTrigger);
      NoteChange(body, &staticChanged);
    }
    if (c->keyLayer_ != layer) {
      if (c->fixture_) c->fixture_->SetFilterData(LayerData(layer));  // refilters its contacts
      NoteChange(body, &staticChanged);
    }
  }
  if (c->fixture_) {
    c->fixture_->SetFriction(c->friction);
    c->fixture_->SetRestitution(c->bounciness);
  }
  std::copy(key, key + 8, c->key_);
  c->keyShape_ = c->shape_.version;
  c->keyBodyPose_[0] = f.p.x;
  c->keyBodyPose_[1] = f.p.y;
  c->keyBodyPose_[2] = f.angle;
  c->keyLayer_ = layer;
  c->keyTrigger_ = c->isTrigger;
  c->rb_ = rb;
}

void InsertById(std::vector<Collider2D*>& v, Collider2D* c) {
  v.insert(std::lower_bound(v.begin(), v.end(), c, [](Collider2D* x, Collider2D* y) { return x->id() < y->id(); }), c);
}

// Out of a list kept by id (a collider is in it at most once).
void EraseById(std::vector<Collider2D*>& v, Collider2D* c) {
  auto it = std::lower_bound(v.begin(), v.end(), c, [](Collider2D* x, Collider2D* y) { return x->id() < y->id(); });
  if (it != v.end() && *it == c) v.erase(it);
}

void SyncAll() {
  auto& s = S();
  // The sync only reads transforms: each is checked against its parents once.
  Transform::ReadScope reading;
  std::vector<b2Body*> staticChanged;
  SyncBodies(staticChanged);
  // Kept in collider order (not pointer order) so runs repeat exactly.
  std::vector<b2Body*> reshaped;
  std::vector<Rigidbody2D*> remass;
  // Colliders whose query-only flag changed change lists (in id order): one made query-only leaves
  // the world, one made a full collider again takes its place by id among those synced.
  for (Collider2D* c : std::exchange(s.flipped, {})) {
    auto& from = c->queryOnly() ? s.syncing : s.asking;
    auto it = std::lower_bound(from.begin(), from.end(), c, [](Collider2D* x, Collider2D* y) { return x->id() < y->id(); });
    if (it == from.end() || *it != c) continue;  // flipped back since: where it was
    from.erase(it);
    if (c->queryOnly()) {
      if (c->fixture_ || c->ownBody_) physics_detail::DestroyFixture(c);
      InsertById(s.asking, c);
    } else {
      InsertById(s.syncing, c);
    }
  }
  for (Collider2D* c : s.syncing) SyncCollider(s, c, reshaped, remass, staticChanged);
  for (b2Body* b : reshaped) b->SetTransform(b->GetPosition(), b->GetAngle());  // refresh broad-phase
  for (Rigidbody2D* rb : remass) ApplyMass(rb);
  for (b2Body* b : staticChanged) WakeAround(s, b);
  s.dirty = false;
  s.syncedFrame = Time::frameCount();
}

// Box2D's overlap test runs a GJK distance for every candidate; a strike into a crowd asks it of
// dozens. Two polygons are first set apart by their separating axes: when the largest separation
// clearly exceeds the two skins the shapes cannot overlap, and when it is clearly below zero their
// cores overlap and Box2D's test answers yes. Only the cases near the edge go to Box2D's test, so
// the answers are the same; the margin is far above the rounding of either computation.
// 1: overlap, -1: apart, 0: ask Box2D.
int ClearOverlap(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb) {
  constexpr float kMargin = 1e-3f;
  // Worked out in a's frame: b's vertices and normals brought over once.
  const b2Transform x = b2MulT(xa, xb);
  const int na = a.m_count, nb = b.m_count;
  b2Vec2 vb[b2_maxPolygonVertices], nbv[b2_maxPolygonVertices];
  for (int i = 0; i < nb; ++i) {
    vb[i] = b2Mul(x, b.m_vertices[i]);
    nbv[i] = b2Mul(x.q, b.m_normals[i]);
  }
  const b2Vec2* va = a.m_vertices;
  float sep = -b2_maxFloat;
  for (int i = 0; i < na; ++i) {
    const b2Vec2 n = a.m_normals[i];
    float least = b2_maxFloat;
    for (int j = 0; j < nb; ++j) least = std::min(least, n.x * (vb[j].x - va[i].x) + n.y * (vb[j].y - va[i].y));
    sep = std::max(sep, least);
  }
  for (int i = 0; i < nb; ++i) {
    const b2Vec2 n = nbv[i];
    float least = b2_maxFloat;
    for (int j = 0; j < na; ++j) least = std::min(least, n.x * (va[j].x - vb[i].x) + n.y * (va[j].y - vb[i].y));
    sep = std::max(sep, least);
  }
  if (sep > a.m_radius + b.m_radius + kMargin) return -1;
  if (sep < -kMargin) return 1;
  return 0;
}

// A box whose edges all run along the axes in world space (units never turn, and a mirrored box is
// a box turned half a turn) is its own bounding box, give or take `slack`: the tilt of its edges
// times their length.
struct AlignedBox {
  bool aligned = false;
  b2Vec2 lo, hi;
  float slack = 0;
  AlignedBox() = default;
  AlignedBox(const b2PolygonShape& p, const b2Transform& xf) {
    constexpr float kFlat = 1e-6f;
    if (p.m_count != 4) return;
    float tilt = 0;
    for (int i = 0; i < 4; ++i) {
      const b2Vec2 n = b2Mul(xf.q, p.m_normals[i]);
      tilt = std::max(tilt, std::min(std::fabs(n.x), std::fabs(n.y)));
    }
    if (!(tilt <= kFlat)) return;
    lo = hi = b2Mul(xf, p.m_vertices[0]);
    for (int i = 1; i < 4; ++i) {
      const b2Vec2 v = b2Mul(xf, p.m_vertices[i]);
      lo = b2Min(lo, v);
      hi = b2Max(hi, v);
    }
    slack = tilt * ((hi.x - lo.x) + (hi.y - lo.y));
    aligned = true;
  }
};

// Two boxes along the axes are set apart by x or y alone, and their separation is that of their
// bounding boxes; the cases near the edge go on to the general tests, as in ClearOverlap.
int ClearAlignedOverlap(const b2PolygonShape& a, const AlignedBox& ba, const b2PolygonShape& b, const AlignedBox& bb) {
  constexpr float kMargin = 1e-3f;
  if (!ba.aligned || !bb.aligned) return 0;
  const float sep = std::max(std::max(bb.lo.x - ba.hi.x, ba.lo.x - bb.hi.x), std::max(bb.lo.y - ba.hi.y, ba.lo.y - bb.hi.y));
  const float margin = kMargin + ba.slack + bb.slack;
  if (sep > a.m_radius + b.m_radius + margin) return -1;
  if (sep < -margin) return 1;
  return 0;
}

// `boxA`: a's aligned box when a is a polygon (worked out once for all the candidates of a query).
// `boxB`, when given: b's aligned box, worked out beforehand.
bool TestOverlap(const b2Shape& a, const b2Transform& xa, const AlignedBox* boxA, const b2Shape& b,
                 const b2Transform& xb, const AlignedBox* boxB = nullptr) {
  if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_polygon) {
    const auto& pa = static_cast<const b2PolygonShape&>(a);
    const auto& pb = static_cast<const b2PolygonShape&>(b);
    int clear = boxA && boxA->aligned ? ClearAlignedOverlap(pa, *boxA, pb, boxB ? *boxB : AlignedBox(pb, xb)) : 0;
    if (!clear) clear = ClearOverlap(pa, xa, pb, xb);
    if (clear) return clear > 0;
  }
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

// What Box2D's step would find of the parked triggers: a fixture and a parked shape make a contact
// when they are on different bodies, one of them dynamic, and the layer matrix lets them meet; a
// trigger contact touches when Box2D's overlap test of the two shapes says so, taken at the poses
// the step starts from (its own test goes the same way whichever shape comes first; TestOverlap
// answers as it does). Pairs of parked triggers cannot meet (see ParkLayers).
void ParkedTouches(State& s, std::vector<TouchNow>& out) {
  uint32_t present = 0;
  for (Collider2D* p : s.parked) present |= 1u << p->keyLayer_;
  constexpr float kMargin = 1e-3f;
  for (Collider2D* a : s.syncing) {
    b2Fixture* fa = a->fixture_;
    if (!fa) continue;
    const int la = fa->GetFilterData().groupIndex;
    if (!(s.matrix[la] & present)) continue;
    const b2Body* ba = fa->GetBody();
    const b2Transform& xa = ba->GetTransform();
    b2AABB boxA;
    fa->GetShape()->ComputeAABB(&boxA, xa, 0);
    for (Collider2D* b : s.parked) {
      auto& p = *b->parked_;
      if (!((s.matrix[la] >> b->keyLayer_) & 1u) || p.body == ba) continue;
      if (ba->GetType() != b2_dynamicBody && p.body->GetType() != b2_dynamicBody) continue;
      if (!Near(ParkedBox(p), boxA, kMargin)) continue;
      if (!TestOverlap(*fa->GetShape(), xa, nullptr, p.shape(), p.body->GetTransform())) continue;
      TouchNow t;
      const bool swap = a->id() > b->id();
      t.ca = swap ? b : a;
      t.cb = swap ? a : b;
      t.key = {t.ca->id(), t.cb->id(), true};
      out.push_back(t);
    }
  }
}

template <class Fn>
void QueryShape(const b2Shape& shape, const b2Transform& xf, const Collider2D* self, const ContactFilter2D& filter,
                std::vector<Collider2D*>& out, Fn&& extra) {
  struct CB : b2QueryCallback {
    const b2Shape* shape;
    b2Transform xf;
    const Collider2D* self;
    const ContactFilter2D* filter;
    std::vector<Collider2D*>* out;
    b2AABB box;
    const AlignedBox* boxA;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = physics_detail::FromFixture(f);
      if (!c || c == self || !filter->Accepts(c)) return true;
      // The tree answers by widened boxes; the fixture's own box (taken at its last move, around
      // its shape and skin as the body stands) sets most of those apart at once. The margin keeps
      // the near cases for the exact test.
      constexpr float kMargin = 1e-3f;
      const b2AABB& fb = f->GetAABB(0);
      if (fb.lowerBound.x - box.upperBound.x > kMargin || box.lowerBound.x - fb.upperBound.x > kMargin ||
          fb.lowerBound.y - box.upperBound.y > kMargin || box.lowerBound.y - fb.upperBound.y > kMargin)
        return true;
      if (TestOverlap(*shape, xf, boxA, *f->GetShape(), f->GetBody()->GetTransform())) out->push_back(c);
      return true;
    }
  } cb;
  cb.shape = &shape;
  cb.xf = xf;
  cb.self = self;
  cb.filter = &filter;
  cb.out = &out;
  shape.ComputeAABB(&cb.box, xf, 0);
  std::optional<AlignedBox> boxA;
  if (shape.GetType() == b2Shape::e_polygon) boxA.emplace(static_cast<const b2PolygonShape&>(shape), xf);
  cb.boxA = boxA ? &*boxA : nullptr;
  auto& s = S();
  s.world->QueryAABB(&cb, cb.box);
  constexpr float kMargin = 1e-3f;
  for (Collider2D* c : s.parked) {
    auto& p = *c->parked_;
    if (!Near(ParkedBox(p), cb.box, kMargin) || c == self || !filter.Accepts(c)) continue;
    const b2Transform& xb = p.body->GetTransform();
    // A box on a body that is not turned: its aligned box is the one in the body's frame moved along
    // (the slack is a bound: rounding in it only ever sends a case on to the next test).
    AlignedBox moved;
    const AlignedBox* boxB = nullptr;
    if (cb.boxA && cb.boxA->aligned && !p.isCircle && xb.q.s == 0 && xb.q.c == 1) {
      if (!p.alignedKnown) {
        b2Transform id;
        id.SetIdentity();
        const AlignedBox own(p.poly, id);
        p.aligned = own.aligned;
        p.alignedLo = own.lo;
        p.alignedHi = own.hi;
        p.alignedSlack = own.slack;
        p.alignedKnown = true;
      }
      moved.aligned = p.aligned;
      moved.lo = p.alignedLo + xb.p;
      moved.hi = p.alignedHi + xb.p;
      moved.slack = p.alignedSlack;
      boxB = &moved;
    }
    if (TestOverlap(shape, xf, cb.boxA, p.shape(), xb, boxB)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return x->id() < y->id(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  extra();
}

}  // namespace

// ------------------------------------------------------------------ internal registry
namespace physics_detail {

b2World& World() { return *S().world; }

Collider2D* FromFixture(const b2Fixture* f) {
  return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

void AddCollider(Collider2D* c) {
  auto& s = S();
  EnsureHook();
  if (s.live.count(c->id())) return;
  s.live[c->id()] = c;
  InsertById(s.colliders, c);
  InsertById(c->queryOnly() ? s.asking : s.syncing, c);
  s.dirty = true;
}

void QueryOnlyChanged(Collider2D* c) {
  auto& s = S();
  if (!Alive(c->id(), c)) return;  // a collider out of the world takes its list when it joins
  auto it = std::lower_bound(s.flipped.begin(), s.flipped.end(), c,
                             [](Collider2D* x, Collider2D* y) { return x->id() < y->id(); });
  if (it == s.flipped.end() || *it != c) s.flipped.insert(it, c);
}

void DestroyFixture(Collider2D* c) {
  auto& s = S();
  if (c->fixture_) {
    b2Body* body = c->fixture_->GetBody();
    NoteChange(body, nullptr);  // its mass is worked out again
    body->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
    auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
    if (rb && rb->parkedRiders_) ResetMass(body);  // Box2D's own reset left the parked shapes out
  }
  if (c->parked_) {
    b2Body* body = c->parked_->body;
    NoteChange(body, nullptr);
    DropParked(s, c);
    ResetMass(body);  // as Box2D does when a fixture goes
  }
  if (c->ownBody_) {
    s.world->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
  }
  c->rb_ = nullptr;
  c->keyLayer_ = -1;
}

void RemoveCollider(Collider2D* c) {
  auto& s = S();
  if (!s.live.count(c->id())) return;
  Rigidbody2D* rb = c->rb_;
  DestroyFixture(c);
  c->rb_ = rb;  // kept for the exit delivery below, cleared after
  s.live.erase(c->id());
  ++s.removals;
  EraseById(s.colliders, c);
  EraseById(s.syncing, c);
  EraseById(s.asking, c);
  EraseById(s.flipped, c);
  s.dirty = true;
  // Pairs of the gone collider end now; the other side hears of it at once.
  std::vector<Pair> gone;
  for (auto& p : s.touching)
    if (p.a == c->id() || p.b == c->id()) gone.push_back(p);
  s.touching.erase(std::remove_if(s.touching.begin(), s.touching.end(),
                                  [&](const Pair& p) { return p.a == c->id() || p.b == c->id(); }),
                   s.touching.end());
  c->rb_ = nullptr;
  for (auto& p : gone) {
    long otherId = p.a == c->id() ? p.b : p.a;
    auto it = s.live.find(otherId);
    if (it == s.live.end()) continue;
    Collider2D* other = it->second;
    if (p.trigger) {
      Deliver(other, c, true, Ev::Exit, nullptr);
    } else {
      Collision2D col = MakeCollision(other, c, {}, nullptr, 0, {}, {});
      Deliver(other, c, false, Ev::Exit, &col);
    }
  }
}

void AddBody(Rigidbody2D* rb) {
  auto& s = S();
  EnsureHook();
  if (rb->body_) return;
  auto& tr = rb->gameObject()->transform();
  b2BodyDef bd;
  bd.type = rb->bodyType == BodyType::Dynamic ? b2_dynamicBody
            : rb->bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                  : b2_staticBody;
  Vec2 p = tr.position().xy();
  bd.position = B(p);
  bd.angle = tr.rotation() * kDeg2Rad;
  bd.gravityScale = rb->gravityScale;
  bd.fixedRotation = rb->freezeRotation;
  bd.allowSleep = false;
  bd.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = s.world->CreateBody(&bd);
  ++physics_detail::gBodiesVersion;
  ApplyMass(rb);
  rb->writtenPos_ = p;
  rb->writtenRot_ = tr.rotation();
  auto it = std::lower_bound(s.bodies.begin(), s.bodies.end(), rb,
                             [](Rigidbody2D* x, Rigidbody2D* y) { return x->seq() < y->seq(); });
  s.bodies.insert(it, rb);
  s.dirty = true;
}

void RemoveBody(Rigidbody2D* rb) {
  auto& s = S();
  if (!rb->body_) return;
  for (Collider2D* c : s.colliders)
    if (c->rb_ == rb) {
      if (c->fixture_) rb->body_->DestroyFixture(c->fixture_);
      c->fixture_ = nullptr;
      if (c->parked_) DropParked(s, c);
      c->rb_ = nullptr;
      c->keyLayer_ = -1;
    }
  s.world->DestroyBody(rb->body_);
  rb->body_ = nullptr;
  ++physics_detail::gBodiesVersion;
  s.bodies.erase(std::remove(s.bodies.begin(), s.bodies.end(), rb), s.bodies.end());
  s.dirty = true;
}

void MarkDirty() { S().dirty = true; }

void EnsureSynced() {
  auto& s = S();
  if (s.dirty || s.syncedFrame != Time::frameCount()) SyncAll();
}

void WorldShape(const Collider2D* c, b2PolygonShape& poly, b2CircleShape& circle, bool& isCircle, bool& valid) {
  const auto& d = Describe(c);
  valid = d.valid;
  isCircle = d.circle;
  if (!d.valid) return;
  if (d.circle) {
    circle.m_p = B(d.center);
    circle.m_radius = d.worldRadius;
  } else {
    poly.SetAsBox(d.hx, d.hy, B(d.center), d.angle);
  }
}

// The bounds of a shape worked out again (out of line, as in Describe).
[[gnu::noinline]] static Rect BoundsAgain(Collider2D::WorldShapeCache& k) {
  // The box's corners as Box2D places them (SetAsBox), then their bounds as ComputeAABB takes them
  // under the identity: the same operations in the same order, so the same bits, without building
  // the polygon's normals.
  Rect r;
  if (k.valid) {
    b2Transform id;
    id.SetIdentity();
    auto place = [&](const b2Transform& t, b2Vec2 v) { return b2Mul(t, v); };
    b2Vec2 lower, upper;
    if (k.circle) {
      b2Vec2 p = place(id, B(k.center));
      lower = {p.x - k.worldRadius, p.y - k.worldRadius};
      upper = {p.x + k.worldRadius, p.y + k.worldRadius};
    } else {
      b2Transform xf;
      xf.p = B(k.center);
      xf.q.Set(k.angle);
      const b2Vec2 corners[4] = {{-k.hx, -k.hy}, {k.hx, -k.hy}, {k.hx, k.hy}, {-k.hx, k.hy}};
      lower = upper = place(id, place(xf, corners[0]));
      for (int i = 1; i < 4; ++i) {
        b2Vec2 v = place(id, place(xf, corners[i]));
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
      }
      b2Vec2 radius(0, 0);
      lower = lower - radius;
      upper = upper + radius;
    }
    r = {lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
  }
  k.bounds = r;
  k.hasBounds = true;
  return r;
}

Rect Bounds(const Collider2D* c) {
  Describe(c);  // brings the cache up to date
  auto& k = c->shape_;
  return k.hasBounds ? k.bounds : BoundsAgain(k);
}

}  // namespace physics_detail

// ------------------------------------------------------------------ filters, layers
bool ContactFilter2D::Accepts(const Collider2D* c) const {
  if (!c || !c->InWorld()) return false;
  if (useLayerMask && !((layerMask >> (c->gameObject()->layer & 31)) & 1u)) return false;
  if (!includeTriggers && c->isTrigger) return false;
  return true;
}

void Physics2D::SetLayerName(int layer, const std::string& name) {
  if (layer >= 0 && layer < kPhysicsLayerCount) S().layerNames[layer] = name;
}
const std::string& Physics2D::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kPhysicsLayerCount ? S().layerNames[layer] : empty;
}
int Physics2D::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kPhysicsLayerCount; ++i)
    if (S().layerNames[i] == name) return i;
  return -1;
}
uint32_t Physics2D::GetMask(std::initializer_list<const char*> names) {
  uint32_t m = 0;
  for (const char* n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return;
  auto& s = S();
  if (ignore) {
    s.matrix[a] &= ~(1u << b);
    s.matrix[b] &= ~(1u << a);
  } else {
    s.matrix[a] |= 1u << b;
    s.matrix[b] |= 1u << a;
  }
  s.parkLayers = ParkLayers(s.matrix);  // parked triggers no longer parkable become fixtures at the sync
  for (Collider2D* c : s.colliders)
    if (c->fixture_) c->fixture_->Refilter();
  for (Rigidbody2D* rb : s.bodies) rb->changed_ = true;
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return false;
  return !((S().matrix[a] >> b) & 1u);
}
void Physics2D::ResetCollisionMatrix() {
  auto& s = S();
  for (auto& m : s.matrix) m = kAllLayers;
  s.parkLayers = ParkLayers(s.matrix);
  for (Collider2D* c : s.colliders)
    if (c->fixture_) c->fixture_->Refilter();
  for (Rigidbody2D* rb : s.bodies) rb->changed_ = true;
}

Vec2 Physics2D::gravity() { return V(S().world->GetGravity()); }
void Physics2D::setGravity(Vec2 g) { S().world->SetGravity(B(g)); }
void Physics2D::SetAutoSimulation(bool on) { S().autoSim = on; }
bool Physics2D::AutoSimulation() { return S().autoSim; }
int Physics2D::ColliderCount() { return (int)S().colliders.size(); }
int Physics2D::TouchingPairCount() { return (int)S().touching.size(); }
void Physics2D::SyncTransforms() { SyncAll(); }

// ------------------------------------------------------------------ queries
int Physics2D::OverlapCollider(const Collider2D* c, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  results.clear();
  physics_detail::EnsureSynced();
  if (c && c->queryOnly()) {
    if (!c->isActiveAndEnabled()) return 0;
    b2PolygonShape poly;
    b2CircleShape circle;
    bool isCircle = false, valid = false;
    physics_detail::WorldShape(c, poly, circle, isCircle, valid);
    if (!valid) return 0;
    poly.m_radius = 0;
    b2Transform xf;
    xf.SetIdentity();
    if (isCircle) QueryShape(circle, xf, c, filter, results, [] {});
    else QueryShape(poly, xf, c, filter, results, [] {});
    return (int)results.size();
  }
  if (c && c->parked_) {
    QueryShape(c->parked_->shape(), c->parked_->body->GetTransform(), c, filter, results, [] {});
    return (int)results.size();
  }
  if (!c || !c->fixture_) return 0;
  QueryShape(*c->fixture_->GetShape(), c->fixture_->GetBody()->GetTransform(), c, filter, results, [] {});
  return (int)results.size();
}

int Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDeg, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results) {
  results.clear();
  physics_detail::EnsureSynced();
  if (size.x <= 0 || size.y <= 0) return 0;
  b2PolygonShape poly;
  poly.SetAsBox(size.x * 0.5f, size.y * 0.5f, B(center), angleDeg * kDeg2Rad);
  poly.m_radius = 0;
  b2Transform xf;
  xf.SetIdentity();
  QueryShape(poly, xf, nullptr, filter, results, [] {});
  return (int)results.size();
}

int Physics2D::OverlapCircle(Vec2 center, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results) {
  results.clear();
  physics_detail::EnsureSynced();
  if (radius <= 0) return 0;
  b2CircleShape circle;
  circle.m_p = B(center);
  circle.m_radius = radius;
  b2Transform xf;
  xf.SetIdentity();
  QueryShape(circle, xf, nullptr, filter, results, [] {});
  return (int)results.size();
}

int Physics2D::OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  results.clear();
  physics_detail::EnsureSynced();
  struct CB : b2QueryCallback {
    b2Vec2 p;
    const ContactFilter2D* filter;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = physics_detail::FromFixture(f);
      if (c && filter->Accepts(c) && f->TestPoint(p)) out->push_back(c);
      return true;
    }
  } cb;
  cb.p = B(point);
  cb.filter = &filter;
  cb.out = &results;
  b2AABB box;
  box.lowerBound = cb.p - b2Vec2(0.001f, 0.001f);
  box.upperBound = cb.p + b2Vec2(0.001f, 0.001f);
  auto& s = S();
  s.world->QueryAABB(&cb, box);
  for (Collider2D* c : s.parked) {
    auto& p = *c->parked_;
    if (Near(ParkedBox(p), box, 0) && filter.Accepts(c) && p.shape().TestPoint(p.body->GetTransform(), cb.p))
      results.push_back(c);
  }
  std::sort(results.begin(), results.end(), [](Collider2D* x, Collider2D* y) { return x->id() < y->id(); });
  results.erase(std::unique(results.begin(), results.end()), results.end());
  return (int)results.size();
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t mask) {
  std::vector<Collider2D*> r;
  return OverlapBox(center, size, angleDeg, ContactFilter2D::ForMask(mask), r) ? r[0] : nullptr;
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t mask) {
  std::vector<Collider2D*> r;
  return OverlapCircle(center, radius, ContactFilter2D::ForMask(mask), r) ? r[0] : nullptr;
}
Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask) {
  std::vector<Collider2D*> r;
  return OverlapPoint(point, ContactFilter2D::ForMask(mask), r) ? r[0] : nullptr;
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                          std::vector<RaycastHit2D>& results) {
  results.clear();
  physics_detail::EnsureSynced();
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || distance <= 0) return 0;
  std::vector<Collider2D*> inside;
  OverlapPoint(origin, filter, inside);
  for (Collider2D* c : inside) results.push_back({c, origin, -dir, 0, 0});
  struct CB : b2RayCastCallback {
    const ContactFilter2D* filter;
    std::vector<RaycastHit2D>* out;
    float length;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      return ReportFixture(physics_detail::FromFixture(f), p, n, fraction);
    }
    float ReportFixture(Collider2D* c, const b2Vec2& p, const b2Vec2& n, float fraction) {
      if (!c || !filter->Accepts(c)) return -1;
      for (auto& h : *out)
        if (h.collider == c) return 1;
      out->push_back({c, V(p), V(n), fraction * length, fraction});
      return 1;
    }
  } cb;
  cb.filter = &filter;
  cb.out = &results;
  cb.length = distance;
  auto& s = S();
  const b2Vec2 p1 = B(origin), p2 = B(origin + dir * distance);
  s.world->RayCast(&cb, p1, p2);
  // Parked triggers as the world's ray cast reports a fixture: the shape's own cast over the whole
  // segment, the point taken between the ends by the fraction.
  b2RayCastInput in;
  in.p1 = p1;
  in.p2 = p2;
  in.maxFraction = 1;
  for (Collider2D* c : s.parked) {
    if (!filter.Accepts(c)) continue;
    auto& p = *c->parked_;
    b2RayCastOutput hit;
    if (!p.shape().RayCast(&hit, in, p.body->GetTransform(), 0)) continue;
    const b2Vec2 point = (1.0f - hit.fraction) * p1 + hit.fraction * p2;
    cb.ReportFixture(c, point, hit.normal, hit.fraction);
  }
  std::stable_sort(results.begin(), results.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->id() < b.collider->id();
  });
  return (int)results.size();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter) {
  std::vector<RaycastHit2D> hits;
  return RaycastAll(origin, direction, distance, filter, hits) ? hits[0] : RaycastHit2D{};
}
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  return Raycast(origin, direction, distance, ContactFilter2D::ForMask(mask));
}

// ------------------------------------------------------------------ step
void Physics2D::Simulate(float dt) {
  auto& s = S();
  if (dt <= 0) return;
  SyncAll();
  SleepStill(s);
  // The parked triggers' touches, as Box2D would find them at the start of its step.
  std::vector<TouchNow> parkedNow;
  if (!s.parked.empty()) ParkedTouches(s, parkedNow);
  s.world->Step(dt, 8, 3);
  for (Rigidbody2D* rb : s.bodies) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody) continue;
    if (!b->IsAwake()) {
      // Slept through the step: it stands where the sync found its transform (a moved transform
      // would have kept it awake), so only the velocities Box2D zeroed are read back.
      rb->velocity = V(b->GetLinearVelocity());
      rb->angularVelocity = b->GetAngularVelocity() * kRad2Deg;
      continue;
    }
    // The transform stands as the sync at the start of this step read it (nothing has run since):
    // its depth is the one read then.
    auto& tr = rb->gameObject()->transform();
    tr.setPosition({b->GetPosition().x, b->GetPosition().y, rb->syncedZ_});
    if (!rb->freezeRotation) tr.setRotation(b->GetAngle() * kRad2Deg);
    rb->writtenPos_ = tr.position().xy();
    rb->writtenRot_ = tr.rotation();
    rb->velocity = V(b->GetLinearVelocity());
    rb->angularVelocity = b->GetAngularVelocity() * kRad2Deg;
  }
  s.syncedFrame = Time::frameCount();

  // Touching pairs now, with their contact data taken before any callback can change the world.
  std::vector<TouchNow> now;
  for (b2Contact* k = s.world->GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching() || !k->IsEnabled()) continue;
    Collider2D* a = physics_detail::FromFixture(k->GetFixtureA());
    Collider2D* b = physics_detail::FromFixture(k->GetFixtureB());
    if (!a || !b) continue;
    bool sensor = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
    TouchNow t;
    bool swap = a->id() > b->id();
    t.key = {swap ? b->id() : a->id(), swap ? a->id() : b->id(), sensor};
    t.ca = swap ? b : a;
    t.cb = swap ? a : b;
    if (!sensor) {
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      Vec2 n = V(wm.normal);  // from fixture A to fixture B
      t.normalAB = swap ? -n : n;
      t.pointCount = std::min(k->GetManifold()->pointCount, (int)b2_maxManifoldPoints);
      for (int i = 0; i < t.pointCount; ++i) t.points[i] = V(wm.points[i]);
      Vec2 va = V(k->GetFixtureA()->GetBody()->GetLinearVelocity());
      Vec2 vb = V(k->GetFixtureB()->GetBody()->GetLinearVelocity());
      t.velA = swap ? vb : va;
      t.velB = swap ? va : vb;
    }
    now.push_back(std::move(t));
  }
  now.insert(now.end(), parkedNow.begin(), parkedNow.end());
  std::sort(now.begin(), now.end(), [](const TouchNow& x, const TouchNow& y) { return x.key < y.key; });
  now.erase(std::unique(now.begin(), now.end(), [](const TouchNow& x, const TouchNow& y) { return x.key == y.key; }),
            now.end());

  std::vector<Pair> prev = s.touching;
  std::vector<Pair> exits;
  std::vector<bool> isNew(now.size(), true);
  {
    size_t i = 0, j = 0;
    while (i < prev.size() || j < now.size()) {
      if (j == now.size() || (i < prev.size() && prev[i] < now[j].key)) exits.push_back(prev[i++]);
      else if (i == prev.size() || now[j].key < prev[i]) ++j;
      else {
        isNew[j] = prev[i].trigger != now[j].key.trigger;  // a pair that changed kind starts over
        if (isNew[j]) exits.push_back(prev[i]);
        ++i;
        ++j;
      }
    }
  }
  s.touching.clear();
  for (auto& t : now) s.touching.push_back(t.key);

  for (auto& p : exits) {
    auto ia = s.live.find(p.a), ib = s.live.find(p.b);
    if (ia == s.live.end() || ib == s.live.end()) continue;
    DeliverPair(ia->second, ib->second, p.trigger, Ev::Exit, nullptr);
  }
  long gen = s.removals;
  for (size_t j = 0; j < now.size(); ++j) {
    auto& t = now[j];
    if (s.removals != gen) {  // a callback took colliders out: check this pair still stands
      if (!Alive(t.key.a, t.ca) || !Alive(t.key.b, t.cb) || !t.ca->InWorld() || !t.cb->InWorld()) continue;
      if (!std::binary_search(s.touching.begin(), s.touching.end(), t.key)) continue;
    }
    DeliverPair(t.ca, t.cb, t.key.trigger, isNew[j] ? Ev::Enter : Ev::Stay, &t);
  }
}

}  // namespace eng
