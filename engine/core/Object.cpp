#include "engine/core/Object.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Teardowns.h"
#include "engine/core/Time.h"

namespace eng {

unsigned long long detail::g_objectTeardowns = 0;

// ---------------------------------------------------------------- world state
namespace {
// An entry of the per-frame list: the component (null once it left) and its creation number, kept
// when it leaves so the list stays sorted and a component coming back finds its place.
struct TickEntry {
  long seq;
  Component* c;
};
struct WorldState {
  std::vector<std::shared_ptr<GameObject>> roots;  // null entries are holes, closed by Roots()
  size_t rootHoles = 0;
  std::vector<Component*> comps;
  size_t compsHoles = 0;   // entries of destroyed components not yet dropped from `comps`
  bool keepHoles = false;  // a tidy-up after a frame: `comps` only once a quarter of it is holes
  std::vector<TickEntry> ticking;  // visited every frame, creation order
  size_t tickHoles = 0;             // entries left by components no longer visited
  bool walkingTicks = false;  // UpdateAll is walking `ticking`; `cursor` is the entry it is at
  size_t cursor = 0;
  size_t dormant = 0;  // components out of `ticking` until they are active and enabled again
  // Woken components whose hole in `ticking` is gone, waiting to go back into it at the next walk's
  // start (or tidy-up): inserting each one would move the rest of the list every time, and a
  // crowded battle takes out hundreds of pooled objects a frame for the first time. A walk under
  // way that has not reached a woken one's place yet still gets it inserted there at once.
  std::vector<TickEntry> joining;
  // Those overriding LateUpdate, creation order, while active and enabled: the late walk drops the
  // others (a hole keeps their place) until they wake. Holes are closed once they are a quarter.
  std::vector<TickEntry> late;
  size_t lateHoles = 0;
  bool walkingLate = false;  // LateUpdateAll is walking `late`; `lateCursor` is the entry it is at
  size_t lateCursor = 0;
  int iterating = 0;                // > 0 while UpdateAll/LateUpdateAll walk `ticking`
  long seq = 0;
  std::vector<std::weak_ptr<GameObject>> pendingObjects;
  std::vector<std::weak_ptr<Component>> pendingComponents;
  std::vector<std::weak_ptr<GameObject>> delayed;
  bool bulk = false;  // destroying many roots at once: they are dropped from `roots` in one pass
};
WorldState& W() {
  static WorldState w;
  return w;
}
std::map<std::string, Templates::Builder>& TemplateMap() {
  static std::map<std::string, Templates::Builder> m;
  return m;
}
unsigned long long g_transformVersion = 0;
unsigned long long g_readScope = 0;  // id of the open read scope (counts up)
int g_readScopeDepth = 0;

// Whether a component's class overrides a hook: compares the address its virtual call resolves to
// with the base class's (a GCC extension; elsewhere every component counts as overriding).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using HookFn = void (*)(Component*);
bool Overrides(Component* c, void (Component::*hook)()) {
  static Component probe;
  return (HookFn)(c->*hook) != (HookFn)(probe.*hook);
}
#pragma GCC diagnostic pop
#else
bool Overrides(Component*, void (Component::*)()) { return true; }
#endif

[[gnu::noinline]] void LogHookError(Component* c, const char* hook, const std::exception& e) {
  Log::Error(std::string("exception in ") + hook + " of " + (c->gameObject() ? c->gameObject()->name : "?") + ": " +
             e.what());
}
template <class F>
inline void Guarded(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogHookError(c, hook, e);
  }
}
void RunGuarded(Component* c, const char* hook, void (Component::*fn)()) {
  Guarded(c, hook, [&] { (c->*fn)(); });
}

// Takes entry `i` out of a list of children or roots, the others keeping their order. The handle
// that leaves is released only after the list is whole again (its destruction may walk the list).
void EraseAt(std::vector<std::shared_ptr<GameObject>>& v, size_t i) {
  std::shared_ptr<GameObject> gone = std::move(v[i]);
  std::move(v.begin() + (std::ptrdiff_t)i + 1, v.end(), v.begin() + (std::ptrdiff_t)i);
  v.pop_back();
}
void EraseChild(std::vector<std::shared_ptr<GameObject>>& v, const GameObject* g) {
  size_t n = v.size(), i = 0;
  while (i < n && v[i].get() != g) ++i;
  if (i < n) EraseAt(v, i);
}

// A copy of a list of handles taken before calling out (the callbacks may change the list), kept on
// the stack when the list is short, as most are.
template <class T, size_t N>
class Snapshot {
 public:
  explicit Snapshot(const std::vector<std::shared_ptr<T>>& v) : n_(v.size()) {
    if (n_ <= N) {
      std::copy(v.begin(), v.end(), inline_);
      p_ = inline_;
    } else {
      heap_ = v;
      p_ = heap_.data();
    }
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  const std::shared_ptr<T>* begin() const { return p_; }
  const std::shared_ptr<T>* end() const { return p_ + n_; }

 private:
  size_t n_;
  const std::shared_ptr<T>* p_;
  std::shared_ptr<T> inline_[N];
  std::vector<std::shared_ptr<T>> heap_;
};
using Kids = Snapshot<GameObject, 8>;
using Comps = Snapshot<Component, 16>;

// Eight bytes from `p` (two neighbouring floats).
inline unsigned long long Pair(const float* p) {
  unsigned long long v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
}  // namespace

// The unchanged check reads the local fields and the seen ones as three pairs of floats each.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(Vec3) == 3 * sizeof(float));
static_assert(offsetof(Transform, localRotation) == offsetof(Transform, localPosition) + 12 &&
              offsetof(Transform, localScale) == offsetof(Transform, localPosition) + 16);
#pragma GCC diagnostic pop

// ---------------------------------------------------------------- transform
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}
Transform::Affine Transform::Affine::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return Affine{};
  Affine r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}
Transform::Affine Transform::LocalMatrix() const {
  float rad = localRotation * kDeg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine m;
  m.a = cs * localScale.x;
  m.b = sn * localScale.x;
  m.c = -sn * localScale.y;
  m.d = cs * localScale.y;
  m.tx = localPosition.x;
  m.ty = localPosition.y;
  return m;
}
inline bool Transform::RefreshLocal() const {
  // Nearly every read finds the local values bit for bit as they were (position, rotation and the
  // x and y of the scale). Other bits still may compare equal (a zero's sign): the float compares
  // below decide then, as before.
  if (localBuilt_ && ((Pair(&localPosition.x) ^ Pair(&seenPos_.x)) | (Pair(&localPosition.z) ^ Pair(&seenPos_.z)) |
                      (Pair(&localScale.x) ^ Pair(&seenScale_.x))) == 0)
    return false;
  bool posChanged = !localBuilt_ || localPosition.x != seenPos_.x || localPosition.y != seenPos_.y ||
                    localPosition.z != seenPos_.z;
  bool shapeChanged = !localBuilt_ || localRotation != seenRot_ || localScale.x != seenScale_.x ||
                      localScale.y != seenScale_.y;
  if (shapeChanged) {
    local_ = LocalMatrix();
    seenRot_ = localRotation;
    seenScale_ = localScale;
  } else if (posChanged) {
    local_.tx = localPosition.x;
    local_.ty = localPosition.y;
  }
  if (posChanged) seenPos_ = localPosition;
  localBuilt_ = true;
  return posChanged || shapeChanged;
}
Transform::ReadScope::ReadScope() {
  if (g_readScopeDepth++ == 0) ++g_readScope;
}
Transform::ReadScope::~ReadScope() { --g_readScopeDepth; }

// Whether `t`'s own matrix is still good: built, and its local values bit for bit the ones it was
// built from (other bits still may compare equal, a zero's sign: the rebuild's float compares decide).
inline bool Transform::Same(const Transform* t) {
  return t->version_ != 0 &&
         ((Pair(&t->localPosition.x) ^ Pair(&t->seenPos_.x)) | (Pair(&t->localPosition.z) ^ Pair(&t->seenPos_.z)) |
          (Pair(&t->localScale.x) ^ Pair(&t->seenScale_.x))) == 0;
}
[[gnu::always_inline]] inline const Transform::Affine& Transform::WorldInline() const {
  // Mostly nothing on the way up changed: each level's matrix is good and was built from its
  // parent's present one. One pass checks that without touching anything.
  if (g_readScopeDepth == 0) {
    for (const Transform* t = this;;) {
      if (!Same(t)) return Rebuild(this, false);
      const Transform* p = t->up_;
      if (!p) return world_;
      if (p->version_ != t->parentVersion_) return Rebuild(this, false);
      t = p;
    }
  }
  if (checkedInScope_ == g_readScope) return world_;
  for (const Transform* t = this;;) {
    if (!Same(t)) return Rebuild(this, true);
    const Transform* p = t->up_;
    if (!p) break;
    if (p->version_ != t->parentVersion_) return Rebuild(this, true);
    if (p->checkedInScope_ == g_readScope) break;
    t = p;
  }
  for (const Transform* t = this; t && t->checkedInScope_ != g_readScope; t = t->up_) t->checkedInScope_ = g_readScope;
  return world_;
}
const Transform::Affine& Transform::World() const { return WorldInline(); }

// The chain up to the root (or up to an ancestor already checked in this read scope), then brought
// up to date from the top down; out of line, so that the check stays small. A very deep chain has
// its upper part done first.
const Transform::Affine& Transform::Rebuild(const Transform* self, bool scoped) {
  constexpr int kChain = 32;
  const Transform* chain[kChain];
  int n = 0;
  const Transform* above = nullptr;  // the parent of the chain's top, already up to date
  for (const Transform* t = self;;) {
    if (scoped) t->checkedInScope_ = g_readScope;
    chain[n++] = t;
    const Transform* p = t->up_;
    if (!p) break;
    if ((scoped && p->checkedInScope_ == g_readScope) || n == kChain) {
      p->World();
      above = p;
      break;
    }
    t = p;
  }
  for (int i = n - 1; i >= 0; --i) {
    const Transform* t = chain[i];
    const Transform* p = i == n - 1 ? above : chain[i + 1];
    bool changed = t->RefreshLocal();
    if (p) {
      if (changed || t->version_ == 0 || p->version_ != t->parentVersion_) {
        t->world_ = p->world_ * t->local_;
        t->worldZ_ = p->worldZ_ + t->localPosition.z;
        t->parentVersion_ = p->version_;
        t->version_ = ++g_transformVersion;
      }
    } else if (changed || t->version_ == 0) {
      t->world_ = t->local_;
      t->worldZ_ = t->localPosition.z;
      t->parentVersion_ = 0;
      t->version_ = ++g_transformVersion;
    }
  }
  return self->world_;
}
void Transform::Reparented(const Transform* up) {
  up_ = up;
  version_ = 0;  // rebuilt at the next read, and so are the ones below
}
Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform() : nullptr; }
Vec3 Transform::position() const {
  const Affine& m = WorldInline();
  return {m.tx, m.ty, worldZ_};
}
void Transform::setPosition(Vec3 w) {
  if (!owner_->parent()) {
    localPosition = w;
    return;
  }
  const Transform& pt = owner_->parent()->transform();
  Vec2 l = pt.WorldInline().Inverse().Apply(w.xy());
  float pz = pt.worldZ_;
  localPosition = {l.x, l.y, w.z - pz};
}
float Transform::rotation() const {
  float r = localRotation;
  for (GameObject* g = owner_->parent(); g; g = g->parent()) r += g->transform().localRotation;
  return r;
}
void Transform::setRotation(float w) { localRotation = w - (parent() ? parent()->rotation() : 0.f); }
Vec2 Transform::lossyScale() const {
  Vec2 s{localScale.x, localScale.y};
  for (GameObject* g = owner_->parent(); g; g = g->parent()) {
    s.x *= g->transform().localScale.x;
    s.y *= g->transform().localScale.y;
  }
  return s;
}
Vec2 Transform::TransformPoint(Vec2 l) const { return World().Apply(l); }
Vec2 Transform::InverseTransformPoint(Vec2 w) const { return World().Inverse().Apply(w); }
Vec2 Transform::TransformVector(Vec2 l) const { return World().ApplyVector(l); }
int Transform::childCount() const { return (int)owner_->children().size(); }
Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return &owner_->children()[i]->transform();
}
Transform* Transform::Find(std::string_view path) const {
  GameObject* g = owner_->FindChild(path);
  return g ? &g->transform() : nullptr;
}
void Transform::SetParent(Transform* p, bool stays) { owner_->SetParent(p ? p->gameObject() : nullptr, stays); }
int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int i) { owner_->SetSiblingIndex(i); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }

// ---------------------------------------------------------------- component
Transform& Component::transform() const { return go_->transform(); }
void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!go_ || !go_->activeInHierarchy() || destroyed_) return;
  if (e) World::Wake(this);
  if (e && !enabledCalled_) {
    enabledCalled_ = true;
    RunGuarded(this, "OnEnable", &Component::OnEnable);
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    RunGuarded(this, "OnDisable", &Component::OnDisable);
  }
}

// ---------------------------------------------------------------- game object
GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}
GameObject::~GameObject() { ++detail::g_objectTeardowns; }

GameObject* GameObject::Create(std::string n, GameObject* parent) {
  auto go = std::make_shared<GameObject>(std::move(n));
  GameObject* raw = go.get();
  if (parent) {
    go->parent_ = parent;
    go->transform_.Reparented(&parent->transform_);
    parent->children_.push_back(go);
    if (parent->layer) go->layer = parent->layer;
    go->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    World::AddRoot(go);
    go->activeInHierarchy_ = true;
  }
  return raw;
}

bool GameObject::persistent() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->persistent_;
}

void GameObject::Attach(std::shared_ptr<Component> c) {
  c->go_ = this;
  c->seq_ = World::NextSeq();
  c->updates_ = Overrides(c.get(), &Component::Update);
  c->lateUpdates_ = Overrides(c.get(), &Component::LateUpdate);
  components_.push_back(c);
  ++componentsVersion_;
  World::RegisterComponent(c.get());
  if (activeInHierarchy_) {
    c->awoken_ = true;
    RunGuarded(c.get(), "Awake", &Component::Awake);
    if (c->enabled() && !c->destroyed_ && activeInHierarchy_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      RunGuarded(c.get(), "OnEnable", &Component::OnEnable);
    }
  }
}

void* GameObject::FirstMatch(const void* key, void* (*cast)(Component*)) const {
  if (lookupVersion_ != componentsVersion_) {
    lookups_.clear();
    lookupVersion_ = componentsVersion_;
  }
  Component* comp = nullptr;
  void* found = nullptr;
  for (auto& c : components_)
    if (!c->destroyed_)
      if ((found = cast(c.get()))) {
        comp = c.get();
        break;
      }
  for (Lookup& e : lookups_)
    if (e.key == key) {
      e.comp = comp;
      e.found = found;
      return found;
    }
  lookups_.push_back({key, comp, found});
  return found;
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyed_;
  bool was = activeInHierarchy_;
  activeInHierarchy_ = now;
  if (now != was) {
    Comps comps(components_);
    for (auto& c : comps) {
      if (c->destroyed_) continue;
      if (now) {
        World::Wake(c.get());
        if (!c->awoken_) {
          c->awoken_ = true;
          RunGuarded(c.get(), "Awake", &Component::Awake);
        }
        if (c->enabled() && !c->enabledCalled_ && activeInHierarchy_) {
          c->enabledCalled_ = true;
          RunGuarded(c.get(), "OnEnable", &Component::OnEnable);
        }
      } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        RunGuarded(c.get(), "OnDisable", &Component::OnDisable);
      }
    }
  }
  Kids kids(children_);
  for (auto& ch : kids) ch->RefreshActive(activeInHierarchy_);
}

void GameObject::SetActive(bool a) {
  if (activeSelf_ == a) return;
  activeSelf_ = a;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetParent(GameObject* p, bool stays, int index) {
  if (p == this) return;
  for (GameObject* g = p; g; g = g->parent_)
    if (g == this) return;  // would make a cycle
  ++parentingVersion_;
  Vec3 wp = transform_.position();
  float wr = transform_.rotation();
  Vec2 ws = transform_.lossyScale();
  std::shared_ptr<GameObject> self = shared_from_this();
  if (parent_) {
    EraseChild(parent_->children_, this);
  } else {
    World::RemoveRoot(this);
  }
  parent_ = p;
  transform_.Reparented(p ? &p->transform_ : nullptr);
  if (p) {
    auto& v = p->children_;
    if (index < 0 || index > (int)v.size()) index = (int)v.size();
    v.insert(v.begin() + index, self);
  } else {
    World::AddRoot(self);
  }
  if (stays) {
    transform_.setPosition(wp);
    transform_.setRotation(wr);
    Vec2 ps = p ? p->transform().lossyScale() : Vec2{1, 1};
    if (std::fabs(ps.x) > 1e-6f) transform_.localScale.x = ws.x / ps.x;
    if (std::fabs(ps.y) > 1e-6f) transform_.localScale.y = ws.y / ps.y;
  }
  RefreshActive(p ? p->activeInHierarchy_ : true);
  for (auto& c : components_)
    if (!c->destroyed_) c->OnTransformParentChanged();
}

int GameObject::GetSiblingIndex() const {
  const auto& v = parent_ ? parent_->children_ : World::Roots();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return (int)i;
  return 0;
}

void GameObject::SetSiblingIndex(int i) {
  auto self = shared_from_this();
  if (!parent_) return;  // roots keep creation order
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), self), v.end());
  i = std::clamp(i, 0, (int)v.size());
  v.insert(v.begin() + i, self);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (!ch->pendingDestroy_ && ch->name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
  return p;
}

namespace {
GameObject* FindDepthFirst(GameObject* g, std::string_view n) {
  if (!g->activeInHierarchy() || g->IsPendingDestroy()) return nullptr;
  if (g->name == n) return g;
  for (auto& ch : g->children())
    if (auto* f = FindDepthFirst(ch.get(), n)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
  if (path.find('/') != std::string_view::npos) {
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (auto& r : World::Roots())
      if (!r->pendingDestroy_ && r->name == root)
        if (auto* g = r->FindChild(path.substr(slash + 1))) return g;
    return nullptr;
  }
  auto roots = World::Roots();
  for (auto& r : roots)
    if (auto* g = FindDepthFirst(r.get(), path)) return g;
  return nullptr;
}

bool GameObject::SendMessage(const std::string& msg, const std::any& arg) {
  bool handled = false;
  Comps comps(components_);
  for (auto& c : comps) {
    if (c->destroyed_) continue;
    try {
      handled |= c->OnMessage(msg, arg);
    } catch (const std::exception& e) {
      Log::Error("exception in message " + msg + " of " + name + ": " + e.what());
    }
  }
  return handled;
}

void GameObject::BroadcastMessage(const std::string& msg, const std::any& arg) {
  SendMessage(msg, arg);
  Kids kids(children_);
  for (auto& ch : kids) ch->BroadcastMessage(msg, arg);
}

void GameObject::DoDestroy() {
  if (destroyed_) return;
  auto self = shared_from_this();
  // Children first go inactive with their parent, then everything is torn down.
  {
    Kids kids(children_);
    for (auto& ch : kids) ch->DoDestroy();
  }
  Comps comps(components_);
  for (auto& c : comps) {
    if (c->destroyed_) continue;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      RunGuarded(c.get(), "OnDisable", &Component::OnDisable);
    }
    if (c->awoken_) RunGuarded(c.get(), "OnDestroy", &Component::OnDestroy);
    c->destroyed_ = true;
    ++detail::g_objectTeardowns;
    World::UnregisterComponent(c.get());
  }
  destroyed_ = true;
  ++detail::g_objectTeardowns;
  activeInHierarchy_ = false;
  if (parent_) {
    EraseChild(parent_->children_, this);
    parent_ = nullptr;
    transform_.Reparented(nullptr);
  } else {
    World::RemoveRoot(this);
  }
  children_.clear();
  components_.clear();
  ++componentsVersion_;
}

void GameObject::Destroy(GameObject* go, float delay) {
  if (!go || go->destroyed_) return;
  if (delay > 0) {
    go->destroyAt_ = Time::time() + delay;
    W().delayed.push_back(go->shared_from_this());
    return;
  }
  if (go->pendingDestroy_) return;
  go->pendingDestroy_ = true;
  W().pendingObjects.push_back(go->shared_from_this());
}

void GameObject::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  W().pendingComponents.push_back(c->shared_from_this());
}

void GameObject::DestroyImmediate(GameObject* go) {
  if (go) go->DoDestroy();
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

// ---------------------------------------------------------------- world
// Closes the holes of the root list; each root learns its new slot.
void World::CloseRootHoles() {
  auto& w = W();
  auto& r = w.roots;
  r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
  for (size_t i = 0; i < r.size(); ++i) r[i]->rootSlot_ = (long)i;
  w.rootHoles = 0;
}
const std::vector<std::shared_ptr<GameObject>>& World::Roots() {
  if (W().rootHoles) CloseRootHoles();
  return W().roots;
}
void World::AddRoot(std::shared_ptr<GameObject> go) {
  auto& w = W();
  if (w.rootHoles > 16 && w.rootHoles * 2 > w.roots.size()) CloseRootHoles();
  go->rootSlot_ = (long)w.roots.size();
  w.roots.push_back(std::move(go));
}
void World::RemoveRoot(GameObject* go) {
  auto& w = W();
  if (w.bulk) return;
  auto& r = w.roots;
  long i = go->rootSlot_;
  if (i < 0 || i >= (long)r.size() || r[i].get() != go) {
    for (i = (long)r.size() - 1; i >= 0 && r[i].get() != go; --i) {
    }
    if (i < 0) return;
  }
  // Leaves a hole rather than moving the later roots down (pooled objects leave the roots often);
  // the handle is released once the list is consistent again, as its destruction may walk it.
  std::shared_ptr<GameObject> gone = std::move(r[i]);
  go->rootSlot_ = -1;
  ++w.rootHoles;
}
long World::NextSeq() { return ++W().seq; }
void World::RegisterComponent(Component* c) {
  auto& w = W();
  c->slot_ = (long)w.comps.size();
  w.comps.push_back(c);
  // Every component is visited until its Start; afterwards only if it overrides a per-frame hook.
  c->tickSlot_ = (long)w.ticking.size();
  w.ticking.push_back({c->seq_, c});
  if (c->lateUpdates_) {
    c->lateSlot_ = (long)w.late.size();
    w.late.push_back({c->seq_, c});
  }
}
namespace {
constexpr long kJoining = -2;  // the slot of a woken component waiting in `joining` (see WorldState)
// Where `c` is (or would be) in a per-frame list: its slot when that is still right (entries move
// when a component comes back before them), else the first entry not older than it.
size_t EntryIndex(const std::vector<TickEntry>& t, const Component* c, long slot) {
  if (slot >= 0 && slot < (long)t.size() && t[slot].c == c) return (size_t)slot;
  return (size_t)(std::lower_bound(t.begin(), t.end(), c->seq(),
                                   [](const TickEntry& e, long seq) { return e.seq < seq; }) -
                  t.begin());
}
}  // namespace
void World::Untick(Component* c) {
  auto& w = W();
  if (c->dormant_) {
    c->dormant_ = false;
    --w.dormant;
  } else if (c->tickSlot_ >= 0 || c->tickSlot_ == kJoining) {
    // Still waiting to join, or in the list (a joined one keeps kJoining as its slot: found by
    // its place in the order).
    auto& j = w.joining;
    auto it = c->tickSlot_ == kJoining ? std::find_if(j.begin(), j.end(), [c](const TickEntry& e) { return e.c == c; })
                                       : j.end();
    if (it != j.end()) {
      j.erase(it);
    } else {
      auto& t = w.ticking;
      size_t i = EntryIndex(t, c, c->tickSlot_);
      if (i < t.size() && t[i].c == c) {
        t[i].c = nullptr;
        ++w.tickHoles;
      }
    }
  }
  c->tickSlot_ = -1;
}
void World::Sleep(Component* c) {
  auto& w = W();
  w.ticking[w.cursor].c = nullptr;
  ++w.tickHoles;
  c->tickSlot_ = -1;
  c->dormant_ = true;
  ++w.dormant;
}
namespace {
// Puts `c` back in its place in a per-frame list: into the hole it left when that is still there,
// else inserted there (a walk at or past that place moves on with its entry: `c` comes next frame).
// With `joining`, an entry that would not be visited before the next walk anyway waits there
// instead of being inserted (kJoining is returned).
long Rejoin(std::vector<TickEntry>& t, Component* c, size_t& holes, bool walking, size_t& cursor,
            std::vector<TickEntry>* joining = nullptr) {
  size_t i = EntryIndex(t, c, -1);
  if (i < t.size() && t[i].seq == c->seq()) {
    t[i].c = c;
    --holes;
  } else if (joining && (!walking || i <= cursor)) {
    joining->push_back(TickEntry{c->seq(), c});
    return kJoining;
  } else {
    t.insert(t.begin() + (long)i, TickEntry{c->seq(), c});
    if (walking && i <= cursor) ++cursor;
  }
  return (long)i;
}
// The woken components waiting in `joining` go into their places in `ticking`, in one pass (they
// keep kJoining as their slot).
void Join(WorldState& w) {
  auto& j = w.joining;
  if (j.empty()) return;
  std::sort(j.begin(), j.end(), [](const TickEntry& a, const TickEntry& b) { return a.seq < b.seq; });
  auto& t = w.ticking;
  size_t a = t.size(), b = j.size(), out = a + b;
  t.resize(out);
  // From the back: the entries later than the last one waiting move up past it in one block, then
  // it goes in under them.
  while (b > 0) {
    const TickEntry e = j[--b];
    size_t at = (size_t)(std::lower_bound(t.begin(), t.begin() + (long)a, e.seq,
                                          [](const TickEntry& x, long seq) { return x.seq < seq; }) -
                         t.begin());
    std::copy_backward(t.begin() + (long)at, t.begin() + (long)a, t.begin() + (long)out);
    out -= a - at;
    a = at;
    t[--out] = e;
  }
  j.clear();
}
}  // namespace
void World::Wake(Component* c) {
  if (c->destroyed_) return;
  auto& w = W();
  // Back in the late list when dropped from it (registered, overriding LateUpdate, not listed).
  if (c->lateUpdates_ && c->lateSlot_ < 0 && c->slot_ >= 0 && c->isActiveAndEnabled())
    c->lateSlot_ = Rejoin(w.late, c, w.lateHoles, w.walkingLate, w.lateCursor);
  if (!c->dormant_) return;
  c->dormant_ = false;
  --w.dormant;
  c->tickSlot_ = Rejoin(w.ticking, c, w.tickHoles, w.walkingTicks, w.cursor, &w.joining);
}
void World::Unlate(Component* c) {
  auto& t = W().late;
  if (c->lateSlot_ >= 0) {
    size_t i = EntryIndex(t, c, c->lateSlot_);
    if (i < t.size() && t[i].c == c) {
      t[i].c = nullptr;
      ++W().lateHoles;
    }
  }
  c->lateSlot_ = -1;
}
void World::UnregisterComponent(Component* c) {
  auto& v = W().comps;
  if (c->slot_ >= 0 && c->slot_ < (long)v.size() && v[c->slot_] == c) {
    v[c->slot_] = nullptr;
    ++W().compsHoles;
  }
  c->slot_ = -1;
  Untick(c);
  Unlate(c);
}
const std::vector<Component*>& World::AllComponents() {
  auto& w = W();
  if (w.iterating == 0) Join(w);
  if (w.compsHoles && (!w.keepHoles || w.compsHoles * 4 > w.comps.size())) {
    w.comps.erase(std::remove(w.comps.begin(), w.comps.end(), nullptr), w.comps.end());
    for (size_t i = 0; i < w.comps.size(); ++i) w.comps[i]->slot_ = (long)i;
    w.compsHoles = 0;
  }
  if (w.tickHoles && w.iterating == 0 && (!w.keepHoles || w.tickHoles * 4 > w.ticking.size())) {
    w.ticking.erase(
        std::remove_if(w.ticking.begin(), w.ticking.end(), [](const TickEntry& e) { return !e.c; }),
        w.ticking.end());
    for (size_t i = 0; i < w.ticking.size(); ++i) w.ticking[i].c->tickSlot_ = (long)i;
    w.tickHoles = 0;
  }
  if (w.lateHoles && w.iterating == 0 && (!w.keepHoles || w.lateHoles * 4 > w.late.size())) {
    w.late.erase(std::remove_if(w.late.begin(), w.late.end(), [](const TickEntry& e) { return !e.c; }),
                 w.late.end());
    for (size_t i = 0; i < w.late.size(); ++i) w.late[i].c->lateSlot_ = (long)i;
    w.lateHoles = 0;
  }
  return w.comps;
}
size_t World::TickingCount() {
  AllComponents();
  return W().ticking.size() + W().joining.size() + W().dormant;
}

namespace {
// The flags enabled_, started_, destroyed_ and updates_ read as one word, in that order: a component
// the frame loop calls straight away (enabled, started, alive, overriding Update) has exactly
// kUpdating; the late loop leaves updates_ out. Components in the world's lists always have an object.
inline unsigned FlagWord(const bool* first) {
  unsigned char b[4];
  std::memcpy(b, first, 4);
  return (unsigned)b[0] | (unsigned)b[1] << 8 | (unsigned)b[2] << 16 | (unsigned)b[3] << 24;
}
constexpr unsigned kUpdating = 1u | 1u << 8 | 0u << 16 | 1u << 24;
constexpr unsigned kLateMask = 0x00ffffffu;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
inline bool World::Updating(const Component* c) {
  static_assert(sizeof(bool) == 1 && offsetof(Component, started_) == offsetof(Component, enabled_) + 1 &&
                offsetof(Component, destroyed_) == offsetof(Component, enabled_) + 2 &&
                offsetof(Component, updates_) == offsetof(Component, enabled_) + 3);
  return FlagWord(&c->enabled_) == kUpdating && c->go_->activeInHierarchy_;
}
#pragma GCC diagnostic pop
inline bool World::LateUpdating(const Component* c) {
  return (FlagWord(&c->enabled_) & kLateMask) == (kUpdating & kLateMask) && c->go_->activeInHierarchy_;
}

void World::UpdateAll() {
  auto& w = W();
  auto& v = w.ticking;
  if (w.iterating == 0) Join(w);
  ++w.iterating;
  w.walkingTicks = true;
  long last = w.seq;  // components added this frame start next frame
  for (w.cursor = 0; w.cursor < v.size(); ++w.cursor) {
    const TickEntry& e = v[w.cursor];
    if (e.seq > last) break;
    Component* c = e.c;
    if (!c) continue;
    if (Updating(c)) {
      Guarded(c, "Update", [c] { c->Update(); });
      continue;
    }
    if (!c->isActiveAndEnabled()) {
      Sleep(c);
      continue;
    }
    if (!c->started_) {
      c->started_ = true;
      Guarded(c, "Start", [c] { c->Start(); });
      if (v[w.cursor].c != c || !c->isActiveAndEnabled()) continue;
      if (!c->updates_ && !c->lateUpdates_) {
        Untick(c);
        continue;
      }
    }
    if (c->updates_) Guarded(c, "Update", [c] { c->Update(); });
  }
  w.walkingTicks = false;
  --w.iterating;
}

void World::LateUpdateAll() {
  auto& w = W();
  auto& v = w.late;  // only the components that override LateUpdate
  ++w.iterating;
  w.walkingLate = true;
  long last = w.seq;  // components added meanwhile start next frame
  for (w.lateCursor = 0; w.lateCursor < v.size(); ++w.lateCursor) {
    const TickEntry& e = v[w.lateCursor];
    if (e.seq > last) break;
    Component* c = e.c;
    if (!c) continue;
    if (LateUpdating(c)) {
      Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    } else if (!c->isActiveAndEnabled()) {  // asleep until it is switched on again (Wake)
      v[w.lateCursor].c = nullptr;
      ++w.lateHoles;
      c->lateSlot_ = -1;
    }
  }
  w.walkingLate = false;
  --w.iterating;
  // Drops the entries of components that stopped being visited.
  w.keepHoles = true;
  AllComponents();
  w.keepHoles = false;
}

void World::FlushDestroys() {
  auto& w = W();
  // Delayed destroys that are due become pending.
  for (auto it = w.delayed.begin(); it != w.delayed.end();) {
    auto g = it->lock();
    if (!g || g->destroyed_) {
      it = w.delayed.erase(it);
    } else if (Time::time() >= g->destroyAt_) {
      it = w.delayed.erase(it);
      GameObject::Destroy(g.get());
    } else {
      ++it;
    }
  }
  while (!w.pendingComponents.empty() || !w.pendingObjects.empty()) {
    auto comps = std::move(w.pendingComponents);
    w.pendingComponents.clear();
    for (auto& wc : comps) {
      auto c = wc.lock();
      if (!c || c->destroyed_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        RunGuarded(c.get(), "OnDisable", &Component::OnDisable);
      }
      if (c->awoken_) RunGuarded(c.get(), "OnDestroy", &Component::OnDestroy);
      c->destroyed_ = true;
      ++detail::g_objectTeardowns;
      UnregisterComponent(c.get());
      if (auto* go = c->go_) {
        auto& v = go->components_;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        ++go->componentsVersion_;
      }
    }
    auto objs = std::move(w.pendingObjects);
    w.pendingObjects.clear();
    for (auto& wo : objs)
      if (auto g = wo.lock()) g->DoDestroy();
  }
  w.keepHoles = true;
  AllComponents();
  w.keepHoles = false;
}

// Destroys the roots that `pick` selects, then drops them from the root list in one pass.
template <class Pick>
void World::DestroyRoots(Pick pick) {
  auto roots = W().roots;
  W().bulk = true;
  for (auto& r : roots)
    if (r && pick(*r)) r->DoDestroy();
  W().bulk = false;
  auto& v = W().roots;
  v.erase(std::remove_if(v.begin(), v.end(), [](auto& p) { return !p || p->destroyed_ || p->parent_; }), v.end());
  CloseRootHoles();
  World::AllComponents();
}

void World::DestroySceneObjects() {
  DestroyRoots([](GameObject& g) { return !g.persistent_; });
}

void World::Clear() {
  DestroyRoots([](GameObject&) { return true; });
  W().roots.clear();
  W().rootHoles = 0;
  W().pendingObjects.clear();
  W().pendingComponents.clear();
  W().delayed.clear();
  AllComponents();
}

// ---------------------------------------------------------------- templates
void Templates::Register(const std::string& name, Builder b) {
  if (TemplateMap().count(name)) Log::Warn("template registered twice: " + name);
  TemplateMap()[name] = std::move(b);
}
bool Templates::Has(const std::string& name) { return TemplateMap().count(name) > 0; }
std::vector<std::string> Templates::Names() {
  std::vector<std::string> v;
  for (auto& [k, _] : TemplateMap()) v.push_back(k);
  return v;
}
GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
  auto it = TemplateMap().find(name);
  if (it == TemplateMap().end()) {
    Log::Error("no template named " + name);
    return nullptr;
  }
  GameObject* g = it->second(parent);
  if (g) {
    if (g->parent() != parent && parent) g->SetParent(parent, false);
    g->templateName = name;
  }
  return g;
}
namespace {
// The tree a copy is made from, taken before the copy exists: a copy put inside what it copies
// (under the original or one of its descendants) would otherwise find itself among the children
// it is copying and copy itself without end.
struct CloneSource {
  GameObject* object;
  std::vector<CloneSource> children;
};
// A copy of an object with a known template is built by the template, children and all.
bool FromTemplate(const GameObject* g) { return !g->templateName.empty() && Templates::Has(g->templateName); }
CloneSource TakeCloneSource(GameObject* g) {
  CloneSource s{g, {}};
  if (FromTemplate(g)) return s;  // its children are not copied
  s.children.reserve(g->children().size());
  for (auto& ch : g->children())
    if (ch) s.children.push_back(TakeCloneSource(ch.get()));
  return s;
}
GameObject* CloneFrom(const CloneSource& src, GameObject* parent) {
  GameObject* original = src.object;
  if (FromTemplate(original)) {
    GameObject* g = Templates::Instantiate(original->templateName, parent);
    if (g) {
      g->name = original->name;
      g->transform().localPosition = original->transform().localPosition;
      g->transform().localRotation = original->transform().localRotation;
      g->transform().localScale = original->transform().localScale;
    }
    return g;
  }
  GameObject* g = GameObject::Create(original->name, parent);
  g->layer = original->layer;
  g->tag = original->tag;
  g->transform().localPosition = original->transform().localPosition;
  g->transform().localRotation = original->transform().localRotation;
  g->transform().localScale = original->transform().localScale;
  g->SetActive(original->activeSelf());
  for (auto& c : original->components())
    if (auto copy = c->CloneComponent()) g->Attach(copy);
  for (auto& ch : src.children) CloneFrom(ch, g);
  return g;
}
}  // namespace

GameObject* Templates::Clone(GameObject* original, GameObject* parent) {
  if (!original) return nullptr;
  return CloneFrom(TakeCloneSource(original), parent);
}

}  // namespace eng
