/*
 * Drives state machines built from small JSON graphs and checks which state they reach and which
 * action hooks ran on the way. The fixture registers test actions by name, so a graph can refer to
 * them, and sets a fixed frame of 0.1 s, so App::Step(n) advances n tenths of a second. Recording
 * actions append to one shared log, which tests clear midway to look at later hooks alone. Other
 * actions expose their instances through statics, letting a test finish or disable them from
 * outside or from a sibling's hook.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"

using namespace eng;

namespace {

std::vector<std::string> gLog;

// Records its hooks as "<id>:<hook>"; optional parameters make it send events.
class Rec : public FsmAction {
 public:
  // Without an "id" parameter the state name takes its place, which is why some tests look for
  // entries such as "S:enter".
  std::string Id() const { return String("id", stateName()); }
  void OnAwake() override { gLog.push_back(Id() + ":awake"); }
  void OnEnter() override {
    gLog.push_back(Id() + ":enter");
    for (auto& e : List("sendOnEnter")) SendEvent(e.AsString());
    // Logged after the sends: the state named here shows whether an event switched at once or
    // waited for the hook to return.
    if (HasParam("sendOnEnter")) gLog.push_back(Id() + ":enter-end:" + fsm().ActiveStateName());
    if (Bool("finish")) Finish();
  }
  void OnUpdate() override {
    gLog.push_back(Id() + ":update");
    // The variable is null when the graph binds no "counter". The increment writes the integer
    // member directly, so the bound variable must be of type int.
    if (auto* v = BoundVariable("counter")) v->value.i += 1;
    std::string e = EventName("sendOnUpdate");
    if (!e.empty()) SendEvent(e);
  }
  void OnExit() override { gLog.push_back(Id() + ":exit"); }
};

// Only an enter hook; finished later from outside the machine's hooks (a callback, a coroutine).
class EnterOnly : public FsmAction {
 public:
  // The instance entered most recently. It moves on when the next state is entered and is usable
  // only while the machine that owns the action exists.
  static inline EnterOnly* last = nullptr;
  void OnEnter() override { last = this; }
};

// Gives each test an empty world, an empty log and normal time speed. The time scale is reset on
// both sides because it is global and some tests stop time with it.
class Fsms : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before a test loads its graph, since actions are created from their type names.
    FsmActions::Register("Test.Rec", [] { return std::make_unique<Rec>(); });
    FsmActions::Register("Test.EnterOnly", [] { return std::make_unique<EnterOnly>(); });
    App::InitForTests(false, 0.1f);
    World::Clear();
    gLog.clear();
    Time::setTimeScale(1);
  }
  void TearDown() override {
    World::Clear();
    Time::setTimeScale(1);
  }
  // Builds a machine on a new object and by default starts it at once, so the start state's enter
  // hooks have run before the first frame. The load is checked with EXPECT because ASSERT cannot
  // be used in a function that returns a value.
  Fsm* Make(const std::string& json, bool start = true) {
    auto* go = GameObject::Create("machine");
    auto* f = go->AddComponent<Fsm>();
    EXPECT_TRUE(f->LoadJson(json));
    if (start) f->StartMachine();
    return f;
  }
};

// On entering A, a1 sends three events: "Nope" has no transition, "Go" leads to B and "Back" would
// re-enter A. Ending in B therefore shows that the first mapped event counts, not the first sent
// or the last.
const char* kSwitchGraph = R"({
  "name": "t", "start": "A",
  "states": [
    {"name": "A", "actions": [{"type": "Test.Rec", "params": {"id": "a1", "sendOnEnter": ["Nope", "Go", "Back"]}},
                              {"type": "Test.Rec", "params": {"id": "a2"}}],
     "transitions": {"Go": "B", "Back": "A"}},
    {"name": "B", "actions": [{"type": "Test.Rec", "params": {"id": "b"}}], "transitions": {"Again": "B"}},
    {"name": "Dead", "actions": [{"type": "Test.Rec", "params": {"id": "dead"}}]}
  ],
  "globalTransitions": {"Die": "Dead"}
})";

TEST_F(Fsms, EventSentInsideEnterSwitchesOnlyAfterTheHookAndFirstMappedEventWins) {
  Fsm* f = Make(kSwitchGraph);
  EXPECT_EQ(f->ActiveStateName(), "B");
  // Set-up once for every action; a1 still sees state A while its hook runs; a2 is never entered.
  EXPECT_EQ(gLog, (std::vector<std::string>{"a1:awake", "a2:awake", "b:awake", "dead:awake", "a1:enter",
                                            "a1:enter-end:A", "a1:exit", "b:enter"}));
}

TEST_F(Fsms, UnmappedEventsAreIgnoredAndGlobalTransitionsFireFromAnyState) {
  Fsm* f = Make(kSwitchGraph);
  gLog.clear();
  // The log total is compared before and after, so even a warning about the unknown event would
  // fail the test.
  size_t logLines = Log::TotalCount();
  f->SendEvent("NoSuchEvent");
  EXPECT_EQ(f->ActiveStateName(), "B");
  EXPECT_TRUE(gLog.empty());
  EXPECT_EQ(Log::TotalCount(), logLines);  // silently
  f->SendEvent("Again");  // a transition to itself re-enters
  EXPECT_EQ(gLog, (std::vector<std::string>{"b:exit", "b:enter"}));
  gLog.clear();
  // B lists no "Die" transition of its own, so the switch has to come from the global table.
  f->SendEvent("Die");
  EXPECT_EQ(f->ActiveStateName(), "Dead");
  f->SendEvent("Die");  // global: from the target state as well
  EXPECT_EQ(gLog, (std::vector<std::string>{"b:exit", "dead:enter", "dead:exit", "dead:enter"}));
}

TEST_F(Fsms, FinishedComesFromActionsOrWhenEveryActionIsDone) {
  Fsm* f = Make(R"({
    "start": "Wait",
    "states": [
      {"name": "Wait", "actions": [{"type": "Wait", "params": {"time": 0.5}}], "transitions": {"FINISHED": "Two"}},
      {"name": "Two", "actions": [{"type": "Test.Rec", "params": {"id": "x", "finish": true}},
                                  {"type": "Test.Rec", "params": {"id": "y", "sendOnUpdate": "FINISHED"}}],
       "transitions": {"FINISHED": "Empty"}},
      {"name": "Empty", "transitions": {"FINISHED": "End"}},
      {"name": "End", "actions": [{"type": "Test.Rec", "params": {"id": "end"}}]}
    ]})");
  EXPECT_EQ(f->ActiveStateName(), "Wait");
  App::Step(4);  // 0.4 s
  EXPECT_EQ(f->ActiveStateName(), "Wait");
  App::Step(1);  // 0.5 s
  EXPECT_EQ(f->ActiveStateName(), "Two");
  gLog.clear();
  App::Step(1);  // x is done but y is not: y sends FINISHED itself; Empty passes straight on
  EXPECT_EQ(f->ActiveStateName(), "End");
  // x has no update entry because it finished on entering. Empty has no actions, so it counts as
  // done at once and leads to End in the same step; End is entered there but not yet updated.
  EXPECT_EQ(gLog, (std::vector<std::string>{"y:update", "x:exit", "y:exit", "end:enter"}));
}

// The runner stops calling an action's empty per-frame hooks, but a state whose actions all got
// finished between frames still hears FINISHED at the next pass, whichever phase that is.
TEST_F(Fsms, ActionsWithoutFrameHooksStillFinishTheirStateAtTheNextPass) {
  Fsm* f = Make(R"({"start": "A",
    "states": [{"name": "A", "actions": [{"type": "Test.EnterOnly"}], "transitions": {"FINISHED": "B"}},
               {"name": "B", "actions": [{"type": "Test.EnterOnly"}], "transitions": {"FINISHED": "C"}},
               {"name": "C"}]})");
  App::Step(3);  // the empty hooks ran once and are skipped since
  EXPECT_EQ(f->ActiveStateName(), "A");
  ASSERT_NE(EnterOnly::last, nullptr);
  // Called between frames, so no pass has noticed it yet and the machine is still in A.
  EnterOnly::last->Finish();
  // The passes are called by hand here and below, to choose which phase is the first to see the
  // finished action.
  f->LateUpdate();  // the late pass of this frame
  EXPECT_EQ(f->ActiveStateName(), "B");
  App::Step(2);
  EXPECT_EQ(f->ActiveStateName(), "B");
  // Entering B replaced the pointer, so this finishes B's action and not the one from A.
  EnterOnly::last->Finish();
  f->Update();  // the update pass of the next frame
  EXPECT_EQ(f->ActiveStateName(), "C");
}

// Actions that reach their siblings from their update hooks (finish them, switch them off or on).
class Sibling : public FsmAction {
 public:
  // Instances by id, filled as the actions awake. The entries do not own the actions, so the map
  // has to be emptied when the world is cleared.
  static inline std::map<std::string, Sibling*> all;
  // One hook shared by all instances; it receives the id of the action being updated and does
  // nothing while unset.
  static inline std::function<void(const std::string& id)> onUpdate;
  void OnAwake() override { all[String("id")] = this; }
  void OnUpdate() override {
    if (onUpdate) onUpdate(String("id"));
  }
};

// FINISHED is due in the pass whose hooks leave every enabled action of the state finished,
// whichever action the hooks change: themselves, one before or after them, one not entered.
TEST_F(Fsms, FinishedSeesWhatEveryHookOfThePassChanged) {
  FsmActions::Register("Test.Sibling", [] { return std::make_unique<Sibling>(); });
  struct Case {
    const char* what;
    std::function<void(const std::string&)> hook;  // run in the update of each action, by id
    bool finished;                                  // FINISHED sent in that pass
  } cases[] = {
      {"each finishes itself", [](const std::string& id) { Sibling::all[id]->Finish(); }, true},
      {"the last finishes an earlier one and itself", [](const std::string& id) {
         // a has already been updated when b finishes it, so the check for FINISHED must come
         // after the last hook. The disabled c does not count.
         if (id == "b") Sibling::all["a"]->Finish(), Sibling::all["b"]->Finish();
       }, true},
      {"the first finishes a later one, not itself", [](const std::string& id) {
         // b is finished, but a still is not, and one unfinished enabled action is enough to hold
         // the state.
         if (id == "a") Sibling::all["b"]->Finish();
       }, false},
      {"the last switches an earlier one off", [](const std::string& id) {
         // a never finishes; switching it off removes it from the actions the state waits for.
         if (id == "b") Sibling::all["a"]->enabled = false, Sibling::all["b"]->Finish();
       }, true},
      {"one switched on that was not entered", [](const std::string& id) {
         // c becomes enabled without having been entered or finished, so it holds the state in S
         // although a and b are done.
         if (id == "a") Sibling::all["c"]->enabled = true;
         Sibling::all[id]->Finish();
       }, false},
      {"nothing finishes", [](const std::string&) {}, false},
  };
  for (auto& k : cases) {
    World::Clear();
    Sibling::all.clear();
    // Left empty through the first frame, so that the case's hook acts in the one pass under test
    // and not before.
    Sibling::onUpdate = nullptr;
    Fsm* f = Make(R"({"start": "S",
      "states": [{"name": "S", "actions": [{"type": "Test.Sibling", "params": {"id": "a"}},
                                           {"type": "Test.Sibling", "params": {"id": "b"}},
                                           {"type": "Test.Sibling", "enabled": false, "params": {"id": "c"}}],
                  "transitions": {"FINISHED": "Done"}},
                 {"name": "Done"}]})");
    App::Step(1);
    ASSERT_EQ(f->ActiveStateName(), "S") << k.what;
    Sibling::onUpdate = k.hook;
    // A single update pass with no late pass after it: a due FINISHED has to be sent within this
    // very call.
    f->Update();
    EXPECT_EQ(f->ActiveStateName(), k.finished ? "Done" : "S") << k.what;
    Sibling::onUpdate = nullptr;
    App::Step(1);  // and nothing changes later by itself
    EXPECT_EQ(f->ActiveStateName(), k.finished ? "Done" : "S") << k.what;
  }
  Sibling::onUpdate = nullptr;
}

TEST_F(Fsms, DisablingPausesAndEnablingResumesTheSameState) {
  // The counter rises by one per update, so n tells how many frames the action really ran.
  Fsm* f = Make(R"({"start": "S", "variables": [{"name": "n", "type": "int", "value": 0}],
    "states": [{"name": "S", "actions": [{"type": "Test.Rec", "params": {"counter": {"var": "n"}}}],
                "transitions": {"Go": "T"}},
               {"name": "T"}]})");
  App::Step(2);
  EXPECT_EQ(f->GetInt("n"), 2);
  f->setEnabled(false);
  App::Step(3);
  f->SendEvent("Go");  // ignored while disabled
  EXPECT_EQ(f->GetInt("n"), 2);
  f->setEnabled(true);
  App::Step(1);
  // Still S after resuming: the "Go" sent while disabled was dropped, not kept for later.
  EXPECT_EQ(f->ActiveStateName(), "S");
  EXPECT_EQ(f->GetInt("n"), 3);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "S:enter"), 1);
  f->gameObject()->SetActive(false);  // the object going inactive pauses it too
  App::Step(2);
  f->gameObject()->SetActive(true);
  App::Step(1);
  // Three updates before the pause plus one after it give 4; the two inactive frames add nothing.
  EXPECT_EQ(f->GetInt("n"), 4);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "S:enter"), 1);
}

TEST_F(Fsms, MachineStartsWhenItsObjectFirstBecomesActive) {
  auto* go = GameObject::Create("late");
  go->SetActive(false);
  auto* f = go->AddComponent<Fsm>();
  // The graph names no "start"; the machine begins in its one state.
  ASSERT_TRUE(f->LoadJson(R"({"states": [{"name": "Only", "actions": [{"type": "Test.Rec"}]}]})"));
  f->SetInt("set-before-start", 1);  // undeclared: added with a warning
  App::Step(2);
  // Sent before the start, so it neither starts the machine nor runs a hook.
  f->SendEvent("Anything");
  EXPECT_FALSE(f->started());
  EXPECT_TRUE(gLog.empty());
  go->SetActive(true);
  App::Step(1);
  EXPECT_TRUE(f->started());
  EXPECT_EQ(f->ActiveStateName(), "Only");
  // Awake, enter and the first update all fall into the one frame after activation.
  EXPECT_EQ(gLog, (std::vector<std::string>{"Only:awake", "Only:enter", "Only:update"}));
  // Starting the machine keeps values that were set beforehand.
  EXPECT_EQ(f->GetInt("set-before-start"), 1);
  // A graph given to a machine whose object is running already starts at once.
  auto* g = go->AddComponent<Fsm>();
  App::Step(1);
  gLog.clear();
  ASSERT_TRUE(g->LoadJson(R"({"states": [{"name": "Late", "actions": [{"type": "Test.Rec"}]}]})"));
  // No frame passes between loading and this check, so the start happened inside LoadJson.
  EXPECT_EQ(g->ActiveStateName(), "Late");
  EXPECT_EQ(gLog, (std::vector<std::string>{"Late:awake", "Late:enter"}));
}

TEST_F(Fsms, VariablesAreTypedReadByNameAndBoundParametersSeeCurrentValues) {
  auto* target = GameObject::Create("Target");
  // Both objects exist before the graph is loaded, so that the path "/Target/Kid" can be resolved.
  GameObject::Create("Kid", target);
  Fsm* f = Make(R"({"start": "S",
    "variables": [{"name": "speed", "type": "float", "value": 2},
                  {"name": "count", "type": "int", "value": 3},
                  {"name": "flag", "type": "bool", "value": true},
                  {"name": "label", "type": "string", "value": "甲"},
                  {"name": "dest", "type": "vec2", "value": {"x": 1, "y": -2}},
                  {"name": "who", "type": "object", "value": "/Target/Kid"}],
    "states": [{"name": "S", "actions": [{"type": "Wait", "params": {"time": {"var": "speed"}}}],
                "transitions": {"FINISHED": "T"}}, {"name": "T"}]})");
  EXPECT_EQ(f->GetFloat("speed"), 2.f);
  // The JSON value is the whole number 2; the declared type decides, not the form of the number.
  EXPECT_EQ(f->Variable("speed")->value.type, FsmType::Float);
  EXPECT_EQ(f->GetInt("count"), 3);
  EXPECT_TRUE(f->GetBool("flag"));
  EXPECT_EQ(f->GetString("label"), "甲");
  EXPECT_EQ(f->GetVec2("dest"), (Vec2{1, -2}));
  ASSERT_NE(f->GetObject("who"), nullptr);
  EXPECT_EQ(f->GetObject("who")->name, "Kid");
  f->SetInt("speed", 1);  // stays a float
  EXPECT_EQ(f->Variable("speed")->value.type, FsmType::Float);
  // Storing a float in an int variable rounds: 7.6 becomes 8, where cutting off would give 7.
  f->SetFloat("count", 7.6f);
  EXPECT_EQ(f->GetInt("count"), 8);
  // An object variable can also hold a component, which is read back by its type.
  f->SetComponent("who", f);
  EXPECT_EQ(f->Variable("who")->value.As<Fsm>(), f);
  // The wait was entered with a speed of 2. Nine frames make 0.9 s, and the tenth completes the
  // new 1 s, well before the 20 frames the old value would need.
  App::Step(9);  // the wait reads the new speed of 1 s
  EXPECT_EQ(f->ActiveStateName(), "S");
  App::Step(1);
  EXPECT_EQ(f->ActiveStateName(), "T");
}

// Called by its registered name from a graph; it reaches the machine's variables through the
// action passed in.
void SetFlag(FsmAction& a) { a.fsm().SetBool("called", true); }

TEST_F(Fsms, GenericActionsWaitOnGameOrRealTimeAndDoTheirWork) {
  FsmMethods::Register("Test.SetFlag", SetFlag);
  auto* lamp = GameObject::Create("lamp");
  lamp->SetActive(false);
  auto* other = GameObject::Create("other");
  // Not started by hand: it starts with its active object during the steps below, long before Work
  // sends it "On".
  auto* of = other->AddComponent<Fsm>();
  of->LoadJson(R"({"states": [{"name": "Off", "transitions": {"On": "On"}}, {"name": "On"}]})");
  Fsm* f = Make(R"({"start": "Game", "variables": [{"name": "called", "type": "bool", "value": false}],
    "states": [
      {"name": "Game", "actions": [{"type": "Wait", "params": {"time": 0.3, "finishEvent": "Next"}}],
       "transitions": {"Next": "Real"}},
      {"name": "Real", "actions": [{"type": "Wait", "params": {"time": 0.3, "realTime": true, "finishEvent": "Next"}}],
       "transitions": {"Next": "Work"}},
      {"name": "Work", "actions": [
          {"type": "SetActive", "params": {"object": {"object": "/lamp"}, "active": true}},
          {"type": "CallMethod", "params": {"method": "Test.SetFlag"}},
          {"type": "SendEvent", "params": {"event": {"event": "On"}, "target": {"object": "/other"}}},
          {"type": "Log", "params": {"text": "工作完成"}}]}
    ]})");
  Time::setTimeScale(0);
  App::Step(10);
  EXPECT_EQ(f->ActiveStateName(), "Game");  // game time stands still
  Time::setTimeScale(1);
  // The ten frames at scale 0 added nothing, so the full 0.3 s is still to run: three frames.
  App::Step(3);
  EXPECT_EQ(f->ActiveStateName(), "Real");
  Time::setTimeScale(0);
  App::Step(3);  // real time goes on
  EXPECT_EQ(f->ActiveStateName(), "Work");
  // No further step comes before these checks, so the actions of Work did their job within the
  // steps that led into it.
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(f->GetBool("called"));
  EXPECT_EQ(of->ActiveStateName(), "On");
  EXPECT_TRUE(Log::Contains("工作完成"));
  // The method registry outlives the test, so the entry is taken out again.
  FsmMethods::Unregister("Test.SetFlag");
}

TEST_F(Fsms, SwitchLoopsAreCutAndBadGraphsAreRefusedWithAReason) {
  // Neither state has actions, so each is finished on entry and passes to the other; without a
  // limit on switches the start would never return.
  Fsm* f = Make(R"({"states": [{"name": "A", "transitions": {"FINISHED": "B"}},
                               {"name": "B", "transitions": {"FINISHED": "A"}}]})");
  EXPECT_TRUE(Log::Contains("a loop?"));
  // Which of the two it stops in depends on where the loop is cut, so both are accepted.
  EXPECT_TRUE(f->ActiveStateName() == "A" || f->ActiveStateName() == "B");
  struct Case {
    const char* json;
    // A piece of the expected message, so the test ties the refusal to its reason without fixing
    // the whole wording.
    const char* why;
  };
  const Case cases[] = {
      {R"({"start": "X", "states": [{"name": "A"}]})", "start state 'X'"},
      {R"({"states": [{"name": "A", "transitions": {"Go": "Nowhere"}}]})", "unknown state 'Nowhere'"},
      {R"({"states": []})", "no states"},
      {R"({"states": [{"name": "A"}], "variables": [{"name": "v", "type": "quaternion"}]})", "unknown type"},
      {R"({"states": [{"name": "A",}]})", "bad JSON"},
  };
  for (auto& c : cases) {
    std::string err;
    // A refused graph gives null and puts the reason in err.
    EXPECT_EQ(FsmGraph::Parse(c.json, &err), nullptr) << c.json;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
  }
  // An unknown action is reported and skipped; the machine still runs.
  Fsm* g = Make(R"({"states": [{"name": "A", "actions": [{"type": "NoSuchAction"}]}]})");
  EXPECT_TRUE(Log::Contains("unknown action 'NoSuchAction'"));
  EXPECT_EQ(g->ActiveStateName(), "A");
}

}  // namespace
