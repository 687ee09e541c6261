#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
long gNextColliderId = 1;
}

Collider2D::Collider2D() : id_(gNextColliderId++) {}
Collider2D::~Collider2D() { delete parked_; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  auto& k = bodyCache_;
  if (k.depth >= 0 && k.bodies == physics_detail::gBodiesVersion) {
    // No object anywhere has changed parents since: the chain is the one worked out. A body that
    // joins or leaves the world bumps the bodies' count (enabled, disabled, destroyed, its object
    // activated or not), so the body found is still the nearest one while it is active and enabled.
    if (k.parenting == GameObject::ParentingVersion() && (!k.rb || k.rb->isActiveAndEnabled())) return k.rb;
    const GameObject* g = gameObject();
    int i = 0;
    for (; i < k.depth && g == k.chain[i] && g->componentsVersion() == k.versions[i]; ++i) g = g->parent();
    // The same chain: up to the body's object, or (without a body) up to a root that is one still.
    if (i == k.depth && (k.rb ? k.rb->isActiveAndEnabled() : g == nullptr)) {
      k.parenting = GameObject::ParentingVersion();
      return k.rb;
    }
  }
  return FindRigidbody();
}

// Out of line, so that the check above stays small (it is asked for every collider at every sync).
Rigidbody2D* Collider2D::FindRigidbody() const {
  auto& k = bodyCache_;
  k.depth = -1;
  int depth = 0;
  bool fits = true;
  Rigidbody2D* found = nullptr;
  for (const GameObject* g = gameObject(); g && !found; g = g->parent()) {
    if (depth < BodyCache::kDepth) {
      k.chain[depth] = g;
      k.versions[depth] = g->componentsVersion();
      ++depth;
    } else {
      fits = false;
    }
    for (auto& c : g->components())
      if (!c->IsDestroyed())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) {
          found = rb;
          break;
        }
  }
  if (fits) {
    k.depth = depth;
    k.bodies = physics_detail::gBodiesVersion;
    k.parenting = GameObject::ParentingVersion();
    k.rb = found;
  }
  return found;
}

Rect Collider2D::bounds() const { return physics_detail::Bounds(this); }

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
  return Physics2D::OverlapCollider(this, filter, results);
}

void Collider2D::setQueryOnly(bool on) {
  if (queryOnly_ == on) return;
  queryOnly_ = on;
  physics_detail::QueryOnlyChanged(this);
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  if (queryOnly_) {
    if (!isActiveAndEnabled()) return false;
    b2PolygonShape poly;
    b2CircleShape circle;
    bool isCircle = false, valid = false;
    physics_detail::WorldShape(this, poly, circle, isCircle, valid);
    if (!valid) return false;
    b2Transform xf;
    xf.SetIdentity();
    return isCircle ? circle.TestPoint(xf, {p.x, p.y}) : poly.TestPoint(xf, {p.x, p.y});
  }
  physics_detail::EnsureSynced();
  if (parked_) return parked_->shape().TestPoint(parked_->body->GetTransform(), {p.x, p.y});
  return fixture_ && fixture_->TestPoint({p.x, p.y});
}

void Collider2D::OnEnable() { physics_detail::AddCollider(this); }
void Collider2D::OnDisable() { physics_detail::RemoveCollider(this); }
void Collider2D::OnDestroy() { physics_detail::RemoveCollider(this); }

void Collider2D::CopyTo(Collider2D& c) const {
  c.offset = offset;
  c.isTrigger = isTrigger;
  c.friction = friction;
  c.bounciness = bounciness;
  c.setQueryOnly(queryOnly_);
  c.setEnabled(enabled());
}

std::shared_ptr<Component> BoxCollider2D::CloneComponent() const {
  auto c = std::make_shared<BoxCollider2D>();
  CopyTo(*c);
  c->size = size;
  return c;
}

std::shared_ptr<Component> CircleCollider2D::CloneComponent() const {
  auto c = std::make_shared<CircleCollider2D>();
  CopyTo(*c);
  c->radius = radius;
  return c;
}

}  // namespace eng
