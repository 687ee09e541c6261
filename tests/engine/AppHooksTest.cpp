// Frame hooks: a phase runs the hooks it found when it began, in their order, while hooks add or
// remove hooks; the change shows from the next phase on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"

using namespace eng;

namespace {
struct HookRun : ::testing::Test {
  std::vector<std::string> log;
  std::vector<int> ids;
  void SetUp() override {
    App::InitForTests(false, 1.f / 60);
    World::Clear();
  }
  void TearDown() override {
    for (int id : ids) App::RemoveHook(id);
  }
  int Add(Phase p, std::string name, int order = 0, std::function<void()> also = {}) {
    int id = App::AddHook(
        p,
        [this, name, also] {
          log.push_back(name);
          if (also) also();
        },
        order);
    ids.push_back(id);
    return id;
  }
};

TEST_F(HookRun, OrderAndChangesMadeByHooks) {
  // Each case builds its hooks, then two frames run.
  auto run = [&](auto build) {
    log.clear();
    build();
    App::Step(1);
    auto first = log;
    log.clear();
    App::Step(1);
    return std::pair{first, log};
  };
  {  // orders within a phase, and the phases in their order
    auto [a, b] = run([&] {
      Add(Phase::Update, "u5", 5);
      Add(Phase::PreUpdate, "pre");
      Add(Phase::Update, "u0", 0);
      Add(Phase::Update, "u5b", 5);
      Add(Phase::EndOfFrame, "end");
      Add(Phase::Update, "u-1", -1);
    });
    EXPECT_EQ(a, (std::vector<std::string>{"pre", "u-1", "u0", "u5", "u5b", "end"}));
    EXPECT_EQ(b, a);
  }
  for (int id : ids) App::RemoveHook(id);
  ids.clear();
  {  // a hook removing a later one of its phase: that one still runs this phase, then never
    int later = 0;
    auto [a, b] = run([&] {
      Add(Phase::Update, "remover", 0, [&] {
        if (later) App::RemoveHook(later);
        later = 0;
      });
      later = Add(Phase::Update, "later", 1);
      Add(Phase::PreRender, "render");
    });
    EXPECT_EQ(a, (std::vector<std::string>{"remover", "later", "render"}));
    EXPECT_EQ(b, (std::vector<std::string>{"remover", "render"}));
  }
  for (int id : ids) App::RemoveHook(id);
  ids.clear();
  {  // a hook adding one to its own phase and to a later phase: the later phase runs it at once
    bool added = false;
    auto [a, b] = run([&] {
      Add(Phase::Update, "adder", 0, [&] {
        if (added) return;
        added = true;
        Add(Phase::Update, "newUpdate", 1);
        Add(Phase::EndOfFrame, "newEnd");
      });
    });
    EXPECT_EQ(a, (std::vector<std::string>{"adder", "newEnd"}));
    EXPECT_EQ(b, (std::vector<std::string>{"adder", "newUpdate", "newEnd"}));
  }
  for (int id : ids) App::RemoveHook(id);
  ids.clear();
  {  // a hook removing itself runs this time only; removing an unknown id changes nothing
    int self = 0;
    auto [a, b] = run([&] {
      self = Add(Phase::Update, "once", 0, [&] { App::RemoveHook(self); });
      Add(Phase::Update, "stays", 1, [] { App::RemoveHook(-12345); });
    });
    EXPECT_EQ(a, (std::vector<std::string>{"once", "stays"}));
    EXPECT_EQ(b, (std::vector<std::string>{"stays"}));
  }
}
}  // namespace
