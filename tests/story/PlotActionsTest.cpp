// The actors', pictures' and looks' story actions, each played in a small machine: the events they
// send and when, a conversation that is skipped half-way, real and game time, the storyboard's end
// and the re-dressing rules.
#include <gtest/gtest.h>

#include <memory>

#include "battle/equip/CharacterTools.h"
#include "battle/rig/Character.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "story/OpeningActions.h"
#include "story/PlotActions.h"
#include "story/bubbles/RolePlot.h"

namespace eng {
// SetUp calls this before any machine is loaded, since a graph can name only actions that are
// registered.
void RegisterBasicFsmActions();
}

namespace {
using namespace GameScripts::Game;
using namespace GameScripts::Game::Plot;

// Each test writes a machine as JSON whose actions send events; the transitions turn those events
// into state names, so ActiveStateName tells what was sent and by when. One App::Step is 0.02 s,
// and the step counts are chosen to land shortly before and after the expected moment.
class PlotActions : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    eng::RegisterBasicFsmActions();
    GameScripts::StateMachine::Actions::RegisterOpeningActions();
    GameScripts::StateMachine::Actions::RegisterPlotActions();
    root = eng::GameObject::Create("set");
    a = RolePlotComponent::Create(root, "张三", "", false);
    b = RolePlotComponent::Create(root, "李四", "", false);
  }
  void TearDown() override {
    // A test may leave the game's time standing. It has to run again before the 300 steps (6 s),
    // which let lines and tweens still under way finish while their actors exist.
    eng::Time::setTimeScale(1);
    eng::App::Step(300);
    eng::World::Clear();
  }
  // A machine of `states` (JSON array text) on its own object, with the two actors as variables.
  eng::Fsm* Machine(const std::string& states, const std::string& start = "Play", eng::GameObject* obj = nullptr) {
    auto* go = eng::GameObject::Create("machine");
    auto* f = go->AddComponent<eng::Fsm>();
    // PlotEnd leads to Skipped from whatever state is active, so each `states` text must define a
    // state of that name; kEnd brings one along.
    std::string json = R"({"name":"test","variables":[{"name":"a","type":"object"},{"name":"b","type":"object"},
      {"name":"obj","type":"object"}],"start":")" +
                       start + R"(","states":)" + states + R"(,"globalTransitions":{"PlotEnd":"Skipped"}})";
    EXPECT_TRUE(f->LoadJson(json));
    // The variables are filled after LoadJson has declared them and before StartMachine, because
    // the start state's actions already use them.
    f->SetObject("a", a->gameObject());
    f->SetObject("b", b->gameObject());
    if (obj) f->SetObject("obj", obj);
    // Records each change as "state<event", for example "End<FINISHED". It is set before the start
    // so that changes made during StartMachine are seen too. The callback holds the fixture's
    // `this`, and TearDown clears the world while the fixture still exists.
    f->onStateChanged = [this](const std::string&, const std::string& to, const std::string& ev) {
      visits.push_back(to + "<" + ev);
    };
    f->StartMachine();
    return f;
  }
  eng::GameObject* root = nullptr;
  RolePlotComponent *a = nullptr, *b = nullptr;
  std::vector<std::string> visits;
};

// Two resting states without transitions of their own. The text has no comma before it and no
// closing bracket, so callers end their states with a comma and append "]".
const char* kEnd = R"({"name":"End","actions":[],"transitions":{}}, {"name":"Skipped","actions":[],"transitions":{}})";

TEST_F(PlotActions, RoleAniFinishesAtOnceOrAfterRealTimeEvenWhenTimeStands) {
  // No frame is stepped before the check: with duration 0 the event is sent and followed inside
  // StartMachine.
  auto* now = Machine(std::string(R"([{"name":"Play","actions":[{"type":"RoleAni","params":{"rolePlotCom":{"var":"a"},
      "ani":"Walk","duration":0,"finishEvent":{"event":"Done"}}}],"transitions":{"Done":"End"}},)") + kEnd + "]");
  EXPECT_EQ(now->ActiveStateName(), "End") << "duration 0 sends in the same entry";
  ASSERT_TRUE(a->plotRole->character);
  EXPECT_EQ(a->plotRole->character->State(), Character::CharacterState::Walk);

  eng::Time::setTimeScale(0);
  // The two actions race. DelayTime would lead to Skipped after 0.1 s of game time, so reaching
  // End shows that RoleAni's 0.5 s ran on real time while the delay stood still.
  auto* later = Machine(std::string(R"([{"name":"Play","actions":[{"type":"RoleAni","params":{"rolePlotCom":{"var":"b"},
      "ani":"Run","duration":0.5,"finishEvent":{"event":"Done"}}},
      {"type":"DelayTime","params":{"delayTime":0.1}}],"transitions":{"Done":"End","FINISHED":"Skipped"}},)") +
                        kEnd + "]");
  eng::App::Step(20);  // 0.4 s
  EXPECT_EQ(later->ActiveStateName(), "Play");
  // 26 steps make 0.52 s, just over the 0.5 s.
  eng::App::Step(6);
  EXPECT_EQ(later->ActiveStateName(), "End") << "real time runs while the game's time stands; DelayTime waits";
}

TEST_F(PlotActions, RoleTalksPlaysEachEntryAndStopsWhenSkipped) {
  auto* f = Machine(std::string(R"([{"name":"Play","actions":[{"type":"RoleTalks","params":{
      "rolePlotCom":[{"var":"a"},{"var":"b"},{"var":"a"}],
      "content":["你是谁？","", "那就一起吃饭。"], "flutter":["","",""], "flutterDir":[{"x":1,"y":1},{"x":1,"y":1},{"x":1,"y":1}],
      "adapteWidth":[false,false,false], "duration":[0.1,0.5,0.1], "showBg":[true,true,true], "hasAni":[false,false,false]}}],
      "transitions":{"FINISHED":"End"}},)") + kEnd + "]");
  eng::App::Step(1);
  EXPECT_TRUE(a->talkBox->gameObject()->activeSelf());
  EXPECT_EQ(a->talkBox->shownText(), "你是谁？");
  // The first line holds 1000 + 20 x 4 ms, then 200 ms; the empty second entry waits its 1000 ms.
  eng::App::Step(70);
  // 71 steps are 1.42 s: past the first line's 1080 + 200 ms and still inside the second entry's
  // 1000 ms.
  EXPECT_FALSE(a->talkBox->gameObject()->activeSelf());
  EXPECT_FALSE(b->talkBox->gameObject()->activeSelf()) << "an empty line shows no bubble";
  EXPECT_EQ(f->ActiveStateName(), "Play");
  // By the same rule the third line, seven characters long, holds 1000 + 20 x 7 = 1140 ms.
  eng::App::Step(120);
  EXPECT_EQ(f->ActiveStateName(), "End");
  EXPECT_EQ(a->talkBox->shownText(), "那就一起吃饭。");

  // The first machine wrote into the same list; the count below is about the second one alone.
  visits.clear();
  // This machine defines its own Skipped, which moves on through Wait to End on FINISHED, so the
  // states after the skip do listen to the event a conversation sends when it ends.
  auto* skipped = Machine(std::string(R"([{"name":"Play","actions":[{"type":"RoleTalks","params":{
      "rolePlotCom":[{"var":"b"},{"var":"a"}], "content":["第一句","第二句"], "flutter":["",""],
      "flutterDir":[{"x":1,"y":1},{"x":1,"y":1}], "adapteWidth":[false,false], "duration":[0.1,0.1],
      "showBg":[true,true], "hasAni":[false,false]}}], "transitions":{"FINISHED":"End"}},
      {"name":"Skipped","actions":[],"transitions":{"FINISHED":"Wait"}},
      {"name":"Wait","actions":[],"transitions":{"FINISHED":"End"}},
      {"name":"End","actions":[],"transitions":{}}])"));
  // After 0.04 s the first line is still showing, so the skip falls in the middle of it.
  eng::App::Step(2);
  skipped->SendEvent("PlotEnd");
  // 6 s is far more than both lines need (about 2.5 s), so the second would have been shown had
  // the conversation gone on.
  eng::App::Step(300);
  EXPECT_NE(b->talkBox->shownText(), "") << "the running line is not cut short";
  EXPECT_NE(a->talkBox->shownText(), "第二句") << "the conversation stopped at its next check";
  EXPECT_EQ(std::count(visits.begin(), visits.end(), "End<FINISHED"), 1) << "no late FINISHED from the conversation";
}

TEST_F(PlotActions, RoleTalkWithoutFinishEventLeavesTheStateToOtherTransitions) {
  // FINISHED has a transition to End here, so an event sent in spite of finishEvent false would
  // show as a change of state.
  auto* f = Machine(std::string(R"([{"name":"Play","actions":[{"type":"RoleTalk","params":{"rolePlotCom":{"var":"a"},
      "content":"只说不走","hasAni":false,"finishEvent":false}}],"transitions":{"FINISHED":"End","Go":"Skipped"}},)") +
                    kEnd + "]");
  eng::App::Step(1);
  EXPECT_TRUE(a->talkBox->gameObject()->activeSelf());
  // 3 s, well beyond the time a four-character line is held.
  eng::App::Step(150);
  EXPECT_FALSE(a->talkBox->gameObject()->activeSelf()) << "the bubble hides after the line";
  EXPECT_EQ(f->ActiveStateName(), "Play");
  f->SendEvent("Go");
  EXPECT_EQ(f->ActiveStateName(), "Skipped");
}

TEST_F(PlotActions, RoleMoveArrivesAndMoveToAndScaleTween) {
  auto* box = eng::GameObject::Create("box");
  // The timetable: 2 units at speed 4 take 0.5 s, the scaling 0.2 s, and the move to (3, 4) covers
  // 5 units in 0.5 s. Grow also holds a Log, which has nothing to wait for, so its FINISHED has to
  // wait for the tween.
  auto* f = Machine(std::string(R"([{"name":"Play","actions":[{"type":"RoleMove","params":{"rolePlotCom":{"var":"a"},
      "targetPos":{"x":-2,"y":0,"z":0},"speed":4,"ani":"Walk","finishedEvent":{"event":"There"}}}],
      "transitions":{"There":"Grow"}},
      {"name":"Grow","actions":[{"type":"Scale","params":{"go":{"var":"obj"},"target":{"x":2,"y":2,"z":1},"duration":0.2}},
        {"type":"Log","params":{"text":"grow"}}],
      "transitions":{"FINISHED":"Move"}},
      {"name":"Move","actions":[{"type":"MoveTo","params":{"go":{"var":"obj"},"target":{"x":3,"y":4,"z":0},"speed":10}}],
      "transitions":{"FINISHED":"End"}},)") + kEnd + "]", "Play", box);
  eng::App::Step(10);
  EXPECT_EQ(f->ActiveStateName(), "Play");
  EXPECT_LT(a->transform().position().x, 0);
  // 0.8 s in all: the walk and the scaling are over, and the last move has just begun.
  eng::App::Step(30);
  EXPECT_FLOAT_EQ(a->transform().position().x, -2);
  EXPECT_EQ(a->plotRole->character->State(), Character::CharacterState::Idle) << "idle again on arrival";
  EXPECT_EQ(f->ActiveStateName(), "Move");
  EXPECT_FLOAT_EQ(box->transform().localScale.x, 2);
  // At 1.1 s the box has been under way for about 0.4 of its 0.5 s.
  eng::App::Step(15);
  EXPECT_EQ(f->ActiveStateName(), "Move") << "5 units at 10 a second";
  eng::App::Step(15);
  EXPECT_EQ(f->ActiveStateName(), "End");
  EXPECT_FLOAT_EQ(box->transform().localScale.x, 2);
  EXPECT_FLOAT_EQ(box->transform().position().y, 4);
}

TEST_F(PlotActions, FadeNeedsASpriteAndDropItemFliesInASecond) {
  auto* item = eng::GameObject::Create("item");
  // Starting inactive lets the check after Go show that DropItem itself turns the item on.
  item->SetActive(false);
  auto* f = Machine(std::string(R"([{"name":"Play","actions":[{"type":"Fade","params":{"renObject":{"var":"a"},
      "from":1,"to":0,"duration":0.1}}],"transitions":{"FINISHED":"End","Go":"Drop"}},
      {"name":"Drop","actions":[{"type":"DropItem","params":{"item":{"var":"obj"},"position":{"x":4,"y":0,"z":0},
       "finishedEvent":{"event":"Landed"}}}],"transitions":{"Landed":"Glow"}},
      {"name":"Glow","actions":[{"type":"Fade","params":{"renObject":{"var":"obj"},"from":0,"to":1,"duration":1}}],
       "transitions":{"FINISHED":"End"}},)") + kEnd + "]", "Play", item);
  // 0.4 s, four times the fade's duration, so a FINISHED from it would have arrived by now.
  eng::App::Step(20);
  EXPECT_EQ(f->ActiveStateName(), "Play") << "no sprite: nothing done and nothing sent";
  auto* sr = item->AddComponent<eng::SpriteRenderer>();
  f->SendEvent("Go");
  EXPECT_TRUE(item->activeSelf());
  // 0.9 s of the one-second flight; the next ten steps take it to 1.1 s and into Glow.
  eng::App::Step(45);
  EXPECT_EQ(f->ActiveStateName(), "Drop");
  eng::App::Step(10);
  EXPECT_EQ(f->ActiveStateName(), "Glow");
  EXPECT_FLOAT_EQ(item->transform().localPosition.x, 4);
  // At most about 0.1 s of the one-second fade has run, so the alpha is still near 0.
  EXPECT_LT(sr->color.a, 0.5f) << "the fade starts at `from`";
  eng::App::Step(50);
  EXPECT_EQ(f->ActiveStateName(), "End");
  EXPECT_FLOAT_EQ(sr->color.a, 1);
}

TEST_F(PlotActions, PlayVideoSendsItsEventWhenTheStoryboardEndsOrAtOnceWithoutOne) {
  auto* screen = eng::GameObject::Create("videoPlayer");
  auto* vp = screen->AddComponent<eng::VideoPlayer>();
  screen->SetActive(false);
  // The machine waits in Idle, so the screen is still off until the test sends Go.
  auto* g = Machine(std::string(R"([{"name":"Idle","actions":[],"transitions":{"Go":"Play"}},
      {"name":"Play","actions":[{"type":"PlayVideo","params":{"videoPlayer":{"var":"obj"},
      "clip":"story/opening/start_video.json","finishedEvent":{"event":"Over"}}}],"transitions":{"Over":"Missing"}},
      {"name":"Missing","actions":[{"type":"PlayVideo","params":{"videoPlayer":{"var":"obj"},"clip":"story/none.json",
       "finishedEvent":{"event":"Over"}}}],"transitions":{"Over":"End"}},)") + kEnd + "]", "Idle", screen);
  g->SendEvent("Go");
  EXPECT_TRUE(screen->activeSelf());
  ASSERT_TRUE(vp->clip());
  double length = vp->length();
  // Keeps the step count below well above zero: more than 2 s is about 100 steps, less the 10 held
  // back.
  ASSERT_GT(length, 2);
  // Stops about 0.2 s before the end; for a clip of 10 s that is 490 steps. The 20 steps after it
  // cross the end, and Over then leads through Missing to End.
  eng::App::Step((int)(length / 0.02) - 10);
  EXPECT_EQ(g->ActiveStateName(), "Play");
  eng::App::Step(20);
  EXPECT_EQ(g->ActiveStateName(), "End") << "paused at the end; a missing clip is skipped";
}

TEST_F(PlotActions, ChangeEquipsLeavesTheWeaponAloneUnlessAsked) {
  auto* actor = RolePlotComponent::Create(root, "王五", *eng::Assets::ReadText("looks/default_army_sword.json"), false);
  auto* rig = actor->gameObject()->GetComponentInChildren<LayeredSprite::Character>(true);
  ASSERT_TRUE(rig);
  std::string weapon = GameScripts::Tools::CharacterTools::GetWeaponName(*rig);
  // Without a weapon at the start, the comparison after the first Go would prove nothing.
  ASSERT_FALSE(weapon.empty());
  // Play takes off the helmet and boots and names a weapon id with changeWeaponWhenNotHave off;
  // Bare asks for the weapon's removal and nothing else. Both are checked with no frame stepped,
  // so the looks must change as the state is entered.
  auto* f = Machine(std::string(R"([{"name":"Idle","actions":[],"transitions":{"Go":"Play"}},
      {"name":"Play","actions":[{"type":"ChangeEquips","params":{"character":{"var":"obj"},
      "unDressEquipTypes":["Helmet","Boots"],"weaponId":"none","weaponType":"Bow","changeWeaponWhenNotHave":false}}],
      "transitions":{"Go":"Bare"}},
      {"name":"Bare","actions":[{"type":"ChangeEquips","params":{"character":{"var":"obj"},"unDressWapon":true}}],
      "transitions":{}},)") + kEnd + "]", "Idle", actor->gameObject());
  f->SendEvent("Go");
  EXPECT_EQ(GameScripts::Tools::CharacterTools::GetWeaponName(*rig), weapon);
  EXPECT_TRUE(GameScripts::Tools::CharacterTools::GetHelmetId(*rig).empty());
  f->SendEvent("Go");
  EXPECT_TRUE(GameScripts::Tools::CharacterTools::GetWeaponName(*rig).empty());
}

}  // namespace
