#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {
// Records the animation events it is sent, with the frame they arrived in.
class EventLog : public Component {
 public:
  std::vector<std::pair<std::string, long>> got;
  bool destroyOnHit = false;
  bool OnMessage(const std::string& name, const std::any&) override {
    got.push_back({name, Time::frameCount()});
    if (destroyOnHit && name == "Hit") GameObject::DestroyImmediate(gameObject());
    return true;
  }
};

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.1f);
    World::Clear();
  }
  void TearDown() override { World::Clear(); }

  // Idle (loop, 1 s) -> Attack (0.5 s, Hit at 0.25, Finished at 0.5) on "attack"; back at its end.
  // Any state -> Die on "dead"; Idle -> Run when speed > 0.5.
  std::shared_ptr<AnimatorController> Fighter() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("attack", AnimParamType::Trigger);
    c->AddParameter("dead", AnimParamType::Bool);
    c->AddParameter("speed", AnimParamType::Float);
    auto idle = std::make_shared<AnimClip>();
    idle->name = "idle";
    idle->Track(AnimProperty::PosY, {{0, 0}, {0.5f, 1}, {1, 0}});
    auto attack = std::make_shared<AnimClip>();
    attack->length = 0.5f;
    attack->loop = false;
    attack->AddEvent(0.5f, "Finished").AddEvent(0.25f, "Hit");
    attack->Track(AnimProperty::PosX, {{0, 0}, {0.5f, 2}});
    auto run = std::make_shared<AnimClip>();
    auto die = std::make_shared<AnimClip>();
    die->loop = false;
    auto& base = c->AddLayer("Base");
    base.AddState("Idle", idle);
    base.AddState("Attack", attack);
    base.AddState("Run", run);
    base.AddState("Die", die);
    base.AddTransition("Idle", "Attack").When("attack", AnimCondition::If);
    base.AddTransition("Attack", "Idle").ExitTime(1);
    base.AddTransition("Idle", "Run").When("speed", AnimCondition::Greater, 0.5f);
    base.AddTransition("Run", "Idle").When("speed", AnimCondition::Less, 0.5f);
    base.AddAnyStateTransition("Die").When("dead", AnimCondition::If);
    return c;
  }
};

TEST_F(AnimTest, TriggerTransitionEventsAtTheirFrameAndExitTime) {
  auto* go = GameObject::Create("fighter");
  auto* log = go->AddComponent<EventLog>();
  auto* an = go->AddComponent<Animator>();
  an->controller = Fighter();
  std::vector<std::string> calls;
  an->onStateEnter = [&](int, const std::string& s) { calls.push_back("enter " + s); };
  an->onStateExit = [&](int, const std::string& s) { calls.push_back("exit " + s); };
  EXPECT_EQ(an->CurrentStateName(), "Idle");
  an->SetTrigger("attack");
  App::Step(1);  // frame 1: Idle sees the trigger and switches
  EXPECT_EQ(an->CurrentStateName(), "Attack");
  EXPECT_FALSE(an->GetBool("attack"));  // used up
  App::Step(2);  // frames 2, 3: attack time 0.2
  EXPECT_TRUE(log->got.empty());
  EXPECT_NEAR(go->transform().localPosition.x, 0.8f, 1e-4);
  App::Step(1);  // frame 4: 0.3 passes the hit at 0.25
  ASSERT_EQ(log->got.size(), 1u);
  EXPECT_EQ(log->got[0], (std::pair<std::string, long>{"Hit", 4}));
  App::Step(2);  // frame 6: 0.5, the end: Finished, then back to Idle
  ASSERT_EQ(log->got.size(), 2u);
  EXPECT_EQ(log->got[1], (std::pair<std::string, long>{"Finished", 6}));
  EXPECT_EQ(an->CurrentStateName(), "Idle");
  std::vector<std::string> want{"enter Idle", "exit Idle", "enter Attack", "exit Attack", "enter Idle"};
  EXPECT_EQ(calls, want);
}

TEST_F(AnimTest, ConditionsAnyStateAndNoSelfReentry) {
  auto* go = GameObject::Create("f");
  auto* an = go->AddComponent<Animator>();
  an->controller = Fighter();
  int enters = 0;
  an->onStateEnter = [&](int, const std::string& s) { enters += s == "Die"; };
  an->SetFloat("speed", 0.6f);
  App::Step(1);
  EXPECT_EQ(an->CurrentStateName(), "Run");
  an->SetFloat("speed", 0.5f);  // neither greater nor less than 0.5: stays
  App::Step(1);
  EXPECT_EQ(an->CurrentStateName(), "Run");
  an->SetFloat("speed", 0.2f);
  App::Step(1);
  EXPECT_EQ(an->CurrentStateName(), "Idle");
  an->SetBool("dead", true);
  App::Step(5);
  EXPECT_EQ(an->CurrentStateName(), "Die");
  EXPECT_EQ(enters, 1);
}

TEST_F(AnimTest, LayersPlayAndKeyedProperties) {
  auto c = Fighter();
  auto blink = std::make_shared<AnimClip>();
  blink->length = 0.4f;
  auto a = Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "a");
  auto b = Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "b");
  blink->spriteTracks.push_back({"body/head", {{0, a}, {0.2f, b}}});
  blink->Track(AnimProperty::ColorA, {{0, 1}, {0.4f, 0}}, "body/head");
  blink->Track(AnimProperty::Active, {{0, 1}, {0.3f, 0}}, "body/hat").stepped = true;
  auto& face = c->AddLayer("Face");
  face.AddState("Still", nullptr);
  face.AddState("Blink", blink);

  auto* go = GameObject::Create("f");
  auto* body = GameObject::Create("body", go);
  auto* head = GameObject::Create("head", body);
  auto* hat = GameObject::Create("hat", body);
  auto* sr = head->AddComponent<SpriteRenderer>();
  auto* an = go->AddComponent<Animator>();
  an->controller = c;
  EXPECT_EQ(an->layerCount(), 2);
  EXPECT_EQ(an->CurrentStateName(1), "Still");
  EXPECT_TRUE(an->Play("Blink"));  // found on the second layer
  EXPECT_FALSE(an->Play("NoSuchState"));
  EXPECT_EQ(an->CurrentStateName(0), "Idle");
  EXPECT_EQ(an->CurrentStateName(1), "Blink");
  EXPECT_EQ(sr->sprite, a);
  App::Step(1);
  EXPECT_NEAR(sr->color.a, 0.75f, 1e-4);
  EXPECT_NEAR(go->transform().localPosition.y, 0.2f, 1e-4);  // the base layer runs alongside
  App::Step(2);
  EXPECT_EQ(sr->sprite, b);
  EXPECT_FALSE(hat->activeSelf());
  an->Play("Idle", 0, 0.5f);
  EXPECT_NEAR(go->transform().localPosition.y, 1, 1e-4);
  EXPECT_NEAR(an->NormalizedTime(0), 0.5f, 1e-4);
}

TEST_F(AnimTest, LoopingEventsEveryPassAndHandlersMayDestroy) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = std::make_shared<AnimClip>();
  clip->length = 0.3f;
  clip->AddEvent(0, "Step").AddEvent(0.15f, "Hit");
  c->AddLayer("Base").AddState("Walk", clip);
  auto* go = GameObject::Create("w");
  auto* log = go->AddComponent<EventLog>();
  auto* an = go->AddComponent<Animator>();
  an->controller = c;
  App::Step(6);  // 0.6 s: passes at 0, 0.3 (and the third begins at 0.6)
  int steps = 0, hits = 0;
  for (auto& [n, f] : log->got) (n == "Step" ? steps : hits)++;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(hits, 2);
  an->Tick(0.9f);  // a long frame passes three more hits
  hits = 0;
  for (auto& [n, f] : log->got) hits += n == "Hit";
  EXPECT_EQ(hits, 5);

  log->destroyOnHit = true;
  App::Step(2);
  EXPECT_EQ(GameObject::Find("w"), nullptr);
}

// The animator reads its controller's graph once and keeps it by index: whatever changes after
// that must still be seen. Each case changes one thing once the fighter has run a frame.
TEST_F(AnimTest, ChangesAfterTheFirstFrameAreSeen) {
  struct Case {
    const char* what;
    std::function<void(AnimatorController&, Animator&)> change;
    std::string want;  // state after the next frame
  } cases[] = {
      {"a transition added", [](AnimatorController& c, Animator&) {
         c.layers[0].AddTransition("Idle", "Run").When("dead", AnimCondition::IfNot);
       }, "Run"},
      {"a condition added", [](AnimatorController& c, Animator& an) {
         an.SetFloat("speed", 0.6f);  // Idle -> Run would hold, but also asks for "attack" now
         c.layers[0].transitions[2].When("attack", AnimCondition::If);
       }, "Idle"},
      {"a parameter first set", [](AnimatorController& c, Animator& an) {
         c.layers[0].AddAnyStateTransition("Run").When("rush", AnimCondition::If);
         an.Tick(0);  // the graph is read while "rush" has no value yet
         an.SetBool("rush", true);
       }, "Run"},
      {"a state added", [](AnimatorController& c, Animator& an) {
         c.layers[0].AddState("Block", nullptr);
         c.layers[0].AddAnyStateTransition("Block").When("attack", AnimCondition::If);
         an.Tick(0);
         an.SetTrigger("attack");  // any-state transitions are tested first
       }, "Block"},
      {"another state played", [](AnimatorController&, Animator& an) {
         an.Play("Attack");
         an.SetFloat("speed", 0.6f);  // nothing from Attack asks for it: frames pass quietly
         an.Tick(0.1f);
         an.Tick(0.1f);
         an.Play("Idle");  // same values, but Idle -> Run holds on them
       }, "Run"},
      {"another controller", [](AnimatorController&, Animator& an) {
         auto other = std::make_shared<AnimatorController>();
         other->AddLayer("Base").AddState("Sit", nullptr);
         an.controller = other;
       }, "Sit"},
  };
  for (auto& k : cases) {
    World::Clear();
    auto c = Fighter();
    auto* an = GameObject::Create("f")->AddComponent<Animator>();
    an->controller = c;
    App::Step(1);
    ASSERT_EQ(an->CurrentStateName(), "Idle") << k.what;
    k.change(*c, *an);
    App::Step(1);
    EXPECT_EQ(an->CurrentStateName(), k.want) << k.what;
  }
}

// A keyed child that appears, goes and comes back, and a UI object whose RectTransform is added
// late: the animator finds each where it is now.
TEST_F(AnimTest, KeyedObjectsFoundAgainWhenTheyChange) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = std::make_shared<AnimClip>();
  clip->Track(AnimProperty::PosX, {{0, 3}, {1, 3}}, "arm");
  c->AddLayer("Base").AddState("Pose", clip);
  auto* go = GameObject::Create("f");
  auto* an = go->AddComponent<Animator>();
  an->controller = c;
  App::Step(1);  // no arm yet: nothing to key
  auto* arm = GameObject::Create("arm", go);
  App::Step(1);
  EXPECT_NEAR(arm->transform().localPosition.x, 3, 1e-5);
  GameObject::DestroyImmediate(arm);
  auto* arm2 = GameObject::Create("arm", go);
  App::Step(1);
  EXPECT_NEAR(arm2->transform().localPosition.x, 3, 1e-5);
  auto* rt = arm2->AddComponent<ui::RectTransform>();
  App::Step(1);
  EXPECT_NEAR(rt->anchoredPosition().x, 3, 1e-5);
}

// The keyed objects are taken as found while nothing anywhere was destroyed: every way a keyed
// child can go (alone, with its parent, after moving elsewhere, from code earlier in the same
// frame, or from a keyed switch mid-sample) is seen: the destroyed one is written no more and the
// child made in its place is the one keyed. Destroying other objects changes nothing.
TEST_F(AnimTest, KeyedChildGoneAnyWayIsNeverWritten) {
  class Killer : public Component {
   public:
    GameObject* inUpdate = nullptr;  // destroyed at its next Update
    GameObject* inEnable = nullptr;  // destroyed when it is next switched on
    void Update() override { Kill(inUpdate); }
    void OnEnable() override { Kill(inEnable); }
    static void Kill(GameObject*& g) {
      if (g) GameObject::DestroyImmediate(g);
      g = nullptr;
    }
  };
  enum Way { Alone, WithParent, Unparented, EarlierInFrame, BySwitch, Unrelated };
  for (Way way : {Alone, WithParent, Unparented, EarlierInFrame, BySwitch, Unrelated}) {
    World::Clear();
    auto c = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimClip>();
    clip->Track(AnimProperty::Active, {{0, 1}}, "flag");
    clip->Track(AnimProperty::Rotation, {{0, 30}}, "arm/hand");
    c->AddLayer("Base").AddState("Pose", clip);
    auto* go = GameObject::Create("f");
    auto* killer = go->AddComponent<Killer>();  // made first: its Update runs before the animator's
    auto* flag = GameObject::Create("flag", go);
    flag->SetActive(false);
    auto* onEnable = flag->AddComponent<Killer>();
    auto* arm = GameObject::Create("arm", go);
    auto* hand = GameObject::Create("hand", arm);
    auto* other = GameObject::Create("other");
    go->AddComponent<Animator>()->controller = c;
    App::Step(1);
    ASSERT_NEAR(hand->transform().localRotation, 30, 1e-5) << way;
    flag->SetActive(false);
    hand->transform().localRotation = 0;
    auto oldHand = hand->shared_from_this();  // kept: destroyed, not freed
    switch (way) {
      case Alone: GameObject::DestroyImmediate(hand); break;
      case WithParent: GameObject::DestroyImmediate(arm); break;
      case Unparented:
        hand->SetParent(other);
        GameObject::DestroyImmediate(other);
        break;
      case EarlierInFrame: killer->inUpdate = hand; break;
      case BySwitch: onEnable->inEnable = hand; break;
      case Unrelated: GameObject::DestroyImmediate(other); break;
    }
    GameObject* armNow = GameObject::Find("f/arm");
    if (!armNow) armNow = GameObject::Create("arm", go);
    GameObject* fresh = nullptr;
    if (way != Unrelated && way != EarlierInFrame && way != BySwitch) fresh = GameObject::Create("hand", armNow);
    App::Step(1);
    if (way == Unrelated) {
      EXPECT_NEAR(hand->transform().localRotation, 30, 1e-5);
    } else {
      EXPECT_TRUE(oldHand->IsDestroyed()) << way;
      EXPECT_EQ(oldHand->transform().localRotation, 0) << way;
    }
    if (way == EarlierInFrame || way == BySwitch) {
      fresh = GameObject::Create("hand", armNow);
      App::Step(1);
    }
    if (fresh) {
      EXPECT_NEAR(fresh->transform().localRotation, 30, 1e-5) << way;
    }
  }
}

// A caller's memo of the key pair a track's last sample fell in must never give another value
// than the search: one memo is carried through the keys moving, shrinking and time going back.
TEST(AnimTrackMemo, AlwaysTheValueOfTheSearch) {
  AnimTrack tr;
  tr.keys = {{0, 0}, {1, 10}, {2, 20}, {3, 0}};
  struct Step {
    const char* what;
    std::function<void(AnimTrack&)> edit;
    float t, want;
  } steps[] = {
      {"first pair", nullptr, 0.5f, 5},
      {"next pair", nullptr, 1.5f, 15},
      {"a key moved under the memo", [](AnimTrack& k) { k.keys[1].time = 1.75f; }, 1.5f, 10.f * 1.5f / 1.75f},
      {"back in time (a loop)", nullptr, 0.25f, 10.f * 0.25f / 1.75f},
      {"last pair", nullptr, 2.5f, 10},
      {"keys taken away", [](AnimTrack& k) { k.keys.resize(2); }, 1, 10.f / 1.75f},
      {"one key left", [](AnimTrack& k) { k.keys.resize(1); }, 1, 0},
      {"keys again", [](AnimTrack& k) { k.keys = {{0, 4}, {4, 8}}; }, 2, 6},
  };
  unsigned memo = 0;
  for (auto& s : steps) {
    if (s.edit) s.edit(tr);
    EXPECT_NEAR(tr.Sample(s.t, memo), s.want, 1e-5) << s.what;
    EXPECT_NEAR(tr.Sample(s.t), s.want, 1e-5) << s.what;
  }
}

// Event handlers that give the animator another controller or destroy its object, with nothing
// else holding the animator: the tick that sent the event ends cleanly (the events of the pass
// under way still go out while the object lives) and the new controller runs.
TEST_F(AnimTest, HandlersReplaceOrDestroyTheAnimatorMidTick) {
  class Swap : public Component {
   public:
    std::function<void(const std::string&)> on;
    bool OnMessage(const std::string& name, const std::any&) override {
      if (on) on(name);
      return true;
    }
  };
  auto clip = std::make_shared<AnimClip>();
  clip->length = 0.3f;
  clip->AddEvent(0.1f, "Hit").AddEvent(0.15f, "After");
  clip->Track(AnimProperty::PosX, {{0, 0}, {0.3f, 3}});
  auto other = std::make_shared<AnimatorController>();
  auto still = std::make_shared<AnimClip>();
  still->Track(AnimProperty::PosY, {{0, 7}});
  other->AddLayer("Base").AddState("Sit", still);

  for (bool destroy : {false, true}) {
    World::Clear();
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Swing", clip);
    auto* go = GameObject::Create("f");
    auto* swap = go->AddComponent<Swap>();
    auto* an = go->AddComponent<Animator>();
    an->controller = c;
    c.reset();  // the animator holds the only reference
    int after = 0;
    swap->on = [&](const std::string& n) {
      after += n == "After";
      if (n != "Hit") return;
      if (destroy) GameObject::DestroyImmediate(go);
      else an->controller = other;
    };
    an->Tick(0.2f);  // passes both events
    EXPECT_EQ(after, destroy ? 0 : 1) << destroy;
    App::Step(1);
    if (destroy) {
      EXPECT_EQ(GameObject::Find("f"), nullptr);
    } else {
      EXPECT_EQ(an->CurrentStateName(), "Sit");
      EXPECT_NEAR(go->transform().localPosition.y, 7, 1e-5);
    }
  }
}

// Code run by a keyed switch (a child's OnEnable) that changes the clip being sampled: the
// sample under way neither reads past the binds it has nor loses the tracks added; they are
// bound and played from the next frame.
TEST_F(AnimTest, ClipChangedByCodeItsSwitchRuns) {
  class Grow : public Component {
   public:
    std::function<void()> on;
    void OnEnable() override {
      if (on) on();
    }
  };
  auto a = Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "a");
  struct Case {
    const char* what;
    std::function<void(AnimClip&)> grow;
  } cases[] = {
      {"a sprite track added", [&](AnimClip& c) { c.spriteTracks.push_back({"hat", {{0, a}}}); }},
      {"a track added", [](AnimClip& c) { c.Track(AnimProperty::ScaleX, {{0, 2}}, "hat"); }},
      {"the tracks moved", [](AnimClip& c) {
         c.tracks.reserve(c.tracks.capacity() + 8);
         c.spriteTracks.push_back({});
       }},
  };
  for (auto& k : cases) {
    World::Clear();
    auto clip = std::make_shared<AnimClip>();
    clip->Track(AnimProperty::Active, {{0, 1}}, "hat").stepped = true;
    clip->Track(AnimProperty::PosX, {{0, 5}}, "hat");
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Show", clip);
    auto* go = GameObject::Create("f");
    auto* hat = GameObject::Create("hat", go);
    auto* sr = hat->AddComponent<SpriteRenderer>();
    auto* grow = hat->AddComponent<Grow>();
    hat->SetActive(false);
    int calls = 0;
    grow->on = [&] {
      if (calls++ == 0) k.grow(*clip);
    };
    auto* an = go->AddComponent<Animator>();
    an->controller = c;
    App::Step(1);
    EXPECT_TRUE(hat->activeSelf()) << k.what;
    EXPECT_NEAR(hat->transform().localPosition.x, 5, 1e-5) << k.what;
    App::Step(1);
    if (!clip->spriteTracks.empty() && !clip->spriteTracks[0].keys.empty()) EXPECT_EQ(sr->sprite, a) << k.what;
    if (clip->tracks.size() > 2) EXPECT_NEAR(hat->transform().localScale.x, 2, 1e-5) << k.what;
    EXPECT_EQ(calls, 1) << k.what;
  }
}

// ---------------------------------------------------------------- frame players
class FramePlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.03f);
    World::Clear();
  }
  void TearDown() override {
    FramePlayer::SetRecycleHandler(nullptr);
    World::Clear();
  }
  FrameAnimationData Four(int loops) {
    FrameAnimationData d;
    for (int i = 0; i < 4; ++i) d.frames.push_back(Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, std::to_string(i)));
    d.interval = 0.1f;
    d.loopCount = loops;
    return d;
  }
};

TEST_F(FramePlayers, LoopCountsPassesAndHidesAtTheEnd) {
  struct Case {
    int loops;
    int completeTick;  // 4 frame steps a pass, one step every 4 ticks of 0.03 s
  } cases[] = {{0, 16}, {1, 32}, {2, 48}, {-1, -1}};
  for (auto& c : cases) {
    World::Clear();
    auto* go = GameObject::Create("fx");
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto* p = go->AddComponent<FramePlayer>();
    auto d = Four(c.loops);
    int completes = 0, starts = 0, events = 0;
    long at = -1;
    d.hideWhenFinished = true;
    d.onStart = [&] { ++starts; };
    d.onComplete = [&] {
      ++completes;
      at = Time::frameCount();
    };
    d.events.push_back({0.05f, [&] { ++events; }, ""});
    p->Restart(d);
    EXPECT_EQ(sr->sprite->name, "0");
    long t0 = Time::frameCount();
    App::Step(3);
    EXPECT_EQ(sr->sprite->name, "0");
    App::Step(1);
    EXPECT_EQ(sr->sprite->name, "1");
    App::Step(60);
    if (c.loops < 0) {
      EXPECT_EQ(completes, 0);
      EXPECT_TRUE(go->activeSelf());
    } else {
      EXPECT_EQ(completes, 1) << c.loops;
      EXPECT_EQ(at - t0, c.completeTick) << c.loops;
      EXPECT_FALSE(go->activeSelf());
      EXPECT_EQ(events, c.loops + 1);
    }
    EXPECT_EQ(starts, 1);
  }
}

TEST_F(FramePlayers, RecycleHandlerAndSpawnReset) {
  std::vector<GameObject*> recycled;
  FramePlayer::SetRecycleHandler([&](GameObject* g) { recycled.push_back(g); });
  auto* go = GameObject::Create("hitfx");
  go->AddComponent<SpriteRenderer>();
  auto* p = go->AddComponent<FramePlayer>();
  auto d = Four(0);
  d.recycleOnFinished = true;
  p->Restart(d);
  App::Step(16);
  ASSERT_EQ(recycled.size(), 1u);
  EXPECT_EQ(recycled[0], go);
  go->SendMessage("OnSpawn");
  EXPECT_EQ(p->anim.frameIndex(), 0);
  EXPECT_EQ(p->anim.passesDone(), 0);
}
}  // namespace
