/*
 * Checks that reactive subscriptions deliver the right values at the right moment, and stop once
 * they are disposed or the object they are bound to is gone. App::Step moves time by 0.1 s a step
 * at scale 1, so the expected tick counts follow from the step counts. A typical test subscribes
 * lambdas that write to its locals, pushes values or steps frames, then compares what was
 * collected. Subscriptions, time scale and world are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Rx.h"

using namespace eng;

namespace {
class RxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.1f);
    World::Clear();
    Rx::DisposeAll();
    Time::setTimeScale(1);
  }
  void TearDown() override {
    // Lambdas still subscribed here, such as unbound timers, refer to locals that died with the
    // test body; they must go before another frame runs.
    Rx::DisposeAll();
    World::Clear();
    Time::setTimeScale(1);
  }
};

TEST_F(RxTest, CellDeliversCurrentValueAtOnceAndOnlyRealChanges) {
  ReactiveProperty<int> hp(5);
  std::vector<int> seen;
  auto sub = hp.Subscribe([&](const int& v) { seen.push_back(v); });
  EXPECT_EQ(seen, std::vector<int>{5});
  hp = 5;  // equal: silent
  hp = 7;
  hp.SetValue(7);
  hp.SetValueAndForceNotify(7);
  // 5 came on subscribing, the first 7 from the assignment, the second from the forced call;
  // SetValue(7) between them added nothing.
  EXPECT_EQ(seen, (std::vector<int>{5, 7, 7}));
  sub.Dispose();
  hp = 9;
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(hp.Value(), 9);

  std::vector<std::string> names;
  ReactiveProperty<std::string> name("甲");
  // The returned handle is dropped, yet the next value still arrives: letting go of it does not
  // unsubscribe.
  name.Changes().Subscribe([&](const std::string& v) { names.push_back(v); });
  name = "乙";
  EXPECT_EQ(names, std::vector<std::string>{"乙"});  // Changes() skips the current value
}

TEST_F(RxTest, BoundSubscriberIsNotCalledAfterItsObjectIsGone) {
  Subject<int> s;
  auto* go = GameObject::Create("listener");
  int calls = 0;
  s.Subscribe([&](const int&) { ++calls; }).AddTo(go);
  s.OnNext(1);
  GameObject::DestroyImmediate(go);
  s.OnNext(2);
  EXPECT_EQ(calls, 1);
  // Destroying the object must take the observer off the subject, not merely mute it.
  EXPECT_FALSE(s.HasObservers());
}

TEST_F(RxTest, IntervalTicksOnScheduleAndStopsWithItsObject) {
  auto* go = GameObject::Create("ticker");
  std::vector<long> ticks;
  // Ticks fall due at 0.2, 0.4 and 0.6 s: none after one step, 0 after two, then 1 and 2 within
  // the next four.
  Rx::Interval(0.2f).Subscribe([&](const long& i) { ticks.push_back(i); }).AddTo(go);
  App::Step(1);
  EXPECT_TRUE(ticks.empty());
  App::Step(1);
  EXPECT_EQ(ticks, std::vector<long>{0});
  App::Step(4);
  EXPECT_EQ(ticks, (std::vector<long>{0, 1, 2}));
  // Counted before the destroy, so the check below is relative and holds whatever else is ticking.
  size_t live = Rx::ActiveTicks();
  GameObject::Destroy(go);
  App::Step(10);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_EQ(Rx::ActiveTicks(), live - 1);
}

TEST_F(RxTest, GameTimeTimersWaitAtScaleZeroRealTimeOnesDoNot) {
  Time::setTimeScale(0);
  int game = 0, real = 0;
  Rx::Timer(0.3f).Subscribe([&](const long&) { ++game; });
  Rx::Timer(0.3f, true).Subscribe([&](const long&) { ++real; });
  App::Step(10);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);  // a timer fires once
  Time::setTimeScale(1);
  // The ten paused steps counted for nothing, so the game timer needs its full 0.3 s now: three
  // steps.
  App::Step(3);
  EXPECT_EQ(game, 1);
}

TEST_F(RxTest, FrameStreamsAndNextFrame) {
  auto* go = GameObject::Create("f");
  int updates = 0, lates = 0, next = 0, nextGone = 0;
  Rx::EveryUpdate().Subscribe([&](const long&) { ++updates; }).AddTo(go);
  Rx::EveryLateUpdate().Take(2).Subscribe([&](const long&) { ++lates; });
  Rx::NextFrame([&] { ++next; });
  auto* doomed = GameObject::Create("d");
  Rx::NextFrame([&] { ++nextGone; }, doomed);
  GameObject::DestroyImmediate(doomed);
  EXPECT_EQ(next, 0);  // not in the calling frame
  App::Step(4);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(lates, 2);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(nextGone, 0);
}

TEST_F(RxTest, DoubleTapDetector) {
  Subject<int> taps;
  auto stream = taps.AsObservable();
  int doubles = 0, singles = 0;
  // Throttle emits only after 0.25 s without a tap, and that closes the buffer. Taps at 0 and 0.1
  // s therefore land in one list of two, while the lone tap makes a list of one.
  stream.Buffer(stream.Throttle(0.25f)).Subscribe([&](const std::vector<int>& v) {
    if (v.size() >= 2) ++doubles;
    else ++singles;
  });
  // Two taps one frame apart, then a pause, then a lone tap.
  taps.OnNext(1);
  App::Step(1);
  taps.OnNext(2);
  App::Step(5);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(singles, 0);
  taps.OnNext(3);
  App::Step(5);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(singles, 1);
}

TEST_F(RxTest, OperatorsAndComposite) {
  Subject<int> s;
  std::vector<std::string> out;
  CompositeDisposable bag;
  bag.Add(s.AsObservable().Where([](const int& v) { return v % 2 == 0; }).Select([](const int& v) {
    return std::to_string(v * 10);
  }).Subscribe([&](const std::string& v) { out.push_back(v); }));
  int firstOnly = 0;
  // All four values arrive with no step between them, inside the one-second window, so only the
  // first passes.
  bag.Add(s.AsObservable().ThrottleFirst(1).Subscribe([&](const int&) { ++firstOnly; }));
  for (int i = 1; i <= 4; ++i) s.OnNext(i);
  EXPECT_EQ(out, (std::vector<std::string>{"20", "40"}));
  EXPECT_EQ(firstOnly, 1);
  bag.Dispose();
  s.OnNext(6);
  EXPECT_EQ(out.size(), 2u);
}
}  // namespace

#include "engine/rx/Invoker.h"

namespace {
class Called : public Component {
 public:
  std::vector<std::string> got;
  bool OnMessage(const std::string& n, const std::any&) override {
    got.push_back(n);
    return true;
  }
};

TEST_F(RxTest, DelayedAndRepeatedCallsByName) {
  auto* go = GameObject::Create("caller");
  auto* c = go->AddComponent<Called>();
  Invoker::Invoke(c, "Fire", 0.25f);
  Invoker::InvokeRepeating(c, "Tick", 0.1f, 0.2f);
  EXPECT_TRUE(Invoker::IsInvoking(c, "Fire"));
  App::Step(3);  // 0.3 s: Fire once, Tick at 0.1 and 0.3
  // Both calls fall due in the third step, and Fire must come before the second Tick.
  EXPECT_EQ(c->got, (std::vector<std::string>{"Tick", "Fire", "Tick"}));
  EXPECT_FALSE(Invoker::IsInvoking(c, "Fire"));
  EXPECT_TRUE(Invoker::IsInvoking(c, "Tick"));
  Time::setTimeScale(0);  // game time: nothing while paused
  App::Step(5);
  EXPECT_EQ(c->got.size(), 3u);
  Time::setTimeScale(1);
  Invoker::CancelInvoke(c, "Tick");
  App::Step(5);
  EXPECT_EQ(c->got.size(), 3u);
  Invoker::InvokeRepeating(c, "Tick", 0, 0.1f);
  GameObject::Destroy(go);
  App::Step(5);
  // Zero holds only if the finished Fire, the cancelled Tick and the one bound to the destroyed
  // object have all been released.
  EXPECT_EQ(Rx::ActiveTicks(), 0u);
}
}  // namespace
