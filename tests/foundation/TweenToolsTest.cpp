/*
 * Runs the tween helpers and the screen shake on a headless app stepped by hand, and checks both
 * what is shown and when the returned tasks finish. App::Step advances frames of 0.05 s, so every
 * duration below turns into a number of steps. Some tests step a little past the end to leave room
 * for the finishing frame. Tweens, subscriptions, waits and objects are global, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tools/ScreenEffect.h"
#include "foundation/tools/TweenTools.h"

using namespace eng;
using GameScripts::Tools::ScreenEffect;
using GameScripts::Tools::TweenTools;

namespace {
class TweenToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.05f);
    World::Clear();
    ClearWaits();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    Tweens::KillEverything();
    Rx::DisposeAll();
    ClearWaits();
    World::Clear();
    // One test stops game time, and a failed ASSERT could leave a test early, so the scale is put
    // back here.
    Time::setTimeScale(1);
  }
};
}  // namespace

TEST_F(TweenToolsTest, TypewriterShowsOneMoreCharacterPerTickAndEndsOneTickLater) {
  GameObject* g = GameObject::Create("label");
  auto* tm = g->AddComponent<TextMesh>();
  tm->text = "old";
  auto t = TweenTools::DoText(tm, "关羽a", 0.1f);
  EXPECT_EQ(tm->text, "old");  // the 3D text keeps its text until the first tick
  std::vector<std::string> shown;
  // One sample per tick. Three characters take three ticks and the fourth only ends the task, so
  // the full text appears twice. Each tick adds a whole character, never part of its UTF-8 bytes.
  for (int i = 0; i < 10 && !t.IsDone(); ++i) {
    App::Step(2);  // 0.1 s
    shown.push_back(tm->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"关", "关羽", "关羽a", "关羽a"}));
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.Result());
}

TEST_F(TweenToolsTest, TypewriterOfEmptyTextEndsOnTheFirstTick) {
  GameObject* g = GameObject::Create("label");
  auto* tm = g->AddComponent<TextMesh>();
  tm->text = "keep";
  auto t = TweenTools::DoText(tm, "", 0.1f);
  App::Step(2);
  EXPECT_TRUE(t.IsDone());
  // An empty text finishes without writing anything, so the old label survives.
  EXPECT_EQ(tm->text, "keep");
  // The rich-text form clears its text at once; a destroyed text leaves the task open.
  auto* ui = GameObject::Create("rich")->AddComponent<ui::Text>();
  ui->text = "x";
  auto t2 = TweenTools::DoText(ui, "abc", 0.1f);
  EXPECT_EQ(ui->text, "");
  App::Step(2);
  EXPECT_EQ(ui->text, "a");
  GameObject::DestroyImmediate(ui->gameObject());
  App::Step(20);
  EXPECT_FALSE(t2.IsDone());
}

TEST_F(TweenToolsTest, TextNumberSteps) {
  struct Case {
    // Times are in milliseconds. The step is the distance divided by the number of ticks, rounded
    // away from zero: 0 to 10 over 1000/250 = 4 ticks is 2.5, so 3 is added each time and the last
    // value is held at 10 instead of 12. Equal ends still take one tick.
    int from, to, time, interval;
    std::vector<std::string> shown;
  } cases[] = {
      {0, 10, 1000, 250, {"3", "6", "9", "10"}},
      {100, 0, 1000, 100, {"90", "80", "70", "60", "50", "40", "30", "20", "10", "0"}},
      {7, 7, 1000, 100, {"7"}},
      // A falling distance below the tick count: ceil(-0.3) would be 0 and never end.
      {3, 0, 1000, 100, {"2", "1", "0"}},
      {0, 1, 1000, 100, {"1"}},
  };
  for (auto& c : cases) {
    auto* label = GameObject::Create("n")->AddComponent<ui::Text>();
    std::vector<std::string> shown;
    int calls = 0;
    TweenTools::TextNumber(label, "{0}", c.from, c.to, c.time, c.interval, 0, [&] { ++calls; });
    EXPECT_EQ(label->text, std::to_string(c.from));
    for (int f = 0, seen = 0; f < 400; ++f) {
      App::Step(1);
      // The callback count shows when a tick happened, so the label is read once per tick and not
      // once per frame.
      if (calls != seen) shown.push_back(label->text), seen = calls;  // what each tick wrote
    }
    EXPECT_EQ(shown, c.shown) << c.from << "->" << c.to;
    // The count must not grow after the end value is reached. The 400 frames, 20 s in all, leave
    // plenty of time for a stray tick to show.
    EXPECT_EQ(calls, (int)c.shown.size()) << c.from << "->" << c.to;
    GameObject::DestroyImmediate(label->gameObject());
  }
}

TEST_F(TweenToolsTest, TextNumberWaitsOnRealTimeAndRefusesAZeroInterval) {
  auto* label = GameObject::Create("n")->AddComponent<ui::Text>();
  Time::setTimeScale(0);
  // The last argument is a delay of 200 ms. It covers the first four steps, and the first tick
  // comes one interval of 100 ms later, after two more. Both pass although the time scale is 0.
  TweenTools::TextNumber(label, "金币 {0}", 0, 100, 1000, 100, 200);
  App::Step(4);  // 0.2 s: the delay
  EXPECT_EQ(label->text, "金币 0");
  App::Step(2);
  EXPECT_EQ(label->text, "金币 10");
  Time::setTimeScale(1);
  auto* other = GameObject::Create("m")->AddComponent<ui::Text>();
  // An interval of 0 gives no usable tick count, so the end value is written at once.
  TweenTools::TextNumber(other, "{0}", 0, 50, 1000, 0);
  EXPECT_EQ(other->text, "50");
  EXPECT_EQ(TweenTools::TextNumberStep(0, 100, 1000, 100), 10);
  // Here the exact step is -0.5, which must become -1, since a step of 0 would never arrive. With
  // a total time of 0 the step is the whole distance.
  EXPECT_EQ(TweenTools::TextNumberStep(5, 0, 1000, 100), -1);
  EXPECT_EQ(TweenTools::TextNumberStep(0, 5, 0, 100), 5);
}

TEST_F(TweenToolsTest, DoFlashBlinksAndComesBack) {
  auto* img = GameObject::Create("img")->AddComponent<ui::Image>();
  img->color = {1, 1, 1, 1};
  // Each flash goes to the target and back at 0.25 s per leg, so two flashes take 1 s, or 20
  // steps. The task is still open after 19 steps and done by 21.
  auto t = TweenTools::DoFlash(img, Color{1, 0, 0, 1}, 0.25f, 2);
  App::Step(5);  // 0.25 s: at the target colour
  EXPECT_NEAR(img->color.g, 0, 0.05f);
  App::Step(14);
  EXPECT_FALSE(t.IsDone());
  App::Step(2);
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.Result());
  EXPECT_EQ(img->color, (Color{1, 1, 1, 1}));
  // No flashes means nothing to wait for, so the task is finished on return.
  auto none = TweenTools::DoFlash(img, Color{0, 0, 0, 1}, 0.25f, 0);
  EXPECT_TRUE(none.IsDone());
}

TEST_F(TweenToolsTest, DoActionCompletesWithTheTweenAndStaysOpenWhenKilled) {
  GameObject* g = GameObject::Create("mover");
  auto tw = DoLocalMove(g, {1, 0, 0}, 0.2f);
  auto done = TweenTools::DoAction(tw);
  App::Step(6);
  ASSERT_TRUE(done.IsDone());
  EXPECT_TRUE(done.Result());
  auto tw2 = DoLocalMove(g, {2, 0, 0}, 0.2f);
  auto open = TweenTools::DoAction(tw2);
  // A kill is not a completion: the task from DoAction never finishes, so code awaiting it does
  // not go on.
  tw2->Kill();
  App::Step(10);
  EXPECT_FALSE(open.IsDone());
}

TEST_F(TweenToolsTest, DoAnchorMoveMovesByTheDelta) {
  GameObject* g = GameObject::Create("panel");
  auto* rt = g->AddComponent<ui::RectTransform>();
  rt->SetAnchoredPosition({10, 20});
  // The second argument is an offset from the current position, not a target: (10, 20) plus (5,
  // -20) ends at (15, 0).
  auto t = TweenTools::DoAnchorMove(rt, {5, -20}, 0.2f, Ease::Linear);
  App::Step(6);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{15, 0}));
}

TEST_F(TweenToolsTest, ShakeTremblesAndComesBack) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().localPosition = {1, 2, -10};
  ScreenEffect::Shake(cam, 0.3f, 0.5f, 20, 90, true);
  App::Step(3);
  Vec3 p = cam->transform().localPosition;
  // Checking either axis is enough, as one of them may happen to be at rest in this frame.
  EXPECT_TRUE(p.x != 1 || p.y != 2);
  // By now 13 steps, or 0.65 s, have passed, and the camera must be back where it started, not at
  // the origin.
  App::Step(10);
  EXPECT_NEAR(cam->transform().localPosition.x, 1, 1e-4);
  EXPECT_NEAR(cam->transform().localPosition.y, 2, 1e-4);
}
