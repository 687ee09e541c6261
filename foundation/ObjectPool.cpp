/*
 * Hands out copies of templates and takes them back for reuse, moving each copy between a queue of
 * idle copies and a map of those in use. The static calls share one component, normally reached
 * through instance(). Spawn takes a live idle copy or builds one, places it, activates it and
 * records it; Recycle looks that record up, so the copy returns to the queue of its own template.
 * Copies can be destroyed elsewhere while the pool still lists them, so it keeps Refs and tests
 * them before use.
 */
#include "foundation/ObjectPool.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"

namespace GameScripts {

using eng::GameObject;

namespace {
eng::Ref<ObjectPool>& Stored() {
  static eng::Ref<ObjectPool> r;
  return r;
}
// Scratch list of the RecycleAll forms, kept between calls so that gathering the copies reuses its
// storage.
std::vector<GameObject*>& TempList() {
  static std::vector<GameObject*> v;
  return v;
}
}  // namespace

ObjectPool* ObjectPool::instance() {
  if (auto* p = Stored().get()) return p;
  if (auto* found = GameObject::FindObjectOfType<ObjectPool>(true)) {
    Stored() = eng::Ref<ObjectPool>(found);
    return found;
  }
  GameObject* g = GameObject::Create("ObjectPool");
  g->transform().localPosition = {0, 0, 0};
  g->transform().localRotation = 0;
  g->transform().localScale = {1, 1, 1};
  auto* p = g->AddComponent<ObjectPool>();
  Stored() = eng::Ref<ObjectPool>(p);
  return p;
}

void ObjectPool::Awake() {
  _sceneEpoch = eng::CurrentSceneEpoch();
  // The pool that woke last becomes the one in use. The epoch noted above lets OutlivingScenes
  // tell whether the pool's scene has been replaced since.
  Stored() = eng::Ref<ObjectPool>(this);
  if (startupPoolMode == StartupPoolMode::WhenCreated) CreateStartupPools();
}

void ObjectPool::OnEnable() {
  // Only the first enable counts, so switching the pool's object off and on does not run the
  // startup step again.
  if (_everEnabled) return;
  _everEnabled = true;
  if (startupPoolMode == StartupPoolMode::WhenFirstActive) CreateStartupPools();
}

void ObjectPool::OnDestroy() {
  // When another live pool has taken over the reference, the end of this one must not clear it.
  if (Stored().get() == this || !Stored()) Stored().reset();
}

void ObjectPool::CreateStartupPools() {
  ObjectPool* p = instance();
  // The flag belongs to the pool in use, not to the caller, so its list is worked through once
  // whichever component asks.
  if (p->_startupPoolsCreated) return;
  p->_startupPoolsCreated = true;
  for (auto& sp : p->persistentPools) CreatePool(sp.Template, sp.Size);
}

GameObject* ObjectPool::NewCopy(const PoolTemplate& templ, Pool* pool) {
  // Copies are built under an inactive holder: a builder sets its components up after adding them
  // (an AutoRecycle's delay), so none may wake before the copy is spawned. The copy then waits,
  // inactive, in a holder of its own.
  if (!pool) return nullptr;
  GameObject* staging = _staging.get();
  if (!staging) {
    staging = GameObject::Create("staging", gameObject());
    staging->SetActive(false);
    _staging = staging->ref();
  }
  GameObject* proto = pool->prototype.get();
  // A name takes precedence over a prototype. Without a name the copy needs a prototype that is
  // still alive.
  if (templ.name.empty() && !proto) return nullptr;
  GameObject* copy = !templ.name.empty() ? eng::Templates::Instantiate(templ.name, staging)
                                         : eng::Templates::Clone(proto, staging);
  if (!copy) return nullptr;
  // Switched off while still under the inactive staging object. Moved out first, it would wake in
  // its holder before being spawned.
  copy->SetActive(false);
  copy->SetParent(TakeHolder(), false);
  return copy;
}

GameObject* ObjectPool::TakeHolder() {
  // Takes freed holders from the back and drops those that are gone or about to be destroyed. A
  // new one is created only when none is left.
  while (!_freeHolders.empty()) {
    GameObject* h = _freeHolders.back().get();
    _freeHolders.pop_back();
    if (h && !h->IsPendingDestroy()) return h;
  }
  return GameObject::Create("idle", gameObject());
}

void ObjectPool::FreeHolder(const eng::Ref<GameObject>& holder) {
  if (holder) _freeHolders.push_back(holder);
}

void ObjectPool::CreatePool(const PoolTemplate& templ, int size) {
  if (templ.missing()) return;
  ObjectPool* p = instance();
  if (p->_pooledObjects.count(templ)) return;
  if (!templ.name.empty() && !eng::Templates::Has(templ.name)) {
    eng::Log::Error("对象池: 没有名为 " + templ.name + " 的模板");
    return;
  }
  // Creates the entry even for size 0, so the template counts as having a pool and Spawn builds
  // its copies on demand.
  Pool& pool = p->_pooledObjects[templ];
  if (templ.prototype) pool.prototype = eng::Ref<GameObject>(templ.prototype);
  if (size < 1) return;
  GameObject* proto = pool.prototype.get();
  bool wasActive = proto && proto->activeSelf();
  // The prototype is switched off while it is copied, so the clones are taken from an inactive
  // object. Its earlier state is restored after the loop, which is why a failed copy breaks out
  // instead of returning.
  if (proto) proto->SetActive(false);
  for (int i = 0; i < size; ++i) {
    GameObject* copy = p->NewCopy(templ, &pool);
    if (!copy) break;
    pool.idle.push_back(Idle{copy->ref(), copy->parent()->ref()});
  }
  if (proto) proto->SetActive(wasActive);
}

GameObject* ObjectPool::Spawn(const PoolTemplate& templ, GameObject* parent, eng::Vec3 localPosition,
                              float localRotation) {
  if (templ.missing()) return nullptr;
  ObjectPool* p = instance();
  auto it = p->_pooledObjects.find(templ);
  if (it == p->_pooledObjects.end()) {
    CreatePool(templ, 1);
    it = p->_pooledObjects.find(templ);
    if (it == p->_pooledObjects.end()) return nullptr;
  }
  Pool& pool = it->second;
  GameObject* obj = nullptr;
  eng::Ref<GameObject> holder;
  // Skips idle copies that were destroyed while waiting and gives their holders back. With a dead
  // A before a live B, the first pass pops A and keeps its holder; the second frees that holder,
  // keeps B's and stops. B's holder is freed only after B has been moved out of it.
  while (!pool.idle.empty() && !obj) {
    obj = pool.idle.front().get();
    if (holder) p->FreeHolder(holder);
    holder = pool.idle.front().holder;
    pool.idle.pop_front();
    if (obj && obj->IsPendingDestroy()) obj = nullptr;
  }
  if (!obj) {
    if (holder) p->FreeHolder(holder);
    holder.reset();
    obj = p->NewCopy(templ, &pool);
    if (obj) holder = obj->parent() ? obj->parent()->ref() : eng::Ref<GameObject>();
  }
  if (!obj) return nullptr;
  SetupObject(templ, obj, parent, false, localPosition, localRotation);
  // The placement moved the copy out first; its holder is empty now and can take the next idle copy.
  if (holder) p->FreeHolder(holder);
  return obj;
}

GameObject* ObjectPool::SetupObject(const PoolTemplate& templ, GameObject* obj, GameObject* parent,
                                    bool worldPositionStays, eng::Vec3 localPosition, float localRotation) {
  ObjectPool* p = instance();
  // The order matters: the copy gets its parent and position before it is activated, so components
  // see the final placement when they are enabled. It is recorded before OnSpawn is sent, so a
  // receiver can already recycle it.
  obj->SetParent(parent, worldPositionStays);
  obj->transform().localPosition = localPosition;
  obj->transform().localRotation = localRotation;
  obj->SetActive(true);
  p->_spawnedObjects[obj] = Spawned{obj->ref(), templ};
  obj->SendMessage("OnSpawn");
  return obj;
}

// Records are keyed by raw address, which a new object may reuse, so a hit counts only if the
// stored Ref still leads to the same object.
ObjectPool::SpawnedMap::iterator ObjectPool::FindSpawned(GameObject* obj) {
  auto it = _spawnedObjects.find(obj);
  if (it != _spawnedObjects.end() && it->second.obj.get() != obj) {  // a destroyed copy whose address came back
    _spawnedObjects.erase(it);
    return _spawnedObjects.end();
  }
  return it;
}

bool ObjectPool::IsSpawned(GameObject* obj) {
  if (!obj) return false;
  ObjectPool* p = instance();
  return p->FindSpawned(obj) != p->_spawnedObjects.end();
}

void ObjectPool::Recycle(GameObject* obj) {
  if (!obj) return;
  ObjectPool* p = instance();
  auto it = p->FindSpawned(obj);
  if (it == p->_spawnedObjects.end()) {
    GameObject::Destroy(obj);
    return;
  }
  // Moved out first, because erasing the record destroys the template stored in it.
  PoolTemplate templ = std::move(it->second.templ);
  p->_spawnedObjects.erase(it);
  GameObject* holder = p->TakeHolder();
  // Indexing creates the entry anew if DestroyPooled removed it while this copy was out.
  p->_pooledObjects[templ].idle.push_back(Idle{obj->ref(), holder->ref()});
  obj->SetParent(holder, true);
  // Sent before the copy is switched off, so receivers handle it while the copy's own active flag
  // is still set.
  obj->SendMessage("OnReCycle");
  obj->SetActive(false);
}

void ObjectPool::RecycleAll(const PoolTemplate& templ) {
  ObjectPool* p = instance();
  auto& tmp = TempList();
  tmp.clear();
  for (auto& [raw, s] : p->_spawnedObjects)
    if (s.templ == templ)
      if (auto* g = s.obj.get()) tmp.push_back(g);
  // Recycle erases from the map walked above, so the copies are gathered first. The local list
  // also keeps the loop intact if an OnReCycle receiver calls RecycleAll and refills the shared
  // scratch list.
  auto list = tmp;
  tmp.clear();
  for (auto* g : list) Recycle(g);
}

void ObjectPool::RecycleAll() {
  ObjectPool* p = instance();
  auto& tmp = TempList();
  tmp.clear();
  for (auto& [raw, s] : p->_spawnedObjects)
    if (auto* g = s.obj.get()) tmp.push_back(g);
  auto list = tmp;
  tmp.clear();
  for (auto* g : list) Recycle(g);
  p->_spawnedObjects.clear();  // drop entries of copies destroyed while out
}

int ObjectPool::CountPooled(const PoolTemplate& templ) {
  ObjectPool* p = instance();
  auto it = p->_pooledObjects.find(templ);
  if (it == p->_pooledObjects.end()) return 0;
  // Entries of destroyed copies stay queued until Spawn reaches them, so the queue's length could
  // be too high.
  int n = 0;
  for (auto& r : it->second.idle)
    if (r) ++n;
  return n;
}

int ObjectPool::CountSpawned(const PoolTemplate& templ) {
  int n = 0;
  for (auto& [raw, s] : instance()->_spawnedObjects)
    if (s.templ == templ && s.obj) ++n;
  return n;
}

int ObjectPool::CountAllPooled() {
  int n = 0;
  for (auto& [t, pool] : instance()->_pooledObjects)
    for (auto& r : pool.idle)
      if (r) ++n;
  return n;
}

std::vector<GameObject*> ObjectPool::GetPooled(const PoolTemplate& templ, std::vector<GameObject*>* list,
                                               bool append) {
  std::vector<GameObject*> local;
  std::vector<GameObject*>& out = list ? *list : local;
  if (!append) out.clear();
  ObjectPool* p = instance();
  if (auto it = p->_pooledObjects.find(templ); it != p->_pooledObjects.end())
    for (auto& r : it->second.idle)
      if (auto* g = r.get()) out.push_back(g);
  // Returns a copy of the whole list, which when appending includes what the caller's list held
  // before.
  return out;
}

std::vector<GameObject*> ObjectPool::GetSpawned(const PoolTemplate& templ, std::vector<GameObject*>* list,
                                                bool append) {
  std::vector<GameObject*> local;
  std::vector<GameObject*>& out = list ? *list : local;
  if (!append) out.clear();
  for (auto& [raw, s] : instance()->_spawnedObjects)
    if (s.templ == templ)
      if (auto* g = s.obj.get()) out.push_back(g);
  return out;
}

void ObjectPool::DestroyPooled(const PoolTemplate& templ) {
  ObjectPool* p = instance();
  auto it = p->_pooledObjects.find(templ);
  if (it == p->_pooledObjects.end()) return;
  for (auto& r : it->second.idle) {
    if (auto* g = r.get()) GameObject::Destroy(g);
    // Only the copy is destroyed; its holder stays for later use. Copies that are out are
    // untouched.
    p->FreeHolder(r.holder);
  }
  p->_pooledObjects.erase(it);
}

void ObjectPool::DestroyPooled() {
  ObjectPool* p = instance();
  for (auto& [t, pool] : p->_pooledObjects)
    for (auto& r : pool.idle) {
      if (auto* g = r.get()) GameObject::Destroy(g);
      p->FreeHolder(r.holder);
    }
  p->_pooledObjects.clear();
}

void ObjectPool::DestroyAll(const PoolTemplate& templ) {
  // Recycling first turns the copies in use into idle ones, so the next call destroys them as
  // well.
  RecycleAll(templ);
  DestroyPooled(templ);
}

void ObjectPool::DestroyAll() {
  RecycleAll();
  DestroyPooled();
}

std::vector<std::string> ObjectPool::OutlivingScenes() {
  std::vector<std::string> out;
  // Reads the stored reference directly, since instance() would create a pool just to report on
  // it.
  ObjectPool* p = Stored().get();
  if (!p || p->_sceneEpoch >= eng::CurrentSceneEpoch()) return out;
  // Counts are summed by label, so all prototype templates share one line. Three idle copies and
  // one in use of template X, in a pool from scene 2, give "X: 3 idle, 1 out (pool of scene 2)".
  std::map<std::string, std::pair<int, int>> byTemplate;  // idle, spawned
  auto label = [](const PoolTemplate& t) {
    if (!t.name.empty()) return t.name;
    return std::string("copy of a live object");
  };
  for (auto& [t, pool] : p->_pooledObjects)
    for (auto& r : pool.idle)
      if (r) ++byTemplate[label(t)].first;
  for (auto& [raw, s] : p->_spawnedObjects)
    if (s.obj) ++byTemplate[label(s.templ)].second;
  for (auto& [name, n] : byTemplate)
    out.push_back(name + ": " + std::to_string(n.first) + " idle, " + std::to_string(n.second) + " out (pool of scene " +
                  std::to_string(p->_sceneEpoch) + ")");
  return out;
}

// ---- AutoRecycle / AutoDestroy
namespace {
eng::Task<void> RecycleLater(eng::Ref<AutoRecycle> self, int generation, int* current, float delay) {
  co_await eng::Delay(delay);
  AutoRecycle* a = self.get();
  // `current` points into the component, so it may be read only after the Ref has proved the
  // component alive.
  if (!a || *current != generation || !a->isActiveAndEnabled()) co_return;
  ObjectPool::Recycle(a->gameObject());
}
}  // namespace

void AutoRecycle::OnEnable() {
  // Each timer remembers the generation it started with. The first enable starts a timer with 1, a
  // disable makes it 2 and the next enable 3, so the first timer finds 3 instead of 1 and leaves
  // the respawned copy alone.
  int gen = ++generation_;
  RecycleLater(eng::Ref<AutoRecycle>(this), gen, &generation_, delay).BindTo(gameObject()).Forget("AutoRecycle");
}

void AutoRecycle::OnDisable() { ++generation_; }  // a pending recycle of the last spawn is dropped

void AutoDestroy::Awake() { GameObject::Destroy(gameObject(), delay); }

}  // namespace GameScripts
