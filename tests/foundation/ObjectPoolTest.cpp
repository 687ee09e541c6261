#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/ObjectPool.h"

using namespace eng;
using GameScripts::AutoDestroy;
using GameScripts::AutoRecycle;
using GameScripts::ObjectPool;

namespace {
std::vector<std::string> gMessages;

class Listener : public Component {
 public:
  bool OnMessage(const std::string& n, const std::any&) override {
    gMessages.push_back(gameObject()->name + ":" + n + (gameObject()->activeSelf() ? ":on" : ":off"));
    return true;
  }
};

// Destroys its own template's pool when it comes on, i.e. in the middle of its spawn.
class PoolWiper : public Component {
 public:
  void OnEnable() override { ObjectPool::DestroyPooled("PoolTest_Wiper"); }
};

void RegisterPoolTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  Templates::Register("PoolTest_Spark", [](GameObject* parent) {
    GameObject* g = GameObject::Create("Spark", parent);
    g->AddComponent<Listener>();
    return g;
  });
  Templates::Register("PoolTest_Hit", [](GameObject* parent) { return GameObject::Create("Hit", parent); });
  Templates::Register("PoolTest_Wiper", [](GameObject* parent) {
    GameObject* g = GameObject::Create("Wiper", parent);
    g->AddComponent<PoolWiper>();
    return g;
  });
  Templates::Register("PoolTest_Timed", [](GameObject* parent) {
    GameObject* g = GameObject::Create("Timed", parent);
    g->AddComponent<AutoRecycle>()->delay = 2;
    return g;
  });
}

class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPoolTemplates();
    App::InitForTests(false, 0.1f);
    World::Clear();
    ClearWaits();
    gMessages.clear();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    ClearWaits();
    World::Clear();
    Time::setTimeScale(1);
  }
};
}  // namespace

TEST_F(Pool, FirstSpawnMakesAOneCopyPoolAndRecycleReusesIt) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* a = ObjectPool::Spawn("PoolTest_Spark", parent, {1, 2, 0});
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->transform().localPosition.x, 1);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Spark"), 0);
  EXPECT_EQ(ObjectPool::CountSpawned("PoolTest_Spark"), 1);
  ObjectPool::Recycle(a);
  EXPECT_FALSE(a->activeSelf());
  ASSERT_TRUE(a->parent());
  EXPECT_EQ(a->parent()->parent(), ObjectPool::instance()->gameObject());  // in its holder
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Spark"), 1);
  EXPECT_EQ(ObjectPool::Spawn("PoolTest_Spark"), a);
  EXPECT_EQ(a->parent(), nullptr);
  // The messages arrive while the copy is active (spawn after activation, recycle before).
  EXPECT_EQ(gMessages, (std::vector<std::string>{"Spark:OnSpawn:on", "Spark:OnReCycle:on", "Spark:OnSpawn:on"}));
}

TEST_F(Pool, IdleCopiesAreFirstInFirstOut) {
  GameObject* a = ObjectPool::Spawn("PoolTest_Hit");
  GameObject* b = ObjectPool::Spawn("PoolTest_Hit");
  GameObject* c = ObjectPool::Spawn("PoolTest_Hit");
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  ObjectPool::Recycle(b);
  ObjectPool::Recycle(a);
  ObjectPool::Recycle(c);
  EXPECT_EQ(ObjectPool::Spawn("PoolTest_Hit"), b);
  EXPECT_EQ(ObjectPool::Spawn("PoolTest_Hit"), a);
  EXPECT_EQ(ObjectPool::Spawn("PoolTest_Hit"), c);
}

// Each idle copy sits alone in a holder under the pool's object; a holder emptied by a spawn (or by
// destroying the idle copies) takes the next recycled copy, so holders neither pile copies up nor
// grow past the most copies idle at once.
TEST_F(Pool, HoldersKeepOneIdleCopyEachAndAreReused) {
  GameObject* poolObj = ObjectPool::instance()->gameObject();
  auto holders = [&] {
    int n = 0;
    for (auto& ch : poolObj->children())
      if (ch->name == "idle" && !ch->IsPendingDestroy()) {
        ++n;
        EXPECT_LE((int)ch->children().size(), 1) << "a holder keeps at most one idle copy";
      }
    return n;
  };
  GameObject* a = ObjectPool::Spawn("PoolTest_Hit", nullptr, {2, 3, 0});
  GameObject* b = ObjectPool::Spawn("PoolTest_Spark");
  ObjectPool::Recycle(a);
  ObjectPool::Recycle(b);
  EXPECT_EQ(a->transform().position().x, 2);  // the recycled copy keeps its place in the world
  EXPECT_EQ(holders(), 2);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(ObjectPool::Spawn("PoolTest_Hit"), a);
    ASSERT_EQ(ObjectPool::Spawn("PoolTest_Spark"), b);
    EXPECT_EQ(a->parent(), nullptr);
    ObjectPool::Recycle(b);
    ObjectPool::Recycle(a);
    EXPECT_EQ(holders(), 2);
    EXPECT_NE(a->parent(), b->parent());
  }
  ObjectPool::CreatePool("PoolTest_Timed", 2);
  EXPECT_EQ(holders(), 4);
  ObjectPool::DestroyPooled();
  World::FlushDestroys();
  for (auto& ch : poolObj->children())
    if (ch->name == "idle") EXPECT_EQ((int)ch->children().size(), 0);
  GameObject* c = ObjectPool::Spawn("PoolTest_Hit");
  ObjectPool::Recycle(c);
  EXPECT_EQ(holders(), 4);  // new copy and its recycle both used freed holders
}

// A spawned copy remembers its pool, and the record of a recycled copy serves a later spawn: a
// recycle must still reach the template's current pool after pools were destroyed or made anew
// while the copy was out, and a reused record must not keep its earlier template.
TEST_F(Pool, RecycleFindsTheCurrentPoolOfItsTemplate) {
  struct Case {
    const char* what;
    void (*whileOut)();
    int hitPooled, sparkPooled;
  };
  const Case cases[] = {
      {"nothing", [] {}, 1, 1},
      {"its pool destroyed", [] { ObjectPool::DestroyPooled("PoolTest_Hit"); }, 1, 1},
      {"every pool destroyed", [] { ObjectPool::DestroyPooled(); }, 1, 1},
      {"another pool made anew",
       [] {
         ObjectPool::DestroyPooled("PoolTest_Spark");
         ObjectPool::CreatePool("PoolTest_Spark", 1);
       },
       1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectPool::DestroyAll();
    GameObject* a = ObjectPool::Spawn("PoolTest_Hit");
    GameObject* b = ObjectPool::Spawn("PoolTest_Spark");
    c.whileOut();
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Hit"), c.hitPooled);
    EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Spark"), c.sparkPooled);
    EXPECT_EQ(ObjectPool::Spawn("PoolTest_Hit"), a);
  }
  // The Hit record freed by a recycle now holds a Spark copy.
  ObjectPool::DestroyAll();
  GameObject* hit = ObjectPool::Spawn("PoolTest_Hit");
  ObjectPool::Recycle(hit);
  GameObject* spark = ObjectPool::Spawn("PoolTest_Spark");
  EXPECT_EQ(ObjectPool::CountSpawned("PoolTest_Hit"), 0);
  EXPECT_EQ(ObjectPool::CountSpawned("PoolTest_Spark"), 1);
  ObjectPool::Recycle(spark);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Hit"), 1);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Spark"), 1);
  // A copy whose own pool goes during its spawn is recycled into a new one.
  GameObject* w = ObjectPool::Spawn("PoolTest_Wiper");
  ASSERT_TRUE(w);
  ObjectPool::Recycle(w);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Wiper"), 1);
}

TEST_F(Pool, RecycleOfAForeignObjectDestroysIt) {
  GameObject* g = GameObject::Create("foreign");
  Ref<GameObject> r = g->ref();
  ObjectPool::Recycle(g);
  World::FlushDestroys();
  EXPECT_FALSE(r);
  EXPECT_EQ(ObjectPool::CountAllPooled(), 0);
}

TEST_F(Pool, CopyDestroyedWhileIdleIsSkipped) {
  GameObject* a = ObjectPool::Spawn("PoolTest_Hit");
  GameObject* b = ObjectPool::Spawn("PoolTest_Hit");
  ObjectPool::Recycle(a);
  ObjectPool::Recycle(b);
  GameObject::Destroy(a);
  World::FlushDestroys();
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Hit"), 1);
  EXPECT_EQ(ObjectPool::Spawn("PoolTest_Hit"), b);
}

TEST_F(Pool, CreatePoolPrefillsInactiveCopiesOnce) {
  ObjectPool::CreatePool("PoolTest_Spark", 3);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Spark"), 3);
  ObjectPool::CreatePool("PoolTest_Spark", 10);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Spark"), 3);
  for (auto* g : ObjectPool::GetPooled("PoolTest_Spark")) EXPECT_FALSE(g->activeSelf());
  EXPECT_TRUE(gMessages.empty());
  ObjectPool::CreatePool("PoolTest_NoSuchTemplate", 2);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_NoSuchTemplate"), 0);
  EXPECT_EQ(ObjectPool::Spawn("PoolTest_NoSuchTemplate"), nullptr);
}

TEST_F(Pool, PrototypeObjectsAreCopied) {
  GameObject* proto = GameObject::Create("Proto");
  proto->layer = 7;
  GameObject* a = ObjectPool::Spawn(proto, nullptr, {3, 0, 0});
  ASSERT_TRUE(a);
  EXPECT_NE(a, proto);
  EXPECT_EQ(a->layer, 7);
  EXPECT_TRUE(proto->activeSelf());
  ObjectPool::Recycle(a);
  EXPECT_EQ(ObjectPool::Spawn(proto), a);
  ObjectPool::RecycleAll(proto);
  EXPECT_EQ(ObjectPool::CountPooled(proto), 1);
}

TEST_F(Pool, DestroyAllEndsEveryCopyAndStartsOver) {
  std::vector<Ref<GameObject>> refs;
  ObjectPool::CreatePool("PoolTest_Hit", 2);
  for (auto* g : ObjectPool::GetPooled("PoolTest_Hit")) refs.push_back(g->ref());
  refs.push_back(ObjectPool::Spawn("PoolTest_Spark")->ref());
  refs.push_back(ObjectPool::Spawn("PoolTest_Spark")->ref());
  GameObject* idle = ObjectPool::Spawn("PoolTest_Hit");
  ObjectPool::Recycle(idle);
  ObjectPool::DestroyAll();
  EXPECT_EQ(ObjectPool::CountAllPooled(), 0);
  EXPECT_EQ(ObjectPool::CountSpawned("PoolTest_Spark"), 0);
  World::FlushDestroys();
  for (auto& r : refs) EXPECT_FALSE(r);
  GameObject* fresh = ObjectPool::Spawn("PoolTest_Hit");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Hit"), 0);  // a new pool of one copy, handed out
  EXPECT_EQ(ObjectPool::CountSpawned("PoolTest_Hit"), 1);
}

TEST_F(Pool, AutoRecycleReturnsTheCopyAfterItsDelayOfGameTime) {
  GameObject* g = ObjectPool::Spawn("PoolTest_Timed");
  App::Step(19);  // 1.9 s
  EXPECT_TRUE(ObjectPool::IsSpawned(g));
  App::Step(2);
  EXPECT_FALSE(ObjectPool::IsSpawned(g));
  EXPECT_EQ(ObjectPool::CountPooled("PoolTest_Timed"), 1);
  // Each spawn gets its own delay; at time scale 0 the copy stays out.
  EXPECT_EQ(ObjectPool::Spawn("PoolTest_Timed"), g);
  Time::setTimeScale(0);
  App::Step(50);
  EXPECT_TRUE(ObjectPool::IsSpawned(g));
  Time::setTimeScale(1);
  App::Step(21);
  EXPECT_FALSE(ObjectPool::IsSpawned(g));
}

TEST_F(Pool, AutoRecycleOfAnEarlierSpawnDoesNotCutALaterOneShort) {
  GameObject* g = ObjectPool::Spawn("PoolTest_Timed");
  App::Step(10);  // 1 s, then recycled by hand and spawned again
  ObjectPool::Recycle(g);
  ASSERT_EQ(ObjectPool::Spawn("PoolTest_Timed"), g);
  App::Step(15);  // 2.5 s after the first spawn, 1.5 s after the second
  EXPECT_TRUE(ObjectPool::IsSpawned(g));
  App::Step(6);
  EXPECT_FALSE(ObjectPool::IsSpawned(g));
}

TEST_F(Pool, AutoDestroyEndsTheObjectAfterItsDelay) {
  GameObject* g = GameObject::Create("boom");
  g->AddComponent<AutoDestroy>();  // delay 0 when created by code: destroyed at the end of the frame
  Ref<GameObject> r = g->ref();
  App::Step(1);
  EXPECT_FALSE(r);
}
