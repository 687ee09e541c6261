// The object model's per-frame savings: cached world transforms follow every kind of change made
// through the plain local fields, and only components with a per-frame hook are visited each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"

using namespace eng;

namespace {
// The world matrix computed from scratch, the way it was before the cache.
Transform::Affine Reference(const Transform& t) {
  Transform::Affine m = t.LocalMatrix();
  for (Transform* p = t.parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}
void ExpectSame(const Transform& t, const char* what) {
  auto got = t.WorldMatrix(), want = Reference(t);
  for (auto [g, w] : {std::pair{got.a, want.a}, {got.b, want.b}, {got.c, want.c}, {got.d, want.d}, {got.tx, want.tx},
                      {got.ty, want.ty}})
    EXPECT_NEAR(g, w, 1e-4f) << what;
  float z = t.localPosition.z;
  for (Transform* p = t.parent(); p; p = p->parent()) z += p->localPosition.z;
  EXPECT_NEAR(t.position().z, z, 1e-5f) << what;
  EXPECT_NEAR(t.position().x, want.tx, 1e-4f) << what;
}

struct Counter : Component {
  int updates = 0, lates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
};
struct Still : Component {
  int starts = 0;
  void Start() override { ++starts; }
};
struct OnlyLate : Component {
  int lates = 0;
  void LateUpdate() override { ++lates; }
};
// An override that calls the base class's (empty) Update stays visited.
struct Layered : Still {
  int updates = 0;
  void Update() override {
    Still::Update();
    ++updates;
  }
};
}  // namespace

TEST(ObjectModelCache, CachedWorldTransformsFollowEveryChange) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root);
  auto* leaf = GameObject::Create("leaf", mid);
  auto* other = GameObject::Create("other");
  leaf->transform().localPosition = {1, 2, 0.5f};
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"first read", [] {}},
      {"root moved", [&] { root->transform().localPosition.x += 3; }},
      {"mid rotated", [&] { mid->transform().localRotation = 30; }},
      {"root scaled", [&] { root->transform().localScale = {2, 0.5f, 1}; }},
      {"leaf moved through the world setter", [&] { leaf->transform().setPosition({4, -1, 2}); }},
      {"mid depth", [&] { mid->transform().localPosition.z = -3; }},
      {"reparented keeping the world place", [&] { mid->SetParent(other, true); }},
      {"new parent moved", [&] { other->transform().localPosition = {-5, 5, 1}; }},
      {"reparented to the root list", [&] { mid->SetParent(nullptr, false); }},
      {"world rotation set", [&] { leaf->transform().setRotation(90); }},
      {"back under the first parent, in front", [&] { mid->SetParent(root, false, 0); }},
      {"given the same parent again", [&] { mid->SetParent(root, true); }},
      {"root moved after the reparenting", [&] { root->transform().localPosition.y -= 2; }},
      {"nothing changed", [] {}},
  };
  // Read plainly, and inside read scopes (the renderer's pass), which take another path.
  for (bool scoped : {false, true})
    for (auto& s : steps) {
      s.change();
      std::optional<Transform::ReadScope> scope;
      if (scoped) scope.emplace();
      ExpectSame(leaf->transform(), s.what);
      ExpectSame(mid->transform(), s.what);
    }
  World::Clear();
}

TEST(ObjectModelCache, OnlyComponentsWithAFrameHookAreVisitedEachFrame) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  size_t before = World::TickingCount();
  auto* go = GameObject::Create("unit");
  std::vector<Still*> stills;
  for (int i = 0; i < 50; ++i) stills.push_back(GameObject::Create("sprite", go)->AddComponent<Still>());
  auto* counter = go->AddComponent<Counter>();
  auto* late = go->AddComponent<OnlyLate>();
  auto* layered = go->AddComponent<Layered>();
  auto* sleeping = GameObject::Create("pooled");
  sleeping->SetActive(false);
  auto* waiting = sleeping->AddComponent<Still>();
  App::Step(3);
  // Every component started once; the ones without a per-frame hook left the frame list.
  for (auto* s : stills) EXPECT_EQ(s->starts, 1);
  EXPECT_EQ(counter->updates, 3);
  EXPECT_EQ(counter->lates, 3);
  EXPECT_EQ(late->lates, 3);
  EXPECT_EQ(layered->updates, 3);
  EXPECT_EQ(layered->starts, 1);
  EXPECT_EQ(waiting->starts, 0);
  EXPECT_EQ(World::TickingCount() - before, 4u);  // counter, late, layered, and `waiting` until it starts
  sleeping->SetActive(true);
  App::Step(1);
  EXPECT_EQ(waiting->starts, 1);
  EXPECT_EQ(World::TickingCount() - before, 3u);
  // Destroying a visited component mid-list keeps the others going.
  GameObject::Destroy(late);
  App::Step(2);
  EXPECT_EQ(counter->updates, 6);
  World::Clear();
}

namespace {
// Components that log their Update into one shared list, to check the order of a frame.
struct Logged : Component {
  std::vector<std::string>* log = nullptr;
  std::string label;
  std::function<void()> onUpdate;  // run after its entry
  bool late = false;               // logs its late hook instead of its Update
  void Update() override {
    if (!late) Log();
  }
  void LateUpdate() override {
    if (late) Log();
  }
  void Log() {
    log->push_back(label);
    if (onUpdate) onUpdate();
  }
};
}  // namespace

// A component that sleeps out of the frame list while inactive or disabled comes back in its place:
// woken by one updated before it, it updates in the same frame; by one after it, from the next.
TEST(ObjectModelCache, SleepingComponentsComeBackInCreationOrder) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  std::vector<std::string> log;
  auto make = [&](const char* label) {
    auto* c = GameObject::Create(label)->AddComponent<Logged>();
    c->log = &log;
    c->label = label;
    return c;
  };
  auto* a = make("a");
  auto* b = make("b");
  auto* c = make("c");
  auto* d = make("d");
  b->gameObject()->SetActive(false);
  c->setEnabled(false);
  App::Step(2);  // b and c are visited once, found asleep and left out
  EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "a", "d"}));
  struct Case {
    const char* what;
    std::function<void()> wake;  // run from a's or d's Update
    Logged* waker;
    std::vector<std::string> frame, next;
  } cases[] = {
      {"object activated by an earlier one", [&] { b->gameObject()->SetActive(true); }, a, {"a", "b", "d"},
       {"a", "b", "d"}},
      {"component enabled by an earlier one", [&] { c->setEnabled(true); }, a, {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"put to sleep again by a later one",
       [&] {
         b->gameObject()->SetActive(false);
         c->setEnabled(false);
       },
       d, {"a", "b", "c", "d"}, {"a", "d"}},
      {"woken by a later one", [&] { b->gameObject()->SetActive(true); }, d, {"a", "d"}, {"a", "b", "d"}},
      {"asleep and awake in the same frame",
       [&] {
         c->setEnabled(true);
         c->setEnabled(false);
         c->setEnabled(true);
       },
       a, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"put to sleep by an earlier one",
       [&] {
         b->gameObject()->SetActive(false);
         c->setEnabled(false);
       },
       a, {"a", "d"}, {"a", "d"}},
      {"woken in reverse order by a later one",
       [&] {
         c->setEnabled(true);
         b->gameObject()->SetActive(true);
       },
       d, {"a", "d"}, {"a", "b", "c", "d"}},
  };
  for (auto& k : cases) {
    bool once = true;
    k.waker->onUpdate = [&] {
      if (once) k.wake();
      once = false;
    };
    log.clear();
    App::Step(1);
    EXPECT_EQ(log, k.frame) << k.what;
    log.clear();
    App::Step(1);
    EXPECT_EQ(log, k.next) << k.what;
    k.waker->onUpdate = nullptr;
  }
  // A sleeping component destroyed stays gone when its object wakes.
  GameObject* bObject = b->gameObject();  // b itself is freed by the destroy
  bObject->SetActive(false);
  App::Step(1);
  GameObject::Destroy(b);
  App::Step(1);
  bObject->SetActive(true);
  log.clear();
  App::Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
  // Woken between frames and gone before the next one: never visited.
  c->setEnabled(false);
  App::Step(2);
  c->setEnabled(true);
  GameObject::DestroyImmediate(c->gameObject());
  log.clear();
  App::Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
  World::Clear();
}

// The late walk drops the components it finds inactive or disabled and takes them back in their
// place when they are switched on: from any phase, before or after the walk's place, after the
// list closed its holes (put back in the middle) or while the hole is still there, and never once
// destroyed. The late hooks run exactly as if every component had stayed listed.
TEST(ObjectModelCache, LateHooksSleepAndComeBackInCreationOrder) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  std::vector<std::string> log;
  std::vector<Logged*> all;
  const char* labels[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  for (const char* l : labels) {
    auto* c = GameObject::Create(l)->AddComponent<Logged>();
    c->log = &log;
    c->label = l;
    c->late = true;
    all.push_back(c);
  }
  auto* a = all[0];
  auto* b = all[1];
  auto* c = all[2];
  auto* g = all[6];
  auto* h = all[7];
  auto frame = [&] {
    log.clear();
    App::Step(1);
    return log;
  };
  using L = std::vector<std::string>;
  EXPECT_EQ(frame(), (L{"a", "b", "c", "d", "e", "f", "g", "h"}));
  // Most of them asleep (b, d, f switched off, c, e disabled): the list closes its holes.
  for (int i : {1, 3, 5}) all[i]->gameObject()->SetActive(false);
  c->setEnabled(false);
  all[4]->setEnabled(false);
  EXPECT_EQ(frame(), (L{"a", "g", "h"}));
  EXPECT_EQ(frame(), (L{"a", "g", "h"}));
  struct Case {
    const char* what;
    Logged* waker;  // runs `wake` from its late hook
    std::function<void()> wake;
    L frame, next;
  } cases[] = {
      {"woken ahead of the walk", a, [&] { c->setEnabled(true); }, {"a", "c", "g", "h"}, {"a", "c", "g", "h"}},
      {"woken behind the walk", h, [&] { b->gameObject()->SetActive(true); }, {"a", "c", "g", "h"},
       {"a", "b", "c", "g", "h"}},
      {"asleep behind, awake ahead", g,
       [&] {
         b->setEnabled(false);
         h->setEnabled(false);
         h->setEnabled(true);
       },
       {"a", "b", "c", "g", "h"}, {"a", "c", "g", "h"}},
      {"woken behind the walk, one moved by it destroyed at the frame's end", h,
       [&] {
         b->setEnabled(true);
         GameObject::Destroy(c);
       },
       {"a", "c", "g", "h"}, {"a", "b", "g", "h"}},
      {"its object woken by an earlier one, an asleep one destroyed", a,
       [&] {
         all[3]->gameObject()->SetActive(true);
         GameObject::DestroyImmediate(all[5]->gameObject());
       },
       {"a", "b", "d", "g", "h"}, {"a", "b", "d", "g", "h"}},
  };
  for (auto& k : cases) {
    k.waker->onUpdate = [&k] { std::exchange(k.wake, nullptr)(); };
    EXPECT_EQ(frame(), k.frame) << k.what;
    k.waker->onUpdate = nullptr;
    EXPECT_EQ(frame(), k.next) << k.what;
  }
  // Woken from an Update (before the late walk), all of them come back in creation order.
  struct Waker : Component {
    std::function<void()> act;
    void Update() override {
      if (auto f = std::move(act)) f();
    }
  };
  auto* waker = GameObject::Create("waker")->AddComponent<Waker>();
  App::Step(1);
  waker->act = [&] { all[4]->setEnabled(true); };
  EXPECT_EQ(frame(), (L{"a", "b", "d", "e", "g", "h"}));
  World::Clear();
}

namespace {
struct Shape : Component {};
struct Square : Shape {};
struct Circle : Shape {};
struct Named {
  virtual ~Named() = default;
  int tag = 7;
};
struct Badge : Component, Named {};
// Looks up its sibling Square while the object is torn down.
struct Watcher : Component {
  Square** seen = nullptr;
  void OnDestroy() override { *seen = gameObject()->GetComponent<Square>(); }
};
}  // namespace

// GetComponent's per-object memo answers as a fresh search would after every kind of change.
TEST(ObjectModelCache, ComponentLookupsFollowChanges) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  auto* go = GameObject::Create("unit");
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  auto* square = go->AddComponent<Square>();
  EXPECT_EQ(go->GetComponent<Shape>(), square);  // added after a miss was remembered
  EXPECT_EQ(go->GetComponent<Circle>(), nullptr);
  auto* circle = go->AddComponent<Circle>();
  EXPECT_EQ(go->GetComponent<Shape>(), square);  // still the first match
  EXPECT_EQ(go->GetComponent<Circle>(), circle);
  auto* badge = go->AddComponent<Badge>();
  Named* named = go->GetComponent<Named>();  // a cross-cast keeps its pointer adjustment
  ASSERT_EQ(named, static_cast<Named*>(badge));
  EXPECT_EQ(named->tag, 7);
  EXPECT_EQ(go->GetComponent<const Square>(), square);
  GameObject::Destroy(square);
  EXPECT_EQ(go->GetComponent<Shape>(), square);  // a deferred destroy: still there this frame
  App::Step(1);
  EXPECT_EQ(go->GetComponent<Shape>(), circle);
  EXPECT_EQ(go->GetComponent<Square>(), nullptr);
  EXPECT_EQ(go->GetComponent<Badge>(), badge);
  // Torn down in order: a later component's OnDestroy no longer finds the earlier one.
  auto* other = GameObject::Create("other");
  auto* sq = other->AddComponent<Square>();
  Square* seen = sq;
  other->AddComponent<Watcher>()->seen = &seen;
  EXPECT_EQ(other->GetComponent<Square>(), sq);
  GameObject::DestroyImmediate(other);
  EXPECT_EQ(seen, nullptr);
  // The world's list drops the destroyed ones even while its per-frame tidy-up lets holes wait.
  App::Step(1);
  for (Component* c : World::AllComponents()) {
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsDestroyed());
    EXPECT_NE(c, static_cast<Component*>(sq));
  }
  World::Clear();
}

// A child leaving a long list of children (a pool holder's) leaves the others in their order, and
// the one that left lives on where it went.
TEST(ObjectModelCache, ChildrenLeavingKeepTheOthersInOrder) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  auto* holder = GameObject::Create("holder");
  auto* elsewhere = GameObject::Create("elsewhere");
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) GameObject::Create(n, holder);
  auto names = [&] {
    std::string s;
    for (auto& ch : holder->children()) s += ch->name;
    return s;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* left;
  } cases[] = {
      {"the first moved to another parent", [&] { holder->FindChild("a")->SetParent(elsewhere); }, "bcdef"},
      {"a middle one destroyed at once", [&] { GameObject::DestroyImmediate(holder->FindChild("d")); }, "bcef"},
      {"the last made a root", [&] { holder->FindChild("f")->SetParent(nullptr); }, "bce"},
      {"a middle one destroyed at the frame's end",
       [&] {
         GameObject::Destroy(holder->FindChild("c"));
         App::Step(1);
       },
       "be"},
  };
  for (auto& k : cases) {
    k.change();
    EXPECT_EQ(names(), k.left) << k.what;
    for (auto& ch : holder->children()) EXPECT_EQ(ch->parent(), holder) << k.what;
  }
  ASSERT_EQ(elsewhere->children().size(), 1u);
  EXPECT_EQ(elsewhere->children()[0]->name, "a");
  GameObject* f = GameObject::Find("f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->parent(), nullptr);
  EXPECT_EQ(holder->FindChild("b")->GetSiblingIndex(), 0);
  EXPECT_EQ(holder->FindChild("e")->GetSiblingIndex(), 1);
  // A root leaving the root list (the path spawned objects take back into their pool).
  auto rootNames = [] {
    std::string s;
    for (auto& r : World::Roots()) s += r->name + " ";
    return s;
  };
  EXPECT_EQ(rootNames(), "holder elsewhere f ");
  elsewhere->SetParent(holder);
  EXPECT_EQ(rootNames(), "holder f ");
  EXPECT_EQ(names(), "beelsewhere");
  EXPECT_EQ(elsewhere->children()[0]->name, "a");
  World::Clear();
}

// A handle keeps a raw pointer beside its weak one: it must read as gone however the object goes,
// whether its memory is still held (destroyed, not yet freed) or freed, and through converted copies.
TEST(ObjectModelCache, HandlesReadAsGoneHoweverTheObjectGoes) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  struct Case {
    const char* what;
    std::function<void(GameObject* go, GameObject* parent, Square* sq)> end;
    bool objectGone, componentGone;
  } cases[] = {
      {"destroyed at the frame's end",
       [](GameObject* go, GameObject*, Square*) {
         GameObject::Destroy(go);
         App::Step(1);
       },
       true, true},
      {"destroyed at once", [](GameObject* go, GameObject*, Square*) { GameObject::DestroyImmediate(go); }, true,
       true},
      {"its parent destroyed", [](GameObject*, GameObject* p, Square*) { GameObject::DestroyImmediate(p); }, true,
       true},
      {"only the component destroyed",
       [](GameObject*, GameObject*, Square* sq) {
         GameObject::Destroy(sq);
         App::Step(1);
       },
       false, true},
      {"everything freed", [](GameObject*, GameObject*, Square*) { World::Clear(); }, true, true},
      {"nothing happened", [](GameObject*, GameObject*, Square*) {}, false, false},
  };
  for (auto& k : cases) {
    auto* parent = GameObject::Create("parent");
    auto* go = GameObject::Create("unit", parent);
    auto* sq = go->AddComponent<Square>();
    Ref<GameObject> obj(go);
    Ref<Square> comp(sq);
    Ref<Shape> asShape = comp;  // converted before the end
    Ref<Component> asBase(sq);
    Ref<Square> copy = comp;
    k.end(go, parent, sq);
    Ref<Shape> late = copy;  // converted after it
    EXPECT_EQ(obj.get() == nullptr, k.objectGone) << k.what;
    for (bool gone : {comp.get() == nullptr, asShape.get() == nullptr, asBase.get() == nullptr,
                      copy.get() == nullptr, late.get() == nullptr, !comp})
      EXPECT_EQ(gone, k.componentGone) << k.what;
    if (!k.componentGone) {
      EXPECT_EQ(asShape.get(), static_cast<Shape*>(sq)) << k.what;
      EXPECT_TRUE(comp == sq) << k.what;
    }
    comp.reset();
    EXPECT_EQ(comp.get(), nullptr) << k.what;
    comp = Ref<Square>(GameObject::Create("next")->AddComponent<Square>());  // pointed elsewhere
    EXPECT_NE(comp.get(), nullptr) << k.what;
    World::Clear();
    EXPECT_EQ(comp.get(), nullptr) << k.what;
  }
}

// Roots that leave the root list (into a parent, destroyed) leave holes that no reader sees: the
// list keeps creation order, sibling indices and paths stay right, and a leaving root can come back.
TEST(ObjectModelCache, RootListStaysInOrderAsRootsLeave) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  auto* holder = GameObject::Create("holder");
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 40; ++i) spawned.push_back(GameObject::Create("s" + std::to_string(i)));
  auto rootNames = [] {
    std::string s;
    for (auto& r : World::Roots()) {
      EXPECT_NE(r, nullptr);
      if (r) s += r->name + " ";
    }
    return s;
  };
  auto expected = [&](std::initializer_list<int> keep) {
    std::string s = "holder ";
    for (int i : keep) s += "s" + std::to_string(i) + " ";
    return s;
  };
  // Most leave into the holder (the pool's path), without anyone reading the list in between.
  for (int i = 0; i < 40; ++i)
    if (i % 10 != 3) spawned[i]->SetParent(holder, true);
  EXPECT_EQ(rootNames(), expected({3, 13, 23, 33}));
  EXPECT_EQ(spawned[23]->GetSiblingIndex(), 3);
  EXPECT_EQ(GameObject::Find("s33"), spawned[33]);
  // Leaving and coming back, with many holes waiting and a new root made after them.
  for (int i : {3, 13}) spawned[i]->SetParent(holder, true);
  for (int i = 0; i < 30; ++i) spawned[i]->SetParent(nullptr, true);
  GameObject::DestroyImmediate(spawned[23]);
  auto* late = GameObject::Create("late");
  std::string want = "holder s33 ";
  for (int i = 0; i < 23; ++i) want += "s" + std::to_string(i) + " ";
  for (int i = 24; i < 30; ++i) want += "s" + std::to_string(i) + " ";
  EXPECT_EQ(rootNames(), want + "late ");
  EXPECT_EQ(late->GetSiblingIndex(), 31);
  for (int i = 0; i < 30; ++i)
    if (i != 23) spawned[i]->SetParent(holder, false);
  GameObject::Destroy(spawned[33]);
  App::Step(1);
  EXPECT_EQ(rootNames(), "holder late ");
  World::Clear();
  EXPECT_EQ(rootNames(), "");
}

namespace {
struct Hooks {
  int starts = 0, updates = 0, lates = 0;
  bool operator==(const Hooks&) const = default;
};
// Counts its hooks into `n` (which outlives it); `act` runs from its next Update.
struct Hooked : Component {
  Hooks* n = nullptr;
  std::function<void()> act;
  void Start() override { ++n->starts; }
  void Update() override {
    ++n->updates;
    if (auto a = std::move(act)) a();
  }
  void LateUpdate() override { ++n->lates; }
};
std::ostream& operator<<(std::ostream& o, const Hooks& h) {
  return o << h.starts << " starts, " << h.updates << " updates, " << h.lates << " lates";
}
}  // namespace

// What the frame loops call for a component left in some state by one updated before it in the
// same frame: its hooks that frame, and in the next.
TEST(ObjectModelCache, FrameLoopsFollowStatesChangedEarlierInTheFrame) {
  App::InitForTests(false, 0.1f);
  World::Clear();
  struct Case {
    const char* what;
    std::function<void(Hooked* target, GameObject* holder)> change;  // run from the earlier Update
    Hooks frame, next;  // the target's counts after that frame, and after one more
  } cases[] = {
      {"untouched", [](Hooked*, GameObject*) {}, {1, 2, 2}, {1, 3, 3}},
      {"disabled", [](Hooked* t, GameObject*) { t->setEnabled(false); }, {1, 1, 1}, {1, 1, 1}},
      {"disabled and enabled again",
       [](Hooked* t, GameObject*) {
         t->setEnabled(false);
         t->setEnabled(true);
       },
       {1, 2, 2}, {1, 3, 3}},
      {"its object deactivated", [](Hooked* t, GameObject*) { t->gameObject()->SetActive(false); }, {1, 1, 1},
       {1, 1, 1}},
      {"its parent deactivated", [](Hooked*, GameObject* h) { h->SetActive(false); }, {1, 1, 1}, {1, 1, 1}},
      {"destroyed at the frame's end", [](Hooked* t, GameObject*) { GameObject::Destroy(t); }, {1, 2, 2},
       {1, 2, 2}},
      {"its object destroyed at the frame's end",
       [](Hooked* t, GameObject*) { GameObject::Destroy(t->gameObject()); }, {1, 2, 2}, {1, 2, 2}},
      {"its object destroyed at once", [](Hooked* t, GameObject*) { GameObject::DestroyImmediate(t->gameObject()); },
       {1, 1, 1}, {1, 1, 1}},
  };
  for (auto& k : cases) {
    Hooks firstN, n;
    auto* first = GameObject::Create("first")->AddComponent<Hooked>();
    first->n = &firstN;
    auto* holder = GameObject::Create("holder");
    auto* target = GameObject::Create("target", holder)->AddComponent<Hooked>();
    target->n = &n;
    App::Step(1);  // both started and updated once
    first->act = [&] { k.change(target, holder); };
    App::Step(1);
    EXPECT_EQ(n, k.frame) << k.what;
    App::Step(1);
    EXPECT_EQ(n, k.next) << k.what;
    EXPECT_EQ(firstN, (Hooks{1, 3, 3})) << k.what;
    World::Clear();
  }
  // Made by an earlier one, a component starts the next frame; woken by an earlier one (never
  // started: its object was inactive, or it was disabled), it starts and updates in the same frame.
  Hooks firstN, addedN, wokenN, offN;
  auto* first = GameObject::Create("first")->AddComponent<Hooked>();
  first->n = &firstN;
  auto* asleep = GameObject::Create("asleep");
  asleep->SetActive(false);
  auto* woken = asleep->AddComponent<Hooked>();
  woken->n = &wokenN;
  auto* off = GameObject::Create("off")->AddComponent<Hooked>();
  off->n = &offN;
  off->setEnabled(false);
  App::Step(1);
  first->act = [&] {
    GameObject::Create("added")->AddComponent<Hooked>()->n = &addedN;
    asleep->SetActive(true);
    off->setEnabled(true);
  };
  App::Step(1);
  EXPECT_EQ(addedN, (Hooks{0, 0, 0}));
  EXPECT_EQ(wokenN, (Hooks{1, 1, 1}));
  EXPECT_EQ(offN, (Hooks{1, 1, 1}));
  App::Step(1);
  EXPECT_EQ(addedN, (Hooks{1, 1, 1}));
  EXPECT_EQ(wokenN, (Hooks{1, 2, 2}));
  EXPECT_EQ(offN, (Hooks{1, 2, 2}));
  World::Clear();
}
