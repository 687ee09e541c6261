/*
 * Checks the tween engine by stepping fixed frames of 0.1 s and comparing values, callbacks and
 * active counts with times worked out by hand. A Do... call registers a tween with the shared
 * Tweens manager, App::Step advances it, and it ends by completing, by being killed or by losing a
 * linked target. Tweens, waits, objects and the time scale are global, so the fixture clears them
 * around each of its tests. The tests also cover sequences, loops, awaiting a tween as a task, and
 * changes made in the middle of an update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {
class MotionTween : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every step count in the fixture's tests rests on this 0.1 s frame: Step(5) is half a second.
    App::InitForTests(false, 0.1f);
    World::Clear();
    Tweens::KillEverything();
    Time::setTimeScale(1);
  }
  void TearDown() override {
    // Callbacks capture locals of the test by reference, so no tween or waiting coroutine may be
    // left for the next test to run.
    Tweens::KillEverything();
    ClearWaits();
    World::Clear();
    Time::setTimeScale(1);
  }
  GameObject* Obj(const char* n = "o") { return GameObject::Create(n); }
};

TEST(MotionEase, KeyPoints) {
  // The values follow from the usual formulas. OutBounce at 0.5 is 7.5625 * (0.5 - 6/11)^2 + 0.75
  // = 0.765625, and InBounce is its mirror, 1 - 0.765625 = 0.234375.
  struct Case {
    Ease e;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutCubic, 0.5f, 0.5f},  {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (auto& c : cases) EXPECT_NEAR(EaseValue(c.e, c.t), c.want, 1e-4) << (int)c.e << " at " << c.t;
  // Every curve starts at 0 and ends at 1.
  for (int e = 0; e <= (int)Ease::InOutBounce; ++e) {
    // The loop ends at InOutBounce, so a curve added to the enum after it would not be covered.
    EXPECT_FLOAT_EQ(EaseValue((Ease)e, 0), 0) << e;
    EXPECT_FLOAT_EQ(EaseValue((Ease)e, 1), 1) << e;
  }
  // Elastic and back overshoot the end before settling.
  float maxOut = 0;
  for (int i = 1; i < 100; ++i) maxOut = std::max(maxOut, EaseValue(Ease::OutElastic, i / 100.f));
  EXPECT_GT(maxOut, 1.05f);
}

TEST_F(MotionTween, MovesOnScheduleAndCompletesOnce) {
  auto* go = Obj();
  int completed = 0;
  DoLocalMoveX(go, 10, 1)->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  App::Step(5);
  EXPECT_NEAR(go->transform().localPosition.x, 5, 1e-4);
  EXPECT_EQ(completed, 0);
  App::Step(5);
  EXPECT_FLOAT_EQ(go->transform().localPosition.x, 10);
  EXPECT_EQ(completed, 1);
  // Steps past the end must not fire the callback a second time.
  App::Step(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(MotionTween, DelayReadsStartValueWhenItEnds) {
  auto* go = Obj();
  DoLocalMoveY(go, 4, 0.4f)->SetDelay(0.5f).SetEase(Ease::Linear);
  App::Step(3);
  EXPECT_FLOAT_EQ(go->transform().localPosition.y, 0);
  go->transform().localPosition.y = 2;  // moved by something else while the tween waits
  App::Step(2);                          // t = 0.5: starts from 2
  EXPECT_NEAR(go->transform().localPosition.y, 2, 1e-4);
  // Halfway from 2 to 4 gives 3. Had the start value been read at creation, when y was 0, this
  // would be 2.
  App::Step(2);
  EXPECT_NEAR(go->transform().localPosition.y, 3, 1e-4);
  App::Step(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition.y, 4);
}

TEST_F(MotionTween, CompletionOrderFollowsTimeAndSequences) {
  std::vector<std::string> order;
  float a = 0, b = 0, c = 0, d = 0;
  DoFloat([&] { return a; }, [&](float v) { a = v; }, 1, 0.3f)->OnComplete([&] { order.push_back("a"); });
  DoFloat([&] { return b; }, [&](float v) { b = v; }, 1, 0.1f)->OnComplete([&] { order.push_back("b"); });
  auto seq = Tweens::NewSequence();
  // The setters return a reference to the tween, and shared_from_this turns it back into the
  // shared pointer that Append takes.
  seq->Append(DoFloat([&] { return c; }, [&](float v) { c = v; }, 1, 0.2f)->OnComplete([&] { order.push_back("c"); }).shared_from_this());
  seq->Append(DoFloat([&] { return d; }, [&](float v) { d = v; }, 1, 0.3f)->OnComplete([&] { order.push_back("d"); }).shared_from_this());
  seq->AppendCallback([&] { order.push_back("cb"); });
  seq->OnComplete([&] { order.push_back("seq"); });
  EXPECT_FLOAT_EQ(seq->PassDuration(), 0.5f);
  App::Step(2);
  EXPECT_FLOAT_EQ(d, 0);  // the second step of the sequence has not begun
  App::Step(4);
  // Ends fall at 0.1 for b, 0.2 for c, 0.3 for a and 0.2 + 0.3 = 0.5 for d. The callback and the
  // sequence's own completion share that last moment and must still follow d in this order.
  std::vector<std::string> want{"b", "c", "a", "d", "cb", "seq"};
  EXPECT_EQ(order, want);
}

TEST_F(MotionTween, JoinRunsWithThePreviousStep) {
  float a = 0, b = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(DoFloat([&] { return a; }, [&](float v) { a = v; }, 1, 0.4f)->SetEase(Ease::Linear).shared_from_this());
  seq->Join(DoFloat([&] { return b; }, [&](float v) { b = v; }, 1, 0.2f)->SetEase(Ease::Linear).shared_from_this());
  // At 0.2 s the joined tween is done and the longer one is halfway.
  App::Step(2);
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(b, 1);
  // The longer of the two counts, not their sum of 0.6.
  EXPECT_FLOAT_EQ(seq->PassDuration(), 0.4f);
}

// Stores 1 or 0 for the task's result and -1 for a cancelled one. The tween pointer is taken by
// value and so lives as long as the coroutine, but result is a reference that has to outlive it.
Task<void> AwaitTween(TweenPtr t, int& result) {
  try {
    bool ok = co_await t->AsTask();
    result = ok ? 1 : 0;
  } catch (const TaskCanceled&) {
    result = -1;
  }
}

TEST_F(MotionTween, DestroyedTargetNeverCallsBack) {
  auto* go = Obj();
  auto* sr = go->AddComponent<SpriteRenderer>();
  int completed = 0, updates = 0, awaited = 0;
  auto t = DoLocalMoveX(go, 5, 1);
  t->OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  auto f = DoFade(sr, 0, 1);
  f->OnComplete([&] { ++completed; });
  AwaitTween(t, awaited).Forget();
  App::Step(3);
  GameObject::Destroy(go);  // gone at the end of this frame
  App::Step(1);
  // Counted after the frame in which the object goes, since updates up to then are legitimate.
  int before = updates;
  App::Step(20);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(awaited, -1);  // the awaiting task ends as cancelled, not as a completion
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(f->IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Each link is checked on its own: a tween on a renderer stops with the renderer while the
// object's other tweens go on, and a destroyed object is no longer a tween's target.
TEST_F(MotionTween, LinksStopWithTheirOwnTarget) {
  auto* go = Obj("a");
  auto* other = Obj("b");
  auto* sr = go->AddComponent<SpriteRenderer>();
  auto fade = DoFade(sr, 0, 1);
  auto move = DoLocalMoveX(go, 5, 1);
  auto gone = DoLocalMoveX(other, 5, 1);
  App::Step(2);
  GameObject::Destroy(sr);
  App::Step(1);
  // Takes effect at once, unlike Destroy above, so the tween's target is already gone when the
  // next step begins.
  GameObject::DestroyImmediate(other);
  App::Step(1);
  EXPECT_FALSE(fade->IsActive());
  EXPECT_TRUE(move->IsActive());
  EXPECT_FALSE(gone->IsActive());
  EXPECT_FALSE(gone->LinkedTo(other));
  EXPECT_TRUE(move->LinkedTo(go));
  // The fade has already ended, so the move is the one tween left on go.
  EXPECT_EQ(Tweens::KillAll(go), 1);
}

// The links are taken as alive while nothing anywhere is destroyed, and asked again once anything
// is: each way a link's target goes stops exactly its tweens, whatever else went in the same frame,
// and a component linked before it had an object (which may be freed unseen) is asked every step.
TEST_F(MotionTween, LinksFoundAliveAreAskedAgainOnceAnythingGoes) {
  enum Way { ComponentAlone, ComponentWithItsObject, ObjectAtOnce, LooseComponentFreed, Unrelated };
  for (Way way : {ComponentAlone, ComponentWithItsObject, ObjectAtOnce, LooseComponentFreed, Unrelated}) {
    Tweens::KillEverything();
    World::Clear();
    auto* go = Obj("a");
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto* bystander = Obj("b");
    auto loose = std::make_shared<SpriteRenderer>();
    float v = 0, w = 0;
    auto fade = DoFade(sr, 0, 1);
    auto move = DoLocalMoveX(bystander, 5, 1);
    auto looseOne = DoFloat([&] { return v; }, [&](float x) { v = x; }, 1, 1, go);
    // This link comes on top of the one to go: losing either of them must end the tween.
    looseOne->SetLink(loose.get());
    auto plain = DoFloat([&] { return w; }, [&](float x) { w = x; }, 1, 1, bystander);
    // Lets the links be found alive first, so that what follows tests whether they are asked
    // again.
    App::Step(2);
    switch (way) {
      case ComponentAlone: GameObject::Destroy(sr); break;
      case ComponentWithItsObject: GameObject::Destroy(go); break;
      case ObjectAtOnce: GameObject::DestroyImmediate(go); break;
      case LooseComponentFreed: loose.reset(); break;
      case Unrelated: GameObject::DestroyImmediate(Obj("c")); break;
    }
    App::Step(2);
    // The fade depends on the renderer and goes with it, whether it is destroyed alone or along
    // with its object.
    EXPECT_EQ(fade->IsActive(), way == LooseComponentFreed || way == Unrelated) << way;
    // Destroying the renderer on go leaves this tween running, because it is linked to the object
    // and the loose component and not to that renderer.
    EXPECT_EQ(looseOne->IsActive(), way == ComponentAlone || way == Unrelated) << way;
    EXPECT_TRUE(move->IsActive()) << way;
    EXPECT_TRUE(plain->IsActive()) << way;
  }
}

// The manager alone holds these tweens: one that kills everything from its own update must
// survive its call, the others stop unseen, and a tween made in the same callback still runs.
TEST_F(MotionTween, KillEverythingFromAnUpdateMidTick) {
  auto* go = Obj();
  int laterUpdates = 0, freshUpdates = 0;
  TweenPtr fresh;
  DoLocalMoveX(go, 5, 1)->OnUpdate([&] {
    Tweens::KillEverything();
    // Created after the kill and inside the same tick, so it must neither be swept away with the
    // others nor lost.
    fresh = DoLocalMoveY(go, 2, 1);
    fresh->OnUpdate([&] { ++freshUpdates; });
  });
  DoLocalMoveY(go, 5, 1)->OnUpdate([&] { ++laterUpdates; });
  App::Step(1);
  App::Step(2);
  EXPECT_EQ(laterUpdates, 0);
  // Three steps have run but two updates are counted: the new tween starts with the step after the
  // one that made it.
  EXPECT_EQ(freshUpdates, 2);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(MotionTween, RealTimeRunsAtScaleZeroGameTimeDoesNot) {
  auto* go = Obj();
  Time::setTimeScale(0);
  float game = 0, real = 0;
  DoFloat([&] { return game; }, [&](float v) { game = v; }, 1, 0.5f, go);
  // SetUpdate(true) puts the tween on real time, which goes on while the time scale is 0.
  DoFloat([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f, go)->SetUpdate(true);
  App::Step(6);
  EXPECT_FLOAT_EQ(game, 0);
  EXPECT_FLOAT_EQ(real, 1);
  Time::setTimeScale(0.5f);
  // Ten frames of 0.1 s at scale 0.5.
  App::Step(10);  // 0.5 s of game time
  EXPECT_FLOAT_EQ(game, 1);
}

TEST_F(MotionTween, AwaitableTaskCompletesWithTrue) {
  auto* go = Obj();
  int awaited = 0;
  auto t = DoScale(go, 2.f, 0.3f);
  AwaitTween(t, awaited).Forget();
  App::Step(2);
  EXPECT_EQ(awaited, 0);
  App::Step(1);
  EXPECT_EQ(awaited, 1);
  EXPECT_FLOAT_EQ(go->transform().localScale.x, 2);
  // An already completed tween gives a finished task.
  int again = 0;
  AwaitTween(t, again).Forget();
  // No step is needed, as the coroutine runs through without suspending.
  EXPECT_EQ(again, 1);
}

TEST_F(MotionTween, KillCompleteAndReplacedCallbacks) {
  auto* go = Obj();
  int first = 0, second = 0, killedCalls = 0;
  auto t = DoLocalMoveX(go, 8, 1);
  t->OnComplete([&] { ++first; });
  t->OnComplete([&] { ++second; });  // replaces the first
  App::Step(2);
  // Jumps to the end value and calls back right away, without waiting for a step.
  t->Complete();
  EXPECT_FLOAT_EQ(go->transform().localPosition.x, 8);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  auto k = DoLocalMoveY(go, 3, 1);
  k->OnComplete([&] { ++killedCalls; });
  App::Step(2);
  float y = go->transform().localPosition.y;
  k->Kill();
  App::Step(10);
  EXPECT_EQ(killedCalls, 0);
  EXPECT_FLOAT_EQ(go->transform().localPosition.y, y);
  // Kill(true) completes.
  auto kc = DoLocalMoveY(go, 5, 1);
  kc->OnComplete([&] { ++killedCalls; });
  // Both earlier tweens on go have ended, so one is counted. They share the callback counter with
  // this one, so a late call from the killed tween would show as well.
  EXPECT_EQ(Tweens::KillAll(go, true), 1);
  EXPECT_EQ(killedCalls, 1);
  EXPECT_FLOAT_EQ(go->transform().localPosition.y, 5);
}

TEST_F(MotionTween, LoopsRestartAndYoyo) {
  float v = 0;
  int steps = 0, done = 0;
  // Three passes of 0.2 s end at 0.6 s. The third runs forwards again, so the value finishes at 1
  // rather than 0.
  DoFloat([&] { return v; }, [&](float x) { v = x; }, 1, 0.2f)
      ->SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++done; });
  App::Step(1);
  EXPECT_NEAR(v, 0.5f, 1e-4);
  App::Step(2);  // 0.3: second pass runs backwards
  EXPECT_NEAR(v, 0.5f, 1e-4);
  App::Step(1);  // 0.4: back at the start
  EXPECT_NEAR(v, 0.f, 1e-4);
  App::Step(2);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(done, 1);

  float r = 0;
  auto endless = DoFloat([&] { return r; }, [&](float x) { r = x; }, 1, 0.2f);
  endless->SetEase(Ease::Linear).SetLoops(-1);
  App::Step(3);
  EXPECT_NEAR(r, 0.5f, 1e-4);  // 0.3 s = half of the second pass
  App::Step(100);
  EXPECT_TRUE(endless->IsPlaying());
  endless->Kill();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Where a tween stands at a position: which pass it is in and how far into it, at the edges of the
// passes above all (a pass that has just ended starts the next one at its beginning).
TEST_F(MotionTween, PositionsFallInTheirPass) {
  // The position counts from the start of the delay, and a pass lasts 0.5 s from 0 to 10. After a
  // delay of 0.25, position 0.5 is halfway: 5. In the yoyo, 0.875 is three quarters into the way
  // back: 10 - 7.5 = 2.5. Endless at 50.125 is 100 whole passes and a quarter: 2.5.
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    float delay;
    double pos, want;
  } cases[] = {
      {"inside the first pass", 2, LoopType::Restart, 0, 0.25, 5},
      {"a hair before its end", 2, LoopType::Restart, 0, 0.5 - 1e-4, 9.998},
      {"right at its end: the second begins", 2, LoopType::Restart, 0, 0.5, 0},
      {"inside the second", 2, LoopType::Restart, 0, 0.75, 5},
      {"the second of a yoyo begins at the end", 2, LoopType::Yoyo, 0, 0.5, 10},
      {"and runs back", 2, LoopType::Yoyo, 0, 0.875, 2.5},
      {"after a delay", 2, LoopType::Restart, 0.25, 0.5, 5},
      {"a single pass at its very start", 1, LoopType::Restart, 0, 0, 0},
      {"endless, many passes on", -1, LoopType::Restart, 0, 50.125, 2.5},
  };
  for (auto& k : cases) {
    float v = 0;
    auto t = DoFloat([&] { return v; }, [&](float x) { v = x; }, 10, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(k.loops, k.type).SetDelay(k.delay);
    // Goto applies the value by itself, so no frame is stepped.
    t->Goto(k.pos);
    EXPECT_NEAR(v, k.want, 1e-4) << k.what;
    t->Kill();
  }
}

TEST_F(MotionTween, RotationTakesTheShortestWay) {
  auto* go = Obj();
  go->transform().localRotation = 350;
  DoLocalRotate(go, 10, 0.2f)->SetEase(Ease::Linear);
  App::Step(1);
  EXPECT_NEAR(std::fmod(go->transform().localRotation + 360, 360.f), 0, 1e-3);
  App::Step(1);
  // The turn is +20 degrees rather than -340, and the angle runs on past 360 instead of wrapping
  // to 10.
  EXPECT_NEAR(go->transform().localRotation, 370, 1e-3);
}

TEST_F(MotionTween, ShakeComesBackAndAddsToOtherMotion) {
  // A fixed seed makes the shake the same on every run.
  Random::Seed(7);
  auto* cam = Obj("cam");
  cam->transform().localPosition = {1, 2, 0};
  DoShakePosition(cam, 1, 0.5f, 10, 90, true);
  float maxOff = 0;
  for (int i = 0; i < 5; ++i) {
    App::Step(1);
    maxOff = std::max(maxOff, (cam->transform().localPosition - Vec3{1, 2, 0}).Length());
  }
  EXPECT_GT(maxOff, 0.05f);
  // The offset stays within the strength of 0.5, apart from rounding.
  EXPECT_LE(maxOff, 0.5f + 1e-4);
  cam->transform().localPosition.x += 3;  // a follower moves the camera meanwhile
  App::Step(6);
  // The shake takes back its own offset and does not restore a saved position, so the follower's 3
  // survives: 1 + 3 = 4.
  EXPECT_NEAR(cam->transform().localPosition.x, 4, 1e-4);
  EXPECT_NEAR(cam->transform().localPosition.y, 2, 1e-4);
}

TEST_F(MotionTween, MaterialValueOfOneRendererOnly) {
  auto* a = Obj("a")->AddComponent<SpriteRenderer>();
  auto* b = Obj("b")->AddComponent<SpriteRenderer>();
  DoMaterialFloat(a, "_Arc2", 90, 0.2f)->SetEase(Ease::Linear);
  App::Step(2);
  EXPECT_FLOAT_EQ(a->GetMaterialFloat("_Arc2"), 90);
  EXPECT_FLOAT_EQ(a->EffectiveEffect().arcEnd, 90);
  // The animated value belongs to the one renderer, and b still reads 0.
  EXPECT_FLOAT_EQ(b->GetMaterialFloat("_Arc2"), 0);
}

TEST_F(MotionTween, RestartReplaysAKeptTween) {
  auto* go = Obj();
  int done = 0;
  auto t = DoScale(go, 0.f, 0.2f);
  // Without this the tween would be dropped on completion and could not be restarted.
  t->SetAutoKill(false).OnComplete([&] { ++done; });
  App::Step(3);
  EXPECT_EQ(done, 1);
  go->transform().localScale = {1, 1, 1};
  t->Restart();
  App::Step(1);
  // Half of the 0.2 s has passed, so a scale above 0 shows that the replay is under way and has
  // not jumped to its end.
  EXPECT_GT(go->transform().localScale.x, 0.f);
  App::Step(2);
  EXPECT_EQ(done, 2);
  EXPECT_FLOAT_EQ(go->transform().localScale.x, 0);
}
}  // namespace

#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
// Reuses the MotionTween fixture, which this file's unnamed namespace makes visible here as well.
TEST_F(MotionTween, UiFillAlphaAndGroupFade) {
  auto* go = Obj("img");
  auto* img = go->AddComponent<ui::Image>();
  auto* group = go->AddComponent<ui::CanvasGroup>();
  img->fillAmount = 0;
  DoFillAmount(img, 1.5f, 0.2f);  // clamped to a whole fill
  // The cast selects the DoFade meant for a Graphic, while the next call fades the group's own
  // alpha and leaves the image's colour alone.
  DoFade(static_cast<ui::Graphic*>(img), 0.25f, 0.2f);
  DoFade(group, 0, 0.2f);
  App::Step(2);
  EXPECT_FLOAT_EQ(img->fillAmount, 1);
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
}
}  // namespace
