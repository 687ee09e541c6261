// Owners destroyed while their subscriptions and tasks are live: nothing of theirs runs afterwards.
// Each notifier is raised after the owner's object is destroyed (deferred and at once); a call into
// the dead owner would touch freed memory, which the sanitizer build reports.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/ui/UiEvent.h"
#include "foundation/EventBus.h"
#include "foundation/Observerable.h"
#include "foundation/PropertyController.h"

using namespace GameScripts;

namespace {
int gCalls = 0;

// A screen-like component that subscribes everywhere and never calls Off.
class Subscriber : public eng::Component {
 public:
  int hits = 0;  // member state: reading it after destruction is a use after free
  void OnInt(int) { ++hits, ++gCalls; }
  void OnPair(int, int) { ++hits, ++gCalls; }
  eng::Task<void> Loop() {
    for (;;) {
      co_await eng::NextFrame();
      ++hits, ++gCalls;
    }
  }
  eng::Task<void> WaitForFlag(const bool* flag) {
    auto raised = [this, flag] {
      ++hits;  // the condition itself touches the owner
      return *flag;
    };
    co_await eng::WaitUntil(raised);
    ++gCalls;
  }
};

class OwnerLifetime : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.1f);
    eng::World::Clear();
    eng::ClearWaits();
    gCalls = 0;
  }
  void TearDown() override {
    eng::ClearWaits();
    eng::World::Clear();
  }
  Subscriber* Make(const char* name) { return eng::GameObject::Create(name)->AddComponent<Subscriber>(); }
};

eng::Task<void> Ticker(int* ticks) {
  for (;;) {
    co_await eng::Delay(0.1f);
    ++*ticks;
  }
}
eng::Task<void> WaitOnBrokenCondition(bool* after) {
  co_await eng::WaitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
  *after = true;
}
}  // namespace

TEST_F(OwnerLifetime, NotifiersDropHandlersOfDestroyedOwners) {
  static constexpr EventKey<int> kKey{"lifetimeKey"};
  Observerable<int> gold(0);
  PropertyControllerInt attack(10, 0, 100);
  eng::ui::UiEvent<> clicked;
  eng::Subject<int> stream;
  eng::ui::UiEvent<> clickedByObject;

  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy at the end of the frame");
    gCalls = 0;
    auto* s = Make("screen");
    EventBus::On(kKey, Handler<int>(s, &Subscriber::OnInt));
    EventBus::On("lifetimeByName", Handler<int>(s, "byName", [s](int) { ++s->hits, ++gCalls; }));
    gold.On(Handler<int, int>(s, &Subscriber::OnPair));  // registering calls it once
    attack.On(Handler<int, int>(s, &Subscriber::OnPair));
    clicked.AddListener(s, [s] { ++s->hits, ++gCalls; });
    clickedByObject.AddListener(s->gameObject(), [s] { ++s->hits, ++gCalls; });
    stream.Subscribe([s](const int&) { ++s->hits, ++gCalls; }).AddTo(s);
    ASSERT_EQ(gCalls, 1);

    auto raiseAll = [&](int v) {
      EventBus::Emit(kKey, v);
      EventBus::Emit("lifetimeByName", v);
      gold = v;
      attack.Value(10 + v * 10);
      clicked.Invoke();
      clickedByObject.Invoke();
      stream.OnNext(v);
    };
    // While alive, every notifier reaches it.
    raiseAll(1);
    ASSERT_EQ(gCalls, 8);

    if (immediate) {
      eng::GameObject::DestroyImmediate(s->gameObject());
    } else {
      eng::GameObject::Destroy(s->gameObject());
      eng::App::Step(1);
    }
    gCalls = 0;
    raiseAll(2);
    EXPECT_EQ(gCalls, 0);
    // The dead handlers are gone, as if Off had been called.
    EXPECT_FALSE(EventBus::Has(kKey.name));
    EXPECT_FALSE(EventBus::Has("lifetimeByName"));
    EXPECT_EQ(gold.HandlerCount(), 0);
    EXPECT_EQ(clicked.Count(), 0);
    EXPECT_EQ(clickedByObject.Count(), 0);
  }
}

TEST_F(OwnerLifetime, HandlersOfOtherOwnersAndPlainOwnersStay) {
  Observerable<int> gold(0);
  auto* dying = Make("dying");
  auto* staying = Make("staying");
  int plain = 0;
  gold.On(Handler<int, int>(dying, &Subscriber::OnPair));
  gold.On(Handler<int, int>(staying, &Subscriber::OnPair));
  gold.On(Handler<int, int>(&plain, "count", [&plain](int, int) { ++plain; }));
  eng::GameObject::DestroyImmediate(dying->gameObject());
  gold = 5;
  EXPECT_EQ(gold.HandlerCount(), 2);
  EXPECT_EQ(staying->hits, 3);  // 2 calls while registering, 1 for the write
  EXPECT_EQ(plain, 2);
}

TEST_F(OwnerLifetime, HandlerBoundToAnotherLifetime) {
  Observerable<int> gold(0);
  auto life = std::make_shared<int>(0);
  int calls = 0;
  gold.On(Handler<int, int>(nullptr, "bound", [&calls](int, int) { ++calls; }).BindTo(std::weak_ptr<const void>(life)));
  life.reset();
  gold = 1;
  EXPECT_EQ(calls, 1);  // only the call made while registering
  EXPECT_EQ(gold.HandlerCount(), 0);
}

TEST_F(OwnerLifetime, TasksStopWithTheirComponent) {
  // Member coroutines bind themselves; free coroutines bind with BindTo(component).
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    eng::ClearWaits();
    gCalls = 0;
    auto* s = Make("unit");
    bool flag = false;
    int ticks = 0;
    auto loop = s->Loop();
    auto wait = s->WaitForFlag(&flag);
    auto ticker = Ticker(&ticks);
    ticker.BindTo(s);
    eng::App::Step(2);
    ASSERT_GT(gCalls, 0);
    ASSERT_GT(ticks, 0);
    if (way == 0) eng::GameObject::DestroyImmediate(s->gameObject());
    if (way == 1) eng::GameObject::Destroy(s->gameObject());
    if (way == 2) eng::GameObject::Destroy(s);  // the component alone
    eng::App::Step(1);
    gCalls = 0;
    int ticksAtDeath = ticks;
    flag = true;
    eng::App::Step(5);
    EXPECT_EQ(gCalls, 0);
    EXPECT_EQ(ticks, ticksAtDeath);
    EXPECT_TRUE(loop.IsCanceled());
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_TRUE(ticker.IsCanceled());
    EXPECT_EQ(eng::PendingWaits(), 0u);
  }
}

TEST_F(OwnerLifetime, ThrowingWaitUntilFaultsTheTaskAndIsLogged) {
  std::vector<std::string> errors;
  int id = eng::Log::AddListener([&](const eng::LogEntry& e) {
    if (e.text.find("encounter exception") != std::string::npos) errors.push_back(e.text);
  });
  bool after = false;
  auto t = WaitOnBrokenCondition(&after);
  t.Forget("waiting task");
  eng::App::Step(2);
  eng::Log::RemoveListener(id);
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_FALSE(after);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("condition broke"), std::string::npos);
}
