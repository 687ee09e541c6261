// The process-wide pool of effects, texts, projectiles and release objects.
//
// Pools are keyed by template: a registered template name (eng::Templates) or a live prototype
// object that is copied. Each template has one first-in-first-out list of idle copies (inactive,
// each alone in an empty holder object under the pool's own object, so that taking a copy out or
// putting it back never searches a long list of children): Spawn takes from the front, Recycle appends at the end, so
// the copy idle longest is reused first. A template spawned without a pool gets one holding a single
// copy. Spawned copies receive the message "OnSpawn", recycled ones "OnReCycle" (no receiver is
// required). Recycling an object the pool did not hand out destroys it.
//
// AutoRecycle returns its object to the pool `delay` seconds of game time after each enable;
// AutoDestroy destroys its object `delay` seconds of game time after it is created.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace GameScripts {

// A template of the pool: a template name or a prototype object.
struct PoolTemplate {
  PoolTemplate(const std::string& name) : name(name) {}
  PoolTemplate(const char* name) : name(name ? name : "") {}
  PoolTemplate(eng::GameObject* proto) : prototype(proto) {}
  template <class C>
    requires std::is_base_of_v<eng::Component, C>
  PoolTemplate(C* component) : prototype(component ? component->gameObject() : nullptr) {}
  std::string name;
  eng::GameObject* prototype = nullptr;  // identity only; liveness is checked through the pool's Ref
  bool missing() const { return name.empty() && !prototype; }
  auto operator<=>(const PoolTemplate& o) const {
    if (auto c = name <=> o.name; c != 0) return c;
    return std::less<const void*>()(prototype, o.prototype)   ? std::strong_ordering::less
           : std::less<const void*>()(o.prototype, prototype) ? std::strong_ordering::greater
                                                             : std::strong_ordering::equal;
  }
  bool operator==(const PoolTemplate& o) const { return name == o.name && prototype == o.prototype; }
};

enum class StartupPoolMode { WhenCreated = 0, WhenFirstActive = 1, CallManually = 2 };

struct StartupPool {
  int Size = 0;
  PoolTemplate Template{""};
};

class ObjectPool : public eng::Component {
 public:
  StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
  std::vector<StartupPool> persistentPools;

  // The pool in use: the stored one, else the first found among the scene objects, else a new
  // object "ObjectPool" with a pool (it belongs to the current scene).
  static ObjectPool* instance();

  static void CreateStartupPools();
  // Creates the template's pool with `initialPoolSize` idle copies, unless the template is missing
  // or already has a pool.
  static void CreatePool(const PoolTemplate& templ, int initialPoolSize = 0);
  // An active copy under `parent` (none: the scene's top level) at the local position.
  static eng::GameObject* Spawn(const PoolTemplate& templ, eng::GameObject* parent = nullptr,
                                eng::Vec3 localPosition = {0, 0, 0}, float localRotation = 0);
  // The component form: spawns the component's object and returns the same kind of component.
  template <class C>
    requires std::is_base_of_v<eng::Component, C>
  static C* Spawn(C* component, eng::GameObject* parent = nullptr, eng::Vec3 localPosition = {0, 0, 0},
                  float localRotation = 0) {
    eng::GameObject* g = Spawn(PoolTemplate(component), parent, localPosition, localRotation);
    return g ? g->GetComponent<C>() : nullptr;
  }
  // Placement and registration shared by the spawn forms.
  static eng::GameObject* SetupObject(const PoolTemplate& templ, eng::GameObject* obj, eng::GameObject* parent,
                                      bool worldPositionStays, eng::Vec3 localPosition, float localRotation);
  static void Recycle(eng::GameObject* obj);
  static void Recycle(eng::Component* c) { Recycle(c ? c->gameObject() : nullptr); }
  static void RecycleAll(const PoolTemplate& templ);
  static void RecycleAll();
  static bool IsSpawned(eng::GameObject* obj);
  static int CountPooled(const PoolTemplate& templ);
  static int CountSpawned(const PoolTemplate& templ);
  static int CountAllPooled();
  // The template's idle (or spawned) copies added to `list` (emptied first unless `appendToList`).
  static std::vector<eng::GameObject*> GetPooled(const PoolTemplate& templ, std::vector<eng::GameObject*>* list = nullptr,
                                                 bool appendToList = false);
  static std::vector<eng::GameObject*> GetSpawned(const PoolTemplate& templ,
                                                  std::vector<eng::GameObject*>* list = nullptr,
                                                  bool appendToList = false);
  static void DestroyPooled(const PoolTemplate& templ);
  static void DestroyPooled();
  static void DestroyAll(const PoolTemplate& templ);
  static void DestroyAll();
  // What the pool still holds from an unloaded scene (a pool that survived a scene switch), one line
  // per template; nothing when the pool went with its scene. Never creates a pool.
  static std::vector<std::string> OutlivingScenes();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct Idle {
    eng::Ref<eng::GameObject> obj;
    eng::Ref<eng::GameObject> holder;  // the holder the copy was put in
    explicit operator bool() const { return (bool)obj; }
    eng::GameObject* get() const { return obj.get(); }
  };
  struct Pool {
    eng::Ref<eng::GameObject> prototype;  // for prototype templates
    std::deque<Idle> idle;
  };
  eng::GameObject* NewCopy(const PoolTemplate& templ, Pool* pool);
  void SpawnedErase(eng::GameObject* obj);
  // An empty holder under the pool's object (a freed one if there is one), and giving one back.
  eng::GameObject* TakeHolder();
  void FreeHolder(const eng::Ref<eng::GameObject>& holder);

  std::map<PoolTemplate, Pool> _pooledObjects;
  struct Spawned {
    eng::Ref<eng::GameObject> obj;
    PoolTemplate templ{""};
  };
  using SpawnedMap = std::map<eng::GameObject*, Spawned>;
  // The record of `obj` if the pool handed it out and it still lives (a stale record is dropped).
  SpawnedMap::iterator FindSpawned(eng::GameObject* obj);
  SpawnedMap _spawnedObjects;
  bool _startupPoolsCreated = false;
  bool _everEnabled = false;
  int _sceneEpoch = 0;  // the scene the pool was made in
  eng::Ref<eng::GameObject> _staging;  // inactive holder where new idle copies are built
  std::vector<eng::Ref<eng::GameObject>> _freeHolders;  // holders whose copy was spawned again
};

class AutoRecycle : public eng::Component {
 public:
  float delay = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int generation_ = 0;
};

class AutoDestroy : public eng::Component {
 public:
  float delay = 0;
  void Awake() override;
};

}  // namespace GameScripts
