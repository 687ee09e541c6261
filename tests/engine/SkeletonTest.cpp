/*
 * Checks skeletal animation from JSON text to the final pose. SkeletonData is parsed once and
 * shared, SkeletonAnimationState moves track time and raises start, event and complete callbacks,
 * and SkeletonPose turns an animation and a time into bone and slot values. The SkeletonAnimation
 * component joins the three and is driven by App::Step or by a direct Advance. Most timing tests
 * use steps of 0.125 s, which binary floats hold exactly, so events can be compared by their
 * printed time.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"

using namespace eng;

namespace {

// Key values apply on top of the setup pose: the arm is set up at 10 degrees, so the rotate key of
// 40 gives 50. Only "move" has bone and slot keys; "attack" and "idle" leave the figure in its
// setup pose. Event names must appear in the "events" list, or parsing refuses the data.
const char* kData = R"({
  "name": "fixture",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 10}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "fist", "color": "ffffff"}],
  "skins": {"default": {"hand": {"fist": {"image": "none.svg", "width": 0.5, "height": 0.5},
                                 "open": {"image": "none.svg", "width": 0.5, "height": 0.5}}}},
  "events": ["step", "hit"],
  "animations": {
    "move": {"duration": 1.0, "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "step"}],
             "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 40}],
                               "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 1, "curve": "stepped"},
                                             {"time": 1, "x": 0, "y": 3}],
                               "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 1}]}},
             "slots": {"hand": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}],
                                "attachment": [{"time": 0.75, "name": "open"}]}}},
    "attack": {"duration": 0.5, "events": [{"time": 0.25, "name": "hit"}]},
    "idle": {"duration": 1.0}
  }
})";

// Logs callbacks as "@time name:what", so one comparison covers order and timing together. The
// handlers keep a pointer to this object, so it must stay in place for as long as the state can
// still raise callbacks.
struct Recorder {
  std::vector<std::string> log;
  float clock = 0;
  // Call this before SetAnimation, which raises the start callback at once; attached later, the
  // log would lack its "@0.000" line.
  void Attach(SkeletonAnimationState& s) {
    s.AddEventHandler([this](SkeletonTrackEntry& e, const std::string& n) { Add(e.name + ":" + n); });
    s.AddCompleteHandler([this](SkeletonTrackEntry& e) { Add(e.name + ":complete"); });
    s.AddStartHandler([this](SkeletonTrackEntry& e) { Add(e.name + ":start"); });
  }
  void Add(const std::string& s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "@%.3f ", clock);
    log.push_back(buf + s);
  }
  void Run(SkeletonAnimationState& s, int steps, float dt = 0.125f) {
    for (int i = 0; i < steps; ++i) {
      // The clock moves first, so an entry carries the time at the end of the step that raised it.
      clock += dt;
      s.Update(dt);
    }
  }
};

// Parses afresh on each call, so two calls give separate objects with equal content; the new-data
// check further down relies on that.
std::shared_ptr<const SkeletonData> Data() {
  std::string err;
  auto d = SkeletonData::Parse(kData, &err);
  EXPECT_TRUE(d) << err;
  return d;
}

TEST(Skeleton, LoopingEventsFireAtTheirTimeEveryLoopWithCompletionAtEachEnd) {
  SkeletonAnimationState s(Data());
  Recorder r;
  r.Attach(s);
  s.SetAnimation(0, "move", true);
  r.Run(s, 12);  // 1.5 s in steps of 1/8
  // The event at time 0 needs an Update to fire, so it first shows at 0.125. On the second loop it
  // fires in the step that reaches 1.0, right after the completion of the first.
  EXPECT_EQ(r.log, (std::vector<std::string>{"@0.000 move:start", "@0.125 move:step", "@0.500 move:step",
                                             "@1.000 move:complete", "@1.000 move:step", "@1.500 move:step"}));
  EXPECT_EQ(s.CurrentName(), "move");
  EXPECT_FLOAT_EQ(s.GetCurrent()->AnimationTime(), 0.5f);
}

TEST(Skeleton, OneShotCompletesOnceAndHoldsItsLastPose) {
  auto d = Data();
  SkeletonAnimationState s(d);
  SkeletonPose pose(d);
  Recorder r;
  r.Attach(s);
  s.SetAnimation("move", false);
  r.Run(s, 16);  // 2 s
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "@1.000 move:complete"), 1);
  EXPECT_EQ(r.log.size(), 4u);  // start, two steps, complete
  // Track time has run to 2 s, but for a one-shot the animation time stops at the duration, 1 s,
  // so the last keys stay in force.
  pose.Apply(s.GetCurrent()->animation, s.GetCurrent()->AnimationTime());
  EXPECT_NEAR(pose.bones()[1].rotation, 50, 1e-4);  // setup 10 + key 40
  EXPECT_TRUE(s.GetCurrent()->IsComplete());
}

TEST(Skeleton, PoseInterpolatesKeysStepsAndSwapsAttachments) {
  auto d = Data();
  SkeletonPose pose(d);
  struct Case {
    float t;
    float rot, y, sx, alpha;
    const char* att;
  };
  // At 0.25 the arm is a quarter of the way through its rotate and scale keys: 10 + 0.25 * 40 = 20
  // degrees, and 1 + 0.25 * 2 = 1.5. Its y is halfway to the key at 0.5. At 0.75 the attachment
  // key applies on its exact time.
  const Case cases[] = {
      {0.0f, 10, 0, 1, 1, "fist"},    {0.25f, 20, 0.5f, 1.5f, 0.75f, "fist"},
      {0.5f, 30, 1, 2, 0.5f, "fist"}, {0.75f, 40, 1, 2.5f, 0.25f, "open"},
  };
  const auto* move = d->FindAnimation("move");
  for (auto& c : cases) {
    // One pose serves all cases, so Apply has to start from the setup values each time; adding to
    // the previous result would pile up rotation.
    pose.Apply(move, c.t);
    const auto& arm = pose.bones()[1];
    EXPECT_NEAR(arm.rotation, c.rot, 1e-4) << c.t;
    EXPECT_NEAR(arm.y, c.y, 1e-4) << c.t;  // stepped after 0.5: holds 1 until 1.0
    EXPECT_NEAR(arm.scaleX, c.sx, 1e-4) << c.t;
    EXPECT_NEAR(pose.slots()[0].color.a, c.alpha, 1e-3) << c.t;
    EXPECT_EQ(pose.slots()[0].attachment, c.att) << c.t;
    EXPECT_NEAR(arm.world.tx, 1, 1e-4);  // the root carries the arm at x = 1
  }
  pose.Apply(nullptr, 0);  // back to the setup pose
  EXPECT_NEAR(pose.bones()[1].rotation, 10, 1e-4);
  EXPECT_EQ(pose.slots()[0].attachment, "fist");
}

TEST(Skeleton, AddAnimationChainsAfterTheEndOrTheDelay) {
  SkeletonAnimationState s(Data());
  Recorder r;
  r.Attach(s);
  s.SetAnimation("attack", false);
  s.AddAnimation("idle", true, 0);   // after attack's 0.5 s
  s.AddAnimation("move", false, 0.25f);  // 0.25 s after idle started
  r.Run(s, 8);
  // Idle takes over at 0.5 and move 0.25 s later, at 0.75, so idle never completes. Move's event
  // at time 0 fires in the same step that starts it.
  EXPECT_EQ(r.log, (std::vector<std::string>{"@0.000 attack:start", "@0.250 attack:hit", "@0.500 attack:complete",
                                             "@0.500 idle:start", "@0.750 move:start", "@0.750 move:step"}));
  EXPECT_EQ(s.CurrentName(), "move");

  // Queued behind a loop already under way: it waits for the end of the current loop.
  SkeletonAnimationState loop(Data());
  loop.SetAnimation("idle", true);
  // This leaves idle 0.25 s into its second loop, which ends at 2.0. The queued attack must still
  // wait at 1.75 and start at 2.0.
  loop.Update(1.25f);
  loop.AddAnimation("attack", false, 0);
  loop.Update(0.5f);
  EXPECT_EQ(loop.CurrentName(), "idle");
  loop.Update(0.25f);
  EXPECT_EQ(loop.CurrentName(), "attack");
  // SetAnimation drops the queue; an unknown name plays nothing new.
  loop.AddAnimation("move", true, 0);
  loop.SetAnimation("idle", true);
  // Three seconds pass several ends of the idle loop, so a "move" left in the queue would have
  // taken over by now.
  loop.Update(3);
  EXPECT_EQ(loop.CurrentName(), "idle");
  EXPECT_EQ(loop.SetAnimation("dance", true), nullptr);
  EXPECT_EQ(loop.CurrentName(), "idle");
}

TEST(Skeleton, TimeScaleZeroFreezesAndHandlersMaySwitchAnimations) {
  App::InitForTests(false, 0.125f);
  World::Clear();
  auto* go = GameObject::Create("figure");
  auto* sk = go->AddComponent<SkeletonAnimation>();
  sk->SetData(Data());
  Recorder r;
  r.Attach(*sk->state());
  // Replaces the current entry from inside its own completion callback, so the state must cope
  // with a track that changes while it is calling handlers.
  sk->state()->AddCompleteHandler([sk](SkeletonTrackEntry& e) {
    if (e.name == "attack") sk->state()->SetAnimation("idle", true);
  });
  sk->state()->SetAnimation("attack", false);
  sk->timeScale = 0;
  App::Step(10);
  EXPECT_EQ(sk->state()->GetCurrent()->trackTime, 0);
  EXPECT_EQ(r.log.size(), 1u);  // only the start
  sk->timeScale = 1;
  // Four steps make exactly the 0.5 s of attack, so the last one completes it and the handler
  // switches to idle.
  App::Step(4);
  EXPECT_EQ(sk->CurrentAnimationName(), "idle");
  sk->state()->timeScale = 0;  // the state's own scale freezes as well
  App::Step(4);
  // Idle began at 0 and has not moved since, so the switch carried no time over into it.
  EXPECT_EQ(sk->state()->GetCurrent()->trackTime, 0);
  // The component lives in the world, not in this test body, and its handlers point at the local
  // Recorder; clear it before the Recorder goes.
  World::Clear();
}

// The pose is made when it is read, from what the last Advance left: whatever happens between an
// Advance and the read (the animation switched, frozen frames, a queued entry waiting, new data), it
// must be the pose that Advance would have made at once.
TEST(Skeleton, APoseReadLaterIsThePoseOfTheLastAdvance) {
  App::InitForTests(false, 0.125f);
  World::Clear();
  auto* sk = GameObject::Create("figure")->AddComponent<SkeletonAnimation>();
  auto data = Data();
  sk->SetData(data);
  // What the skeleton must show: the pose applied right after each Advance.
  SkeletonPose want(data);
  auto advance = [&](float dt) {
    sk->Advance(dt);
    auto* e = sk->state()->GetCurrent();
    // An entry whose delay is still above zero is not playing yet, so it counts as no animation
    // and gives the setup pose.
    want.Apply(e && e->delay <= 0 ? e->animation : nullptr, e ? e->AnimationTime() : 0);
  };
  auto same = [&](const char* when) {
    SCOPED_TRACE(when);
    const SkeletonPose& got = *sk->pose();
    ASSERT_EQ(got.bones().size(), want.bones().size());
    for (size_t i = 0; i < want.bones().size(); ++i) {
      const auto &g = got.bones()[i].world, &w = want.bones()[i].world;
      // Compared exactly, without tolerance: reading late must do the same arithmetic on the same
      // time as applying at once.
      EXPECT_EQ(std::vector<float>({g.a, g.b, g.c, g.d, g.tx, g.ty}), std::vector<float>({w.a, w.b, w.c, w.d, w.tx, w.ty}))
          << "bone " << i;
    }
    for (size_t i = 0; i < want.slots().size(); ++i) {
      EXPECT_EQ(got.slots()[i].attachment, want.slots()[i].attachment) << "slot " << i;
      EXPECT_EQ(got.slots()[i].color.a, want.slots()[i].color.a) << "slot " << i;
    }
    // The figure is never moved from the origin, so the bone's world position equals its position
    // within the skeleton.
    Vec2 arm = sk->BoneWorldPosition("arm");
    EXPECT_EQ(arm.x, want.bones()[1].world.tx);
    EXPECT_EQ(arm.y, want.bones()[1].world.ty);
  };
  same("before any Advance: the setup pose");
  sk->state()->SetAnimation("move", true);
  advance(0.3f);
  same("moving");
  advance(0.5f);
  sk->state()->SetAnimation("attack", false);  // after the Advance, before the read
  // The read must still give "move" at 0.8 s, although the current entry is already "attack".
  same("switched after the Advance");
  advance(0);
  // Even a zero step takes up the switch: the pose is now "attack" at time 0, which has no keys
  // and so equals the setup pose.
  same("the switch advanced by nothing");
  advance(0);
  advance(0);
  same("frozen frames");
  sk->state()->SetAnimation("move", true);
  advance(0.3f);
  // The pose for 0.3 s has not been made when this zero step comes, so unchanged time alone is no
  // reason to skip making it.
  advance(0);  // unread, then read after a frozen one
  same("the same time again");
  sk->state()->ClearTrack();
  sk->state()->AddAnimation("move", true, 0.5f);  // waits on an empty track: the setup pose
  advance(0.25f);
  same("a queued entry waiting");
  // Together with the 0.25 s before, this passes the 0.5 s wait, so "move" is under way when the
  // pose is read.
  advance(0.5f);
  same("the queued entry playing");
  auto other = Data();
  sk->SetData(other);
  // No Advance follows SetData, so the expected pose is a fresh one built on the new data.
  want = SkeletonPose(other);
  same("new data: the setup pose again");
  World::Clear();
}

TEST(Skeleton, BadDataIsRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* why;
  };
  // Each text has one defect, and the reason must name it. The sections left out are not what gets
  // the data refused.
  const Case cases[] = {
      {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", "parent 'zz'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q"}]})", "unknown bone 'q'"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
       "undeclared event 'boom'"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "bad colour"},
      {R"({"bones": []})", "no bones"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_EQ(SkeletonData::Parse(c.json, &err), nullptr);
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
  }
  Assets::SetDataDir(GAME_TEST_DATA_DIR);
  EXPECT_EQ(SkeletonData::Load("skeletalAnimations/no_such_figure"), nullptr);
}

}  // namespace

namespace {
TEST(Skeleton, ShippedDemoFigureLoadsByNameWithTheFourNamedAnimations) {
  Assets::SetDataDir(GAME_TEST_DATA_DIR);
  auto d = SkeletonData::Load("demo/skeletal/walker");
  ASSERT_TRUE(d);
  for (const char* a : {"idle", "move", "attack", "celebrate"}) EXPECT_NE(d->FindAnimation(a), nullptr) << a;
  // Compares the pointers: the second load must return the same object, not an equal copy.
  EXPECT_EQ(SkeletonData::Load("demo/skeletal/walker"), d);  // cached
  // The skin is indexed by slot, each slot holding its attachments by name; each image they use
  // must exist in the data folder.
  for (size_t s = 0; s < d->slots.size(); ++s)
    for (auto& [name, att] : d->skin[s]) EXPECT_TRUE(Assets::Exists(att.image)) << att.image;
  // The attack raises "Hit" for the skills.
  SkeletonAnimationState st(d);
  int hits = 0;
  st.AddEventHandler([&](SkeletonTrackEntry&, const std::string& e) { hits += e == "Hit"; });
  st.SetAnimation("attack", false);
  // A single step of 1 s must raise the event exactly once, so an attack that hits twice, or only
  // after 1 s, fails here.
  st.Update(1);
  EXPECT_EQ(hits, 1);
}
}  // namespace
