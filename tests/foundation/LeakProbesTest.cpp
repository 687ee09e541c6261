// The leak probes: what a scene leaves behind once the next one is loaded, and `expect clean`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/automation/Automation.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "foundation/EventBus.h"
#include "foundation/LeakProbes.h"
#include "foundation/ObjectPool.h"
#include "foundation/RewardLedger.h"
#include "foundation/tools/TimeTools.h"

using namespace eng;
using GameScripts::EventBus;
using GameScripts::Handler;
using GameScripts::ObjectPool;
using GameScripts::TimeScalePriority;
using GameScripts::Tools::TimeTools;

namespace {
// Gives handlers an owner that is a component, so the bus can tell when that owner is destroyed
// with its scene.
class Subscriber : public Component {
 public:
  void OnCamp(int) {}
};

// Never returns by itself; it ends when the object it is bound to goes or when the waits are
// cleared.
Task<void> WaitForever() {
  for (;;) co_await Delay(1);
}

// True if one of the lines contains the text. Tests search for fragments because the full lines
// also carry details such as scene numbers.
bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
  for (auto& l : lines)
    if (l.find(what) != std::string::npos) return true;
  return false;
}

// Starts each test in scene ProbeA with nothing left over. A test sets something up, checks that
// the probe is silent while the scene runs, calls NextScene and then reads what the probe reports.
class LeakProbes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each App::Step advances a fixed 0.1 s, so timing does not depend on the machine.
    App::InitForTests(false, 0.1f);
    World::Clear();
    ClearWaits();
    // The time scale stack is static and outlives a test, so it is emptied both here and in
    // TearDown.
    TimeTools::ClearTimeScales();
    Log::SetQuiet(true);
    GameScripts::RegisterLeakProbes();
    SceneManager::Register("ProbeA", [] {});
    SceneManager::Register("ProbeB", [] {});
    SceneManager::LoadScene("ProbeA");
    // Gives the pool a template to spawn from by name.
    Templates::Register("ProbeSpark", [](GameObject* parent) { return GameObject::Create("Spark", parent); });
  }
  void TearDown() override {
    ClearWaits();
    World::Clear();
    TimeTools::ClearTimeScales();
    Time::setTimeScale(1);
  }
  // Leaks returns pairs of probe name and lines, and leaves out a probe that found nothing. With
  // one probe asked for, the first pair is the only one of interest.
  static std::vector<std::string> Found(const std::string& probe) {
    auto leaks = Automation::Leaks(probe);
    return leaks.empty() ? std::vector<std::string>{} : leaks[0].second;
  }
  // Destroyed objects are flushed right after the load, so the probes see owners as gone rather
  // than still waiting to be destroyed.
  static void NextScene() {
    SceneManager::LoadScene("ProbeB");
    World::FlushDestroys();
  }
};
}  // namespace

TEST_F(LeakProbes, TimeScaleStackEntriesAreNamedUntilRemoved) {
  EXPECT_EQ(Automation::LeakSummary("time_scales"), "nothing");
  TimeTools::AddTimeScale(0.00001f, TimeScalePriority::Skill);
  TimeTools::AddTimeScale(0, TimeScalePriority::SettingUI);
  // Entries come in the order they were added, each as priority name and scale; 0.00001 prints as
  // 1e-05.
  EXPECT_EQ(Found("time_scales"), (std::vector<std::string>{"Skill=1e-05", "SettingUI=0"}));
  // A scene switch sets the engine scale directly; the entries stay and the probe still sees them.
  NextScene();
  Time::setTimeScale(1);
  EXPECT_EQ(Automation::LeakSummary("time_scales"), "time_scales=[Skill=1e-05; SettingUI=0]");
  // Removal goes by priority, not by value, and empties the stack whatever the engine scale is at
  // that moment.
  TimeTools::RemoveTimeScale(TimeScalePriority::SettingUI);
  TimeTools::RemoveTimeScale(TimeScalePriority::Skill);
  EXPECT_TRUE(Found("time_scales").empty());
}

// Four handlers are registered for one event: one whose owner is lost with the scene, one that is
// unregistered in time, one on a persistent owner and one whose owner is no engine object.
TEST_F(LeakProbes, HandlersOfAnUnloadedSceneThatStayRegistered) {
  auto* forgets = GameObject::Create("forgets")->AddComponent<Subscriber>();
  auto* pairs = GameObject::Create("pairs")->AddComponent<Subscriber>();
  auto* keeper = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  auto* persistent = keeper->AddComponent<Subscriber>();
  // Static, so its address stays valid as the handler's owner for as long as the handler is
  // registered.
  static int plainOwner = 0;
  EventBus::On("probeCamp", Handler<int>(forgets, &Subscriber::OnCamp));
  EventBus::On("probeCamp", Handler<int>(pairs, &Subscriber::OnCamp));
  EventBus::On("probeCamp", Handler<int>(persistent, &Subscriber::OnCamp));
  EventBus::On("probeCamp", Handler<int>(&plainOwner, "plainCampHandler", [](int) {}));
  EXPECT_TRUE(Found("handlers").empty()) << "nothing is stale while its scene runs";
  // The handler passed here is a new object, so Off has to match by event, owner and method rather
  // than by identity.
  EventBus::Off("probeCamp", Handler<int>(pairs, &Subscriber::OnCamp));
  NextScene();
  auto found = Found("handlers");
  // The forgotten one (owner gone, never raised since) and the one that watches nothing.
  ASSERT_EQ(found.size(), 2u) << Automation::LeakSummary("handlers");
  EXPECT_TRUE(Mentions(found, "Subscriber")) << found[0];
  EXPECT_TRUE(Mentions(found, "owner gone, still registered"));
  EXPECT_TRUE(Mentions(found, "plainCampHandler (watches no owner"));
  // Unregistering them clears the probe; the persistent owner's handler never counted.
  EventBus::RemoveEventHandles("probeCamp");
  EXPECT_TRUE(Found("handlers").empty()) << Automation::LeakSummary("handlers");
}

TEST_F(LeakProbes, TasksLeftWaitingByAnUnloadedScene) {
  auto* inScene = GameObject::Create("inScene");
  auto* keeper = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  // The label given to Forget is what the probe later prints for the task.
  WaitForever().Forget("stray wait");
  WaitForever().BindTo(inScene).Forget("bound to the scene");
  WaitForever().BindTo(keeper).Forget("bound to a persistent object");
  // Nobody completes this source, so a task awaiting it stays suspended.
  CompletionSource<void> never;
  // The task is a by-value parameter and therefore lives in the coroutine's frame; a reference to
  // the caller's temporary would dangle after the first suspension.
  auto awaitNever = [](Task<void> t) -> Task<void> { co_await t; };
  awaitNever(never.task()).Forget("awaits a source that never ends");
  EXPECT_TRUE(Found("tasks").empty()) << "tasks of the running scene are not leaks";
  NextScene();
  auto found = Found("tasks");
  // Two of the four remain as leaks. The one bound to inScene ended with its object, and the one
  // bound to the keeper has an owner that is still alive.
  EXPECT_EQ(found.size(), 2u) << Automation::LeakSummary("tasks");
  EXPECT_TRUE(Mentions(found, "stray wait (scene")) << Automation::LeakSummary("tasks");
  EXPECT_TRUE(Mentions(found, "waits on game time"));
  EXPECT_TRUE(Mentions(found, "awaits a source that never ends (scene"));
  EXPECT_TRUE(Mentions(found, "waits on a task"));
  // A task started in the new scene is its own business.
  WaitForever().Forget("new scene's wait");
  EXPECT_FALSE(Mentions(Found("tasks"), "new scene's wait"));
}

TEST_F(LeakProbes, APoolThatOutlivesItsSceneIsReported) {
  ObjectPool::Spawn("ProbeSpark");
  // Two copies exist now: the first spawn is still out, the second is back in the pool and idle.
  ObjectPool::Recycle(ObjectPool::Spawn("ProbeSpark"));
  EXPECT_TRUE(Found("pool").empty());
  // The usual pool is a scene object: it goes with the scene, and nothing is reported.
  NextScene();
  EXPECT_TRUE(Found("pool").empty()) << Automation::LeakSummary("pool");
  // One kept across the switch carries its copies into the next scene.
  ObjectPool::Spawn("ProbeSpark", ObjectPool::instance()->gameObject());
  ObjectPool::Recycle(ObjectPool::Spawn("ProbeSpark"));
  GameObject::DontDestroyOnLoad(ObjectPool::instance()->gameObject());
  SceneManager::LoadScene("ProbeA");
  World::FlushDestroys();
  // The pool was made in the scene before the latest load, hence LoadCount() - 1 as its scene
  // number.
  EXPECT_EQ(Found("pool"), (std::vector<std::string>{"ProbeSpark: 1 idle, 1 out (pool of scene " +
                                                     std::to_string(SceneManager::LoadCount() - 1) + ")"}));
}

TEST_F(LeakProbes, ScriptExpectCleanFailsWithWhatWasLeft) {
  struct Case {
    const char* script;
    bool leak;
    int exitCode;
  };
  // For the tasks row the time scale does leak, yet the exit code is 0 because that probe was not
  // asked for. An unknown probe name fails even with nothing leaked, so a misspelt script cannot
  // pass.
  const Case cases[] = {
      {"expect clean\n", false, 0},
      {"expect clean time_scales\n", true, 1},
      {"expect clean tasks\n", true, 0},  // only the named probe is looked at
      {"expect clean\n", true, 1},
      {"expect clean no_such_probe\n", false, 1},
  };
  for (auto& c : cases) {
    // Empties the stack left by the previous row, so the row's leak flag alone decides what the
    // probe sees.
    TimeTools::ClearTimeScales();
    if (c.leak) TimeTools::AddTimeScale(0, TimeScalePriority::SettingUI);
    ScriptRunner r;
    std::string err;
    ASSERT_TRUE(r.Parse(c.script, err)) << err;
    r.Step();
    EXPECT_TRUE(r.Finished()) << c.script;
    EXPECT_EQ(r.ExitCode(), c.exitCode) << c.script << " leak=" << c.leak;
  }
  ScriptRunner bad;
  std::string err;
  // A second probe name is refused while parsing, before a step runs.
  EXPECT_FALSE(bad.Parse("expect clean a b\n", err));
}

// The ledger adds up amounts per kind on both sides and reports the kinds whose sums differ. Order
// does not matter, and two grants of 100 gold against one shown page read "shown 100, stored 200".
TEST_F(LeakProbes, RewardsShownAndStoredMustAgreeKindByKind) {
  using GameScripts::RewardLedger;
  struct Case {
    const char* name;
    std::vector<GameScripts::Reward> shown, stored;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"a page and its grant", {{"gold", 100}, {"equip:铁盔", 1}}, {{"equip:铁盔", 1}, {"gold", 100}}, {}},
      {"stored twice", {{"gold", 100}}, {{"gold", 100}, {"gold", 100}}, {"gold: shown 100, stored 200"}},
      {"shown, never stored", {{"soul:guanyu", 1}}, {}, {"soul:guanyu: shown 1, stored 0"}},
      {"stored, never shown (a page dropped from the queue)", {}, {{"human", 8}}, {"human: shown 0, stored 8"}},
      {"nothing at all", {}, {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sums carry over between calls, so each row starts from an empty ledger.
    RewardLedger::Reset();
    RewardLedger::Shown(c.shown, "page");
    RewardLedger::Stored(c.stored, "grant");
    EXPECT_EQ(RewardLedger::Unbalanced(), c.left);
    // The probe must agree with the ledger: it says "nothing" exactly when no kind is left
    // unbalanced.
    EXPECT_EQ(Automation::LeakSummary("rewards") == "nothing", c.left.empty());
  }
  EXPECT_TRUE(Log::Contains("reward shown: gold 100 (page)"));
  EXPECT_TRUE(Log::Contains("reward stored: human 8 (grant)"));
}

TEST_F(LeakProbes, TweensAndStreamsThatNothingStops) {
  auto* inScene = GameObject::Create("inScene");
  // Static, so the loose tween can keep writing to it without holding a reference to a dead local.
  static Vec2 value;
  // At 100 s long and 0.1 s per step this tween cannot finish during the test, so it must be
  // killed by its id.
  DoVector2([] { return value; }, [](Vec2 v) { value = v; }, {5, 5}, 100.f)->SetId("loose");
  DoLocalMove(inScene, {1, 1, 0}, 100.f);  // linked to its target
  auto loose = Rx::Interval(1.f).Subscribe([](long) {});
  Rx::EveryUpdate().Subscribe([](long) {}).AddTo(inScene);
  // Bound to its owner, a slow timer stops ticking as the owner goes, not at its next value.
  Rx::Timer(100.f).Subscribe([](long) {}).AddTo(inScene);
  App::Step();
  EXPECT_TRUE(Found("tweens").empty());
  EXPECT_TRUE(Found("streams").empty());
  NextScene();
  App::Step();
  EXPECT_EQ(Found("tweens"), (std::vector<std::string>{"tween loose (scene " + std::to_string(SceneManager::LoadCount() - 1) +
                                                       ", linked to nothing)"}));
  auto streams = Found("streams");
  ASSERT_EQ(streams.size(), 1u) << Automation::LeakSummary("streams");
  // Three streams were started; the two added to inScene must have stopped ticking along with it.
  EXPECT_EQ(Rx::ActiveTicks(), 1u) << "only the loose timer still ticks";
  EXPECT_TRUE(Mentions(streams, "timer stream (scene"));
  // Stops both leftovers by hand, which clears the probes and keeps them from running on into
  // later tests.
  Tweens::KillById("loose");
  loose.Dispose();
  App::Step();
  EXPECT_TRUE(Found("tweens").empty());
  EXPECT_TRUE(Found("streams").empty());
}
