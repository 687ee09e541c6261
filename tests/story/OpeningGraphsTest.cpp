// The opening's story graphs: each parses, uses only registered actions, its transitions lead to
// states that exist, every reference resolves (variables, the events an action sends, the options
// of a choice, the files it plays), a conversation names one speaker per line, and every story
// counter's machine reaches a ChangeScene (scene 1 and the counter-1 replay the tutorial battle,
// the others the camp after UpdatePlotSign 5).
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/Assets.h"
#include "engine/fsm/FsmAction.h"
#include "engine/fsm/FsmGraph.h"
#include "story/OpeningActions.h"
#include "story/PlotActions.h"

namespace eng {
void RegisterBasicFsmActions();
}

namespace {

std::shared_ptr<eng::FsmGraph> Graph(const std::string& name) {
  auto text = eng::Assets::ReadText("story/opening/" + name + ".json");
  if (!text) return nullptr;
  std::string err;
  auto g = eng::FsmGraph::Parse(*text, &err);
  EXPECT_TRUE(g) << name << ": " << err;
  return g;
}

// The ChangeScene targets reachable from the start state.
std::set<std::string> Targets(const eng::FsmGraph& g) {
  std::set<std::string> out, seen;
  std::function<void(const std::string&)> walk = [&](const std::string& s) {
    if (!seen.insert(s).second) return;
    int i = g.StateIndex(s);
    if (i < 0) return;
    for (auto& a : g.states[i].actions)
      if (a.type == "ChangeScene") out.insert(a.params.at("targetSceneName").literal.AsString());
    for (auto& [ev, to] : g.states[i].transitions) walk(to);
  };
  walk(g.start);
  return out;
}

TEST(OpeningGraphsTest, EveryGraphIsWellFormedAndEveryCounterReachesItsScene) {
  eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
  eng::RegisterBasicFsmActions();
  GameScripts::StateMachine::Actions::RegisterOpeningActions();
  GameScripts::StateMachine::Actions::RegisterPlotActions();
  for (auto* name : {"initPlotFsm", "startPlot", "scene1Plot", "scene2Plot", "scene3Plot", "scene4Plot", "scene2",
                     "scene3", "scene4"}) {
    auto g = Graph(name);
    ASSERT_TRUE(g) << name;
    ASSERT_GE(g->StateIndex(g->start), 0) << name;
    for (auto& s : g->states) {
      for (auto& a : s.actions) EXPECT_TRUE(eng::FsmActions::Has(a.type)) << name << ": " << a.type;
      for (auto& [ev, to] : s.transitions) EXPECT_GE(g->StateIndex(to), 0) << name << ": " << to;
    }
    for (auto& [ev, to] : g->globalTransitions) EXPECT_GE(g->StateIndex(to), 0) << name << ": " << to;
    std::set<std::string> vars;
    for (auto& v : g->variables) vars.insert(v.name);
    for (auto& s : g->states)
      for (auto& a : s.actions) {
        std::string where = std::string(name) + " " + s.name + " " + a.type;
        for (auto& [key, p] : a.params) {
          std::function<void(const eng::FsmParam&)> check = [&](const eng::FsmParam& q) {
            if (q.kind == eng::FsmParam::Kind::Variable) EXPECT_TRUE(vars.count(q.name)) << where << ": no variable " << q.name;
            if (q.kind == eng::FsmParam::Kind::Event)
              EXPECT_TRUE(s.transitions.count(q.name) || g->globalTransitions.count(q.name))
                  << where << ": the event " << q.name << " leads nowhere";
            for (auto& i : q.items) check(i);
          };
          check(p);
        }
        if (a.type == "RoleTalks") {
          size_t speakers = a.params.at("rolePlotCom").items.size();
          EXPECT_GT(speakers, 0u) << where;
          for (auto& [key, p] : a.params)
            if (p.kind == eng::FsmParam::Kind::Array)
              EXPECT_EQ(p.items.size(), speakers) << where << ": " << key << " is not one per speaker";
        }
        if (a.type == "Select") {
          size_t options = a.params.at("options").items.size();
          EXPECT_GT(options, 0u) << where;
          for (size_t i = 1; i <= options; ++i)
            EXPECT_TRUE(s.transitions.count("Option" + std::to_string(i))) << where << ": option " << i << " leads nowhere";
        }
        if (a.type == "PlayVideo") {
          std::string clip = a.params.at("clip").literal.AsString();
          EXPECT_TRUE(eng::Assets::ReadText(clip)) << where << ": no storyboard " << clip;
        }
      }
  }
  // Counter 0 runs through PlotUI into scene 1; 1 replays the battle; 2, 3, 4 lead to the camp.
  EXPECT_EQ(Targets(*Graph("scene1Plot")), std::set<std::string>{"GuideGameScene"});
  EXPECT_EQ(Targets(*Graph("scene2")), std::set<std::string>{"GuideGameScene"});
  EXPECT_EQ(Targets(*Graph("scene3")), std::set<std::string>{"MainScene"});
  EXPECT_EQ(Targets(*Graph("scene4")), std::set<std::string>{"MainScene"});
}

}  // namespace
