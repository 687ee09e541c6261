// Scene objects and components.
//
// A GameObject has a name, an active flag, a layer, a tag, a transform and ordered children.
// Objects are owned by their parent (or by the world when they are roots); everything else holds
// Ref<T> handles that read as null once the object is gone.
//
// Component hooks, in order: Awake (when first active), OnEnable, Start (before the first Update),
// Update, LateUpdate (every frame while enabled and active), OnDisable, OnDestroy.
// Destroy() is deferred to the end of the frame; DestroyImmediate() runs at once.
//
// The world visits every frame only the components that override Update or LateUpdate (and those
// still waiting for Start); the others cost nothing per frame. A visited component found inactive or
// disabled leaves the frame list until it is active and enabled again, when it goes back to its
// place in creation order (at once, even in the middle of a frame), so objects sleeping in pools
// cost nothing either. The lifecycle state is the world's own (private, friends only).
//
// GetComponent<T> remembers, per object and per T, what it found (or that nothing matched); the
// answer is reused until a component joins or leaves the object, or the remembered one is destroyed.
//
// World transforms are cached: a transform keeps its local and world matrices with the local values
// they were built from and the version of the parent's matrix they used. Reading a world matrix
// rebuilds only what changed (no trigonometry, no matrix products for still parts), so the local
// fields stay plain writable fields. That check still looks at every ancestor; inside a
// Transform::ReadScope (the renderer's pass, where nothing writes a transform) each transform is
// checked once and then served from its cache, so no read walks to the root again.
#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Component;

// Weak handle to an object or component. Null after destruction.
//
// It keeps the raw pointer beside the weak one, so that a read costs a look at the use count (is the
// object still there?) and at its destroyed flag, with no lock and release of the weak pointer. All
// reads happen on the main thread, where nothing can drop the last owner between the look and the use.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.weak()), raw_(o.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* raw) {
    if (raw) {
      auto s = std::static_pointer_cast<T>(raw->shared());
      raw_ = s.get();
      p_ = std::move(s);
    }
  }
  T* get() const {
    if (!raw_ || p_.expired() || raw_->IsDestroyed()) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  const std::weak_ptr<T>& weak() const { return p_; }
  void reset() {
    p_.reset();
    raw_ = nullptr;
  }

 private:
  std::weak_ptr<T> p_;
  T* raw_ = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Vec3 localPosition{0, 0, 0};
  float localRotation = 0;  // degrees around z
  Vec3 localScale{1, 1, 1};

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;  // world degrees
  void setRotation(float worldDeg);
  Vec2 lossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformVector(Vec2 local) const;
  void Translate(Vec3 d) { setPosition(position() + d); }

  // Children by index/path (inactive ones included).
  int childCount() const;
  Transform* GetChild(int i) const;
  Transform* Find(std::string_view path) const;
  void SetParent(Transform* p, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // 2x3 affine local->world: [a c tx; b d ty]
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
  };
  Affine LocalMatrix() const;
  Affine WorldMatrix() const { return World(); }

  // While one is open, transforms are only read: a world matrix checked once in the scope is
  // trusted for the rest of it. Nested scopes share the outermost one.
  class ReadScope {
   public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
  };

 private:
  friend class GameObject;
  // The cached world matrix, rebuilt when this transform's local values or any parent's changed.
  const Affine& World() const;
  const Affine& WorldInline() const;
  static bool Same(const Transform* t);
  [[gnu::noinline]] static const Affine& Rebuild(const Transform* self, bool scoped);
  bool RefreshLocal() const;
  // The object's parent changed (its transform, or null for a root).
  void Reparented(const Transform* up);
  GameObject* owner_;
  const Transform* up_ = nullptr;  // the parent object's transform, kept by GameObject
  mutable Affine local_, world_;
  // The local values local_ was built from, laid out like localPosition, localRotation, localScale
  // so that the unchanged check compares them eight bytes at a time.
  mutable Vec3 seenPos_{0, 0, 0};
  mutable float seenRot_ = 0;
  mutable Vec3 seenScale_{1, 1, 1};
  mutable float worldZ_ = 0;
  mutable bool localBuilt_ = false;
  mutable unsigned long long version_ = 0;        // changes whenever world_ does (0: to be built)
  mutable unsigned long long parentVersion_ = 0;  // the parent's version world_ was built from
  mutable unsigned long long checkedInScope_ = 0;  // the read scope this transform was last checked in
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  GameObject* gameObject() const { return go_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  std::shared_ptr<Component> shared() { return shared_from_this(); }
  template <class T>
  T* GetComponent() const;
  bool started() const { return started_; }
  long seq() const { return seq_; }  // creation order

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Named message sent to every component of an object (SendMessage). Return true if handled.
  virtual bool OnMessage(const std::string& name, const std::any& arg) { return false; }
  // Called when the object's active-in-hierarchy state or parent changes (layout, canvases).
  virtual void OnTransformParentChanged() {}
  // Copies the component's settings onto a fresh component of the same kind (used by Clone).
  virtual std::shared_ptr<Component> CloneComponent() const { return nullptr; }

  // For the physics layer only: this component seen as a contact listener, worked out once (a
  // component's kind never changes once it is attached).
  struct ListenerCast {
    void* as = nullptr;
    bool known = false;
  };
  ListenerCast physicsListener_;

 protected:
  bool enabled_ = true;

 private:
  friend class GameObject;
  friend class World;
  // Lifecycle state, the world's own. The first three sit right after enabled_: the frame loops
  // read the four flags as one word (see World::UpdateAll).
  bool started_ = false, destroyed_ = false;
  bool updates_ = true;  // overrides Update
  bool awoken_ = false, enabledCalled_ = false;
  bool lateUpdates_ = true;  // overrides LateUpdate
  bool dormant_ = false;     // out of the per-frame list while inactive or disabled (see World)

 protected:
  long seq_ = 0;  // creation order (sort keys)

 private:
  long slot_ = -1;      // index in the world's component list
  long tickSlot_ = -1;  // index in the world's per-frame list (-1: not visited every frame)
  long lateSlot_ = -1;  // index in the world's LateUpdate list (-1: does not override LateUpdate)
  GameObject* go_ = nullptr;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Creates an object under `parent` (a root of the current scene when null).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  static void Destroy(GameObject* go, float delaySeconds = 0);
  static void Destroy(Component* c);
  static void DestroyImmediate(GameObject* go);
  static void DontDestroyOnLoad(GameObject* go);
  // Path "A/B/C" from the scene roots, or a bare name searched depth-first among active objects.
  static GameObject* Find(std::string_view nameOrPath);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  std::string name;
  int layer = 0;
  std::string tag = "Untagged";
  std::string templateName;  // set when made by Instantiate

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool a);
  bool IsDestroyed() const { return destroyed_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }
  bool persistent() const;
  std::shared_ptr<GameObject> shared() { return shared_from_this(); }
  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  void SetParent(GameObject* p, bool worldPositionStays = true, int index = -1);
  // Changes whenever any object changes its parent (caches of "the nearest X above" check it).
  static unsigned long long ParentingVersion() { return parentingVersion_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  GameObject* FindChild(std::string_view path) const;  // relative path, inactive included
  std::string Path() const;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(c);
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    using U = std::remove_cv_t<T>;
    const void* key = &TypeKey<U>::id;
    if (lookupVersion_ == componentsVersion_)
      for (const Lookup& e : lookups_)
        if (e.key == key) {
          if (!e.comp) return nullptr;
          if (!e.comp->destroyed_) return static_cast<U*>(e.found);
          break;  // the remembered one is going: look again
        }
    return static_cast<U*>(FirstMatch(key, [](Component* c) -> void* { return dynamic_cast<U*>(c); }));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (auto* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component joins or leaves this object (caches of "its X component" check it).
  unsigned long long componentsVersion() const { return componentsVersion_; }

  // Calls OnMessage(name, arg) on every component; returns true if any handled it.
  bool SendMessage(const std::string& msg, const std::any& arg = {});
  // The same for this object and all its descendants.
  void BroadcastMessage(const std::string& msg, const std::any& arg = {});

  // Adds a component made elsewhere (AddComponent, Clone).
  void Attach(std::shared_ptr<Component> c);

 private:
  friend class World;
  friend class Component;
  void RefreshActive(bool parentActive);
  void DoDestroy();
  bool pendingDestroy_ = false, destroyed_ = false, persistent_ = false;
  static inline unsigned long long parentingVersion_ = 0;
  float destroyAt_ = -1;
  std::vector<std::shared_ptr<Component>> components_;
  unsigned long long componentsVersion_ = 0;
  std::vector<std::shared_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true, activeInHierarchy_ = false;
  long rootSlot_ = -1;  // index in the world's root list while a root

  // One type's address per T: the key of the GetComponent memo.
  template <class T>
  struct TypeKey {
    static inline const char id = 0;
  };
  struct Lookup {
    const void* key;
    Component* comp;  // the first live match, null when none matched
    void* found;      // that match as the looked-for type
  };
  // The slow path of GetComponent: the first live component `cast` accepts, remembered under `key`.
  void* FirstMatch(const void* key, void* (*cast)(Component*)) const;
  mutable std::vector<Lookup> lookups_;
  mutable unsigned long long lookupVersion_ = 0;  // componentsVersion_ the memo was made for

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool inc) const {
    if (!inc && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, inc);
  }
  Transform transform_;
};

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && go_ && go_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
  return go_ ? go_->GetComponent<T>() : nullptr;
}

// The object world: roots of the scene, the component list, end-of-frame destroys.
class World {
 public:
  static const std::vector<std::shared_ptr<GameObject>>& Roots();
  static void AddRoot(std::shared_ptr<GameObject> go);
  static void RemoveRoot(GameObject* go);
  // Runs Start/Update over every live component (creation order).
  static void UpdateAll();
  static void LateUpdateAll();
  // Deferred destroys and delayed destroys that are due.
  static void FlushDestroys();
  // Destroys every root not marked persistent, at once (scene switch).
  static void DestroySceneObjects();
  // Destroys everything (shutdown, tests).
  static void Clear();
  static void RegisterComponent(Component* c);
  static void UnregisterComponent(Component* c);
  static const std::vector<Component*>& AllComponents();
  // Components visited every frame (overriding Update or LateUpdate, or not started yet).
  static size_t TickingCount();
  static long NextSeq();

 private:
  friend class Component;
  friend class GameObject;
  template <class Pick>
  static void DestroyRoots(Pick pick);
  static void CloseRootHoles();
  // Whether the frame loops call the component's Update (LateUpdate) now, with nothing else to do.
  static bool Updating(const Component* c);
  static bool LateUpdating(const Component* c);
  static void Untick(Component* c);
  static void Unlate(Component* c);
  // Takes the component UpdateAll is at out of the per-frame list (it is inactive or disabled).
  static void Sleep(Component* c);
  // Puts a sleeping component back in its place in the per-frame list.
  static void Wake(Component* c);
};

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (auto& r : World::Roots())
    if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto& r : World::Roots()) {
    auto v = r->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

// Templates: builder functions registered by name.
class Templates {
 public:
  using Builder = std::function<GameObject*(GameObject* parent)>;
  static void Register(const std::string& name, Builder b);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  // Runs the builder; the object is named after the template and remembers it. Null if unknown.
  static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
  // Copies a live object: rebuilt from its template when it has one, else cloned component by
  // component (components that cannot clone are skipped), children included.
  static GameObject* Clone(GameObject* original, GameObject* parent = nullptr);
};

// An owner's lifetime seen from a callback or a task: alive while the owner (a component, an object,
// or anything held by a shared_ptr) exists and is not destroyed. A watch made without an owner, or
// from an object not yet held by a shared_ptr (a component still in its constructor), is unbound and
// always alive. Notifiers drop handlers whose watch reports the owner gone, so a forgotten Off never
// calls into a dead screen or unit.
class OwnerWatch {
 public:
  OwnerWatch() = default;
  explicit OwnerWatch(const Component* c) {
    if (c) comp_ = const_cast<Component*>(c)->weak_from_this();
    bound_ = !comp_.expired();
  }
  explicit OwnerWatch(const GameObject* g) {
    if (g) obj_ = const_cast<GameObject*>(g)->weak_from_this();
    bound_ = !obj_.expired();
  }
  explicit OwnerWatch(std::weak_ptr<const void> life) : life_(std::move(life)), bound_(!life_.expired()) {}
  bool bound() const { return bound_; }
  bool Alive() const {
    if (!bound_) return true;
    if (auto c = comp_.lock()) return !c->IsDestroyed();
    if (auto g = obj_.lock()) return !g->IsDestroyed();
    return !life_.expired();
  }

 private:
  std::weak_ptr<Component> comp_;
  std::weak_ptr<GameObject> obj_;
  std::weak_ptr<const void> life_;
  bool bound_ = false;
};

}  // namespace eng
